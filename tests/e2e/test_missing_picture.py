"""The real program with "k&t.jpg" missing beside it, in Xvfb at depth 24: a stop box titled with
the application's title opens before the window; once it is answered with Return, the window opens
with the state reached so far (the designed client size, no picture below the controls)."""
import os
import shutil

from harness import App, wait_for
from lumaris_program import (BOX_TITLE, PICTURE1, PICTURE_TOP, answer_box, fail, program_copy,
                             screen_for)

DESIGNED_CLIENT = (325, 529)  # the designed outer size 333 x 556 less the frame


def main():
    with program_copy() as program:
        shutil.copy(PICTURE1, os.path.dirname(program))
        with screen_for(320, 300) as xvfb:
            # The box comes first; its title is the application's, "Lumaris".
            with App(xvfb, [program], BOX_TITLE, cwd="/") as app:
                app.window = wait_for(lambda: answer_box(app), 20, "no main window after the box")
                shot = app.screenshot()
                if (shot.width, shot.height) != DESIGNED_CLIENT:
                    fail(f"client size: expected {DESIGNED_CLIENT}, got {shot.width}x{shot.height}")
                below = {p for row in shot.crop(0, PICTURE_TOP, 320, 100).rows for p in row}
                if len(below) != 1:
                    fail(f"expected nothing drawn below the controls, found {len(below)} colours")
                print("ok: the box came first; the window opened with its designed size and no picture")


if __name__ == "__main__":
    main()
