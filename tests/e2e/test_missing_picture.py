"""The real program with "k&t.jpg" missing beside it, in Xvfb at depth 24: a stop box titled with
the application's title opens before the window; once it is answered with Return, the window opens
with the state reached so far (the designed client size, no picture below the controls). The same
with standard error a pipe whose reader has gone (`lumaris 2>&1 | head -c0`): the box's line cannot
be written, and that failure is ignored, so the box still opens and the window works."""
import os
import shutil

from harness import App, wait_for
from lumaris_program import (BOX_TITLE, PICTURE1, PICTURE_TOP, answer_box, fail, program_copy,
                             screen_for)

DESIGNED_CLIENT = (325, 529)  # the designed outer size 333 x 556 less the frame


def broken_pipe():
    """The write end of a pipe whose read end is closed already."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end


def check_start(program, xvfb, case, output=None):
    # The box comes first; its title is the application's, "Lumaris".
    with App(xvfb, [program], BOX_TITLE, cwd="/", output=output) as app:
        app.window = wait_for(lambda: answer_box(app), 20, f"{case}: no main window after the box")
        shot = app.screenshot()
        if (shot.width, shot.height) != DESIGNED_CLIENT:
            fail(f"{case}: client size: expected {DESIGNED_CLIENT}, got {shot.width}x{shot.height}")
        below = {p for row in shot.crop(0, PICTURE_TOP, 320, 100).rows for p in row}
        if len(below) != 1:
            fail(f"{case}: expected nothing drawn below the controls, found {len(below)} colours")
        if app.proc.poll() is not None:
            fail(f"{case}: the program ended with {app.proc.returncode}")
        print(f"ok: {case}: the box came first; the window opened with its designed size and no "
              "picture")


def main():
    with program_copy() as program:
        shutil.copy(PICTURE1, os.path.dirname(program))
        with screen_for(320, 300) as xvfb:
            check_start(program, xvfb, "standard error a file")
            pipe = broken_pipe()
            try:
                check_start(program, xvfb, "standard error a pipe nobody reads", output=pipe)
            finally:
                os.close(pipe)


if __name__ == "__main__":
    main()
