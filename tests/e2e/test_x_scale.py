"""The real program on X under Qt's scale factors, QT_SCALE_FACTOR=2 and QT_SCREEN_SCALE_FACTORS=2,
on a 1024x768 Xvfb, as a HiDPI desktop runs a program without scaling of its own: the window
stays on the screen's area (the designed position doubled put its bottom 214 rows below the
screen), its top-left corner on it where the doubled window is taller than the screen; the
picture shows as an exact nearest-neighbour upscale of the blend, each pixel a 2x2 block, at the
start and after a fade with "DIBits" clicked at its doubled place."""
import os
import subprocess

from harness import App, Xvfb, blend_rgb, capture_screen, wait_for
from lumaris_program import (BUTTON_UP, DIBITS_ENTRY, LEFT, PICTURE_TOP, PROGRAM, TITLE, TOP, fail,
                             pictures)
from weston import upscaled

SCALE = 2
SCREEN = (1024, 768)
CASES = [("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}),
         ("QT_SCREEN_SCALE_FACTORS=2", {"QT_SCREEN_SCALE_FACTORS": "2"})]


def geometry(xvfb, window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=xvfb.env,
                         capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def expect_on_screen(case, xvfb, window, picture_size):
    x, y, width, height = geometry(xvfb, window)
    if (width, height) != (SCALE * picture_size[0] + 10, SCALE * (picture_size[1] + PICTURE_TOP)):
        # Under bare Xvfb the X window is the client area, 5 pixels wider than the picture.
        fail(f"{case}: the window is {width}x{height} pixels, not the client area doubled")
    wanted_x = min(SCALE * LEFT, SCREEN[0] - width)
    wanted_y = max(0, min(SCALE * TOP, SCREEN[1] - height))
    if (x, y) != (wanted_x, wanted_y):
        fail(f"{case}: the window lies at {x},{y}, not at {wanted_x},{wanted_y}, the designed "
             f"position doubled and moved onto the {SCREEN[0]}x{SCREEN[1]} screen")
    print(f"ok: {case}: the window lies at {x},{y}, {width}x{height}, on the screen from its top")
    return x, y


def expect_upscaled(case, xvfb, origin, pic1, pic2, level, what):
    """The rows of the doubled picture that the screen shows, compared pixel by pixel."""
    x, y = origin[0], origin[1] + SCALE * PICTURE_TOP
    expected = upscaled(blend_rgb(pic1, pic2, level), SCALE)[:SCREEN[1] - y]
    width = len(expected[0])

    def probe():
        return capture_screen(xvfb, x, y, width, len(expected)).rows == expected

    try:
        wait_for(probe, 30, what)
    except TimeoutError:
        fail(f"{case}, {what}: the screen does not show level {level} doubled")
    print(f"ok: {case}, {what}: {len(expected)} rows show level {level} exactly, doubled")


def main():
    width, height, pic1, pic2 = pictures()
    for case, variables in CASES:
        with Xvfb(width=SCREEN[0], height=SCREEN[1]) as xvfb:
            env = dict(xvfb.env, **variables)
            with App(xvfb, [PROGRAM], TITLE, cwd="/", env=env) as app:
                origin = expect_on_screen(case, xvfb, app.window, (width, height))
                expect_upscaled(case, xvfb, origin, pic1, pic2, 0, "the start")
                for x, y in (DIBITS_ENTRY, BUTTON_UP):
                    app.click(SCALE * x, SCALE * y)
                expect_upscaled(case, xvfb, origin, pic1, pic2, 128, "a DIBits fade")


if __name__ == "__main__":
    main()
