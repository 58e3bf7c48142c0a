"""Ctrl+Q closes the real program's window as its close box does: idle, the program ends at once
with status 0; during a fade the request is only recorded, the fade goes on to its end, and then
the program ends with status 0."""
import subprocess
import time

from harness import App, Xvfb, wait_for
from lumaris_program import (FADE_PICTURE_SIZE, TITLE, fail, grey_shown,
                             program_with_solid_pictures, start_fade)

# A guard against a program that does not end, not a measured time.
END_GUARD_S = 120


def wait_for_end(app, case):
    try:
        status = app.proc.wait(END_GUARD_S)
    except subprocess.TimeoutExpired:
        fail(f"{case}: Ctrl+Q did not end the program")
    if status != 0:
        fail(f"{case}: the program ended with {status}: {app.output()}")


def press_ctrl_q(app):
    """As App.key, but the window may be gone before the keys' release is sent: xdotool presses
    keys into the focused window through the server's own keyboard, so the release goes there
    too, lest the server keep the keys held and repeat them into the next program."""
    app.xdotool("mousemove", "--window", app.window, 5, 5)
    subprocess.run(["xdotool", "keydown", "--window", app.window, "ctrl+q"], env=app.xvfb.env,
                   stderr=subprocess.DEVNULL)
    app.xdotool("keyup", "ctrl+q")


def fade_goes_on(app, grey):
    """Whether the window shows a later level than `grey` before the program ends."""
    while app.proc.poll() is None:
        try:
            if grey_shown(app) > grey:
                return True
        except subprocess.CalledProcessError:  # the window went while it was captured
            break
        time.sleep(0.02)
    return False


def main():
    with program_with_solid_pictures(*FADE_PICTURE_SIZE) as program:
        with Xvfb(depth=24, height=FADE_PICTURE_SIZE[1] + 400) as xvfb:
            with App(xvfb, [program], TITLE, cwd="/", timeout=60) as app:
                wait_for(lambda: grey_shown(app) == 0, 30, "picture 1 shown")
                press_ctrl_q(app)
                wait_for_end(app, "idle")
            print("ok: idle, Ctrl+Q ends the program with status 0")

            with App(xvfb, [program], TITLE, cwd="/", timeout=60) as app:
                wait_for(lambda: grey_shown(app) == 0, 30, "picture 1 shown")
                start_fade(app)
                press_ctrl_q(app)
                at_key = grey_shown(app)
                if not fade_goes_on(app, at_key) and at_key < 200:
                    fail(f"during a fade: the program ended at grey {at_key}, before the fade's end")
                wait_for_end(app, "during a fade")
            print(f"ok: during a fade, Ctrl+Q at grey {at_key} let the fade run on, then ended it")


if __name__ == "__main__":
    main()
