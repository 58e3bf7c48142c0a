"""The real program on an 8-bit X display, where Qt cannot paint and every window is black: the
DirectDraw set-up's box "Mit Paletten kann dieses Programm leider nicht umgehen" is unreadable on
the screen, so its line stands on standard error as well, title first, while the box is open.
Answered with Return, the window opens; closed, the program ends."""
import subprocess

from harness import App, Xvfb, wait_for
from lumaris_program import PROGRAM, answer_box, fail

BOX_LINE = "Lumaris: Mit Paletten kann dieses Programm leider nicht umgehen"


def box_lines(app):
    return [line for line in app.output().splitlines() if line.startswith("Lumaris:")]


def main():
    with Xvfb(depth=8) as xvfb:
        with App(xvfb, [PROGRAM], "^Lumaris$", cwd="/") as app:
            try:
                wait_for(lambda: box_lines(app), 20, "the box's line")
            except TimeoutError:
                fail(f"no line on standard error while the box is open:\n{app.output()}")
            if box_lines(app) != [BOX_LINE]:
                fail(f"expected the one line {BOX_LINE!r}, got {box_lines(app)}")
            print("ok: the palette box stands on standard error while it is open")
            app.window = wait_for(lambda: answer_box(app), 20, "no main window after the box")
            app.close()
            try:
                status = app.proc.wait(20)
            except subprocess.TimeoutExpired:
                fail("the program did not end after its window was closed")
            if status != 0 or box_lines(app) != [BOX_LINE]:
                fail(f"status {status}, lines {box_lines(app)}")
            print("ok: answered, the window opened; closed, the program ended")


if __name__ == "__main__":
    main()
