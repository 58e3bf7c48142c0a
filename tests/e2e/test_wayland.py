"""The real program on Qt's Wayland platform, in a headless Weston with the pixman renderer, as a
Wayland desktop runs it: the picture below the controls shows exactly the blend, opaque, at the
start and after a frame or a fade of each method, clicked with Qt's own test input; the controls'
background is the window colour, opaque too. Each picture is compared pixel by pixel with the blend
computed here from the decoded pictures. Asked to, the program says once that its picture took its
own way to the compositor, and it ends when its input does."""
import os
import tempfile

from harness import blend_rgb, wait_for
from lumaris_program import (BIN, BUTTON_UP, DDRAW_ENTRY, DIBITS_ENTRY, PICTURE_TOP, PIXEL_ENTRY,
                             SCROLL_TRACK_LEFT, fail, pictures)
from weston import Weston, WaylandApp, find_rows

BUTTON_FACE = 0xF0F0F0


def saved(shot, what):
    path = os.path.join(tempfile.gettempdir(), f"lumaris-e2e-wayland-{what}.ppm")
    shot.write_ppm(path)
    return path


def locate_start(weston, start_rows):
    """The client area's origin on the output, found where picture 1 shows at the start."""
    found = [None]

    def probe():
        found[0] = find_rows(weston.screenshot(), start_rows)
        return found[0]

    try:
        wait_for(probe, 30, "picture 1")
    except TimeoutError:
        fail(f"the start: picture 1 does not show opaque anywhere "
             f"(screenshot in {saved(weston.screenshot(), 'start')})")
    x, y = found[0]
    return x, y - PICTURE_TOP


def expect(weston, origin, rows, level, what):
    x, y = origin[0], origin[1] + PICTURE_TOP
    last = [None]

    def probe():
        shot = weston.screenshot()
        last[0] = shot
        return [r[x:x + len(rows[0])] for r in shot.rows[y:y + len(rows)]] == rows

    try:
        wait_for(probe, 30, what)
    except TimeoutError:
        fail(f"{what}: level {level} does not show (screenshot in {saved(last[0], what)})")
    print(f"ok: {what} shows level {level}")


def expect_opaque_controls(weston, origin):
    # Left of the scroll bar, below the buttons: the erased window colour.
    shot = weston.screenshot()
    x, y = origin[0] + 100, origin[1] + 92
    if shot.rows[y][x] != BUTTON_FACE:
        fail(f"the controls' background at (100, 92) is {shot.rows[y][x]:#08x}, not the window "
             f"colour (screenshot in {saved(shot, 'controls')})")
    print("ok: the controls' background is the window colour")


def main():
    width, height, pic1, pic2 = pictures()
    program = os.path.join(BIN, "lumaris-test-input")
    with Weston(width=max(1024, 2 * width + 200), height=max(768, 2 * height + 300)) as weston:
        with WaylandApp(weston, program, {"QT_LOGGING_RULES": "lumaris.screen.info=true"}) as app:
            origin = locate_start(weston, blend_rgb(pic1, pic2, 0))
            print(f"ok: the start shows picture 1 at {origin[0]}, {origin[1] + PICTURE_TOP}")
            expect_opaque_controls(weston, origin)
            steps = [
                ("DIBits, bPic1ToPic2", [DIBITS_ENTRY, BUTTON_UP], 128),
                ("Pixel, a click into the track", [PIXEL_ENTRY, SCROLL_TRACK_LEFT], 102),
                ("DDraw selected", [DDRAW_ENTRY], 0),
                ("DDraw, a click into the track", [SCROLL_TRACK_LEFT], 76),
                ("DDraw, bPic1ToPic2", [BUTTON_UP], 128),
            ]
            for what, clicks, level in steps:
                for x, y in clicks:
                    app.click(x, y)
                expect(weston, origin, blend_rgb(pic1, pic2, level), level, what)
            if app.proc.poll() is not None:
                fail(f"the program ended early with {app.proc.returncode}")
            app.stop()
            if app.proc.returncode != 0:
                fail(f"the program ended with {app.proc.returncode} at the end of its input")
            said = [l for l in app.output().splitlines() if l.startswith("lumaris.screen:")]
            path = "Wayland buffers of the program's own"
            if said != [f"lumaris.screen: the picture reaches the screen through {path}"]:
                fail(f"the screen path said {said}, not once that it took {path}")
            print(f"ok: the picture took {path}")


if __name__ == "__main__":
    main()
