"""The real program with "k&t.jpg" missing beside it, in Xvfb at depth 24: a stop box titled with
the application's title opens before the window; once it is answered with Return, the window opens
with the state reached so far (the designed client size, no picture below the controls)."""
import os
import shutil
import subprocess
import tempfile

from harness import App, wait_for
from test_start import BIN, PICTURE_TOP, TITLE, fail, screen_for

DESIGNED_CLIENT = (325, 529)  # the designed outer size 333 x 556 less the frame


def main():
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "lumaris")
        shutil.copy(os.path.join(BIN, "lumaris"), program)
        shutil.copy(os.path.join(BIN, "Velkora1.jpg"), folder)
        with screen_for(320, 300) as xvfb:
            # The box comes first; its title is the application's, "Lumaris".
            with App(xvfb, [program], "^Lumaris$", cwd="/") as app:
                app.window = wait_for(lambda: answer_box(app), 20, "no main window after the box")
                shot = app.screenshot()
                if (shot.width, shot.height) != DESIGNED_CLIENT:
                    fail(f"client size: expected {DESIGNED_CLIENT}, got {shot.width}x{shot.height}")
                below = {p for row in shot.crop(0, PICTURE_TOP, 320, 100).rows for p in row}
                if len(below) != 1:
                    fail(f"expected nothing drawn below the controls, found {len(below)} colours")
                print("ok: the box came first; the window opened with its designed size and no picture")


def visible(xvfb, title_regex):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_regex],
                         env=xvfb.env, capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def answer_box(app):
    """Presses Return with the pointer over the box, as a person would, until the main window
    shows; returns the main window once it does."""
    main_window = visible(app.xvfb, TITLE)
    if main_window:
        return main_window
    box = visible(app.xvfb, "^Lumaris$")
    if box:
        subprocess.run(["xdotool", "mousemove", "--window", box, "10", "10"], env=app.xvfb.env)
        subprocess.run(["xdotool", "key", "Return"], env=app.xvfb.env)
    return None


if __name__ == "__main__":
    main()
