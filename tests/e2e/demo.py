"""Plays Lumaris on a machine without a screen, through the same harness as the end-to-end tests:
starts Xvfb on a free display, runs the real program there and plays one fade with each method by
clicking as a person would, saves a screenshot of the window after each step, and prints the frame
benchmark's table. Each step waits until the picture area shows the expected blend pixel for pixel
(the program decodes with the same library and settings as djpeg, and a 24-bit display shows the
bytes unchanged). Every process it starts is stopped on the way out.

Usage: LUMARIS_BIN=BUILD/bin demo.py SCREENSHOT_FOLDER (scripts/demo.sh sets both)
"""
import os
import subprocess
import sys

from lumaris_program import (BIN, BUTTON_DOWN, BUTTON_UP, DDRAW_ENTRY, DIBITS_ENTRY, PIXEL_ENTRY,
                             SCROLL_TRACK_LEFT, SCROLL_TRACK_RIGHT, close_and_wait, expect_blend,
                             pictures, screen_for, start)

TIMEOUT_S = int(os.environ.get("DEMO_TIMEOUT", "60"))


def play(app, shots, pic1, pic2):
    def step(level, what, shot, line):
        expect_blend(app, pic1, pic2, level, what, timeout=TIMEOUT_S)
        app.screenshot().write_png(os.path.join(shots, shot + ".png"))
        print("  ", line)

    step(0, "start", "0-start", 'start: picture 1 shown, "DIBits" selected')

    app.click(*BUTTON_UP)
    step(128, "the DIBits fade up", "1-dibits-fade-up",
         "DIBits: fade up with bPic1ToPic2 reached picture 2")

    # "Pixel" disables both buttons; five clicks into the track left of the thumb page the level
    # down from 128 by 26 each (102, 76, 50, 24, 0), one slow frame per click.
    app.click(*PIXEL_ENTRY)
    for _ in range(5):
        app.click(*SCROLL_TRACK_LEFT)
    step(0, "the Pixel fade down", "2-pixel-fade-down",
         "Pixel: five page steps down the scroll bar reached picture 1")

    app.click(*DDRAW_ENTRY)
    app.click(*BUTTON_UP)
    step(128, "the DDraw fade up", "3-ddraw-fade-up",
         "DDraw: fade up with bPic1ToPic2 reached picture 2")
    app.click(*BUTTON_DOWN)
    step(0, "the DDraw fade down", "4-ddraw-fade-down",
         "DDraw: fade down with bPic2ToPic1 reached picture 1")

    # A blend in the middle: "DIBits" first shows its last result, the "Pixel" frame at level 0
    # (both write the same bitmap); two page steps up then show the blend at level 52.
    app.click(*DIBITS_ENTRY)
    expect_blend(app, pic1, pic2, 0, '"DIBits" showing its last result', timeout=TIMEOUT_S)
    app.click(*SCROLL_TRACK_RIGHT)
    app.click(*SCROLL_TRACK_RIGHT)
    step(52, "two page steps up", "5-dibits-level-52",
         "DIBits: two page steps up show the blend at level 52")


def main(shots):
    sys.stdout.reconfigure(line_buffering=True)
    os.makedirs(shots, exist_ok=True)
    for name in os.listdir(shots):
        if name.endswith(".png"):
            os.remove(os.path.join(shots, name))
    width, height, pic1, pic2 = pictures()
    with screen_for(width, height) as xvfb:
        print(f"== Xvfb on {xvfb.display} (depth 24)")
        with start(xvfb) as app:
            print(f"== Lumaris window {app.window}")
            play(app, shots, pic1, pic2)
            close_and_wait(app)
        print(f"== screenshots in {shots}:")
        print("\n".join(sorted(os.listdir(shots))))
        bench = os.path.join(BIN, "lumaris-bench")
        if os.access(bench, os.X_OK):
            print("== frame benchmark (offscreen, 32-bit display, one fade up per method)")
            subprocess.run([bench], env=xvfb.env, check=True)


if __name__ == "__main__":
    main(sys.argv[1])
