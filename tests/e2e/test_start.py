"""The real program in Xvfb at depth 24, started from another current directory: it finds its
pictures beside its executable and opens showing picture 1 below the controls; closing the window
ends it.

Shared with the other tests of the program, which import their helpers from here.
"""
import os
import subprocess
import sys
import tempfile

from harness import App, Xvfb, blend_rgb, decode_jpeg, wait_for_region

BIN = os.environ.get("LUMARIS_BIN", "")
PROGRAM = os.path.join(BIN, "lumaris")
PICTURE1 = os.path.join(BIN, "Velkora1.jpg")
PICTURE2 = os.path.join(BIN, "k&t.jpg")
TITLE = "^Lumaris2"
PICTURE_TOP = 100

# Client positions inside the controls, from the form's design.
BUTTON_UP = (16 + 37, 16 + 12)          # bPic1ToPic2
SCROLL_TRACK_RIGHT = (128 + 177 - 28, 64 + 8)  # in the track, left of the right arrow
SCROLL_TRACK_LEFT = (128 + 28, 64 + 8)   # in the track, right of the left arrow
PIXEL_ENTRY = (136 + 8 + 6, 8 + 21)      # the indicator of the first entry, "Pixel"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pictures():
    w1, h1, pic1 = decode_jpeg(PICTURE1)
    w2, h2, pic2 = decode_jpeg(PICTURE2)
    if (w1, h1) != (w2, h2):
        fail(f"the two pictures differ in size: {w1}x{h1} and {w2}x{h2}")
    return w1, h1, pic1, pic2


def screen_for(width, height):
    """An Xvfb screen large enough for the whole window at its designed place."""
    return Xvfb(depth=24, width=max(1024, 180 + width + 400), height=max(768, 91 + height + 300))


def start(xvfb):
    """The real program, started from a current directory that holds no pictures."""
    return App(xvfb, [PROGRAM], TITLE, cwd="/")


def expect_blend(app, pic1, pic2, level, what):
    """Waits until the client area at (0, 100) shows the blend at `level`, cut at the window's
    right edge."""
    width = min(len(pic1[0]), app.screenshot().width)
    expected = [row[:width] for row in blend_rgb(pic1, pic2, level)]
    diff = wait_for_region(app, 0, PICTURE_TOP, expected, timeout=30)
    if diff:
        app.screenshot().write_ppm(os.path.join(tempfile.gettempdir(), "lumaris-e2e-fail.ppm"))
        fail(f"{what}: level {level}: {diff}")
    print(f"ok: {what} shows level {level}")


def close_and_wait(app):
    app.close()
    try:
        code = app.proc.wait(20)
    except subprocess.TimeoutExpired:
        fail("closing the window did not end the program")
    if code != 0:
        fail(f"the program ended with {code}: {app.output()}")
    print("ok: closing the window ends the program")

def main():
    width, height, pic1, pic2 = pictures()
    with screen_for(width, height) as xvfb:
        with start(xvfb) as app:
            expect_blend(app, pic1, pic2, 0, "start")
            shot = app.screenshot()
            if shot.height != height + 100:
                fail(f"client height: expected {height + 100}, got {shot.height}")
            print(f"ok: client height {shot.height}")
            close_and_wait(app)


if __name__ == "__main__":
    main()
