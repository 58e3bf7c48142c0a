"""A new configuration of the X screen while the program runs, as a display mode change was on the
classic desktop: on an X server that can change its screen's size (Xephyr, resized through RandR),
the "DDraw" surfaces are lost, and the next paint recovers them: the caption becomes
"Lumaris2: Restore!", every DirectDraw object is made anew for the new mode, and the window shows
picture 1 until the next frame, which blends again. With another method selected at the change, the
recovery waits for "DDraw" to be selected and painted. "DDraw" is compared at depths 24 and 16 (by
its 5-6-5 rule) as in test_ddraw."""
import subprocess

from harness import Xephyr, blend_rgb, wait_for
from lumaris_program import (DDRAW_ENTRY, DIBITS_ENTRY, SCROLL_TRACK_RIGHT, close_and_wait,
                             expect_blend, fail, pictures, start)
from test_ddraw import expect, expected_565

RESTORED = "Lumaris2: Restore!"
DESIGNED = "Lumaris2: \u00dcberblendungen"


def caption(app):
    return subprocess.run(["xdotool", "getwindowname", app.window], env=app.xvfb.env,
                          capture_output=True, text=True).stdout.rstrip("\n")


def expect_caption(app, text, what):
    try:
        wait_for(lambda: caption(app) == text, 20, text)
    except TimeoutError:
        fail(f"{what}: the caption is {caption(app)!r}, not {text!r}")
    print(f"ok: {what}: the caption is {text!r}")


def change_while_ddraw_shows(pic1, pic2, depth):
    blend = expected_565 if depth == 16 else blend_rgb

    def shows(level, what):
        expect(app, blend(pic1, pic2, level), level, what, depth)

    with Xephyr(depth) as server:
        with start(server) as app:
            app.click(*DDRAW_ENTRY)
            app.click(*SCROLL_TRACK_RIGHT)
            shows(26, "DDraw before the change")
            server.resize(800, 600)
            expect_caption(app, RESTORED, f"depth {depth}: a new screen size under DDraw")
            shows(0, "the recovered surfaces before the next frame")
            app.click(*SCROLL_TRACK_RIGHT)
            shows(52, "the first frame after the recovery")
            server.resize(1024, 768)
            shows(0, "a second change, recovered again")
            app.click(*SCROLL_TRACK_RIGHT)
            shows(78, "the first frame after the second recovery")
            if app.proc.poll() is not None:
                fail(f"the program ended: {app.output()}")
            close_and_wait(app)


def change_under_another_method(pic1, pic2):
    with Xephyr() as server:
        with start(server) as app:
            app.click(*DIBITS_ENTRY)
            app.click(*SCROLL_TRACK_RIGHT)
            expect_blend(app, pic1, pic2, 26, "DIBits before the change")
            server.resize(800, 600)
            expect_blend(app, pic1, pic2, 26, "DIBits after the change")
            if caption(app) != DESIGNED:
                fail(f"DIBits: the change alone set the caption to {caption(app)!r}")
            app.click(*DDRAW_ENTRY)
            expect_caption(app, RESTORED, "DDraw selected after the change")
            expect_blend(app, pic1, pic2, 0, "DDraw's recovered surfaces")
            app.click(*SCROLL_TRACK_RIGHT)
            expect_blend(app, pic1, pic2, 52, "DDraw's first frame after the recovery")
            close_and_wait(app)


if __name__ == "__main__":
    _, _, pic1, pic2 = pictures()
    for depth in (24, 16):
        change_while_ddraw_shows(pic1, pic2, depth)
    change_under_another_method(pic1, pic2)
