"""The real program with pictures as tall as the window system can take, one row taller and twice
as tall, in Xvfb at depth 24. The client area is at most 32767 rows, the most X draws at and makes a
pixmap of: with picture 1 of 32667 rows it is exactly that, and with taller pictures it stays
there, the picture cut off at the bottom. Every window paints its controls and the top of picture 1
at (0, 100); a client area one row taller would leave the whole window black."""
import os
import subprocess

from harness import App, Xvfb, capture_screen, parse_pnm, wait_for
from lumaris_program import (LEFT, PICTURE_TOP, TOP, answer_box, fail,
                             program_with_solid_pictures)

WIDTH = 320
BUTTON_FACE = 0xF0F0F0


def decoded_colour(path):
    _, _, _, body = parse_pnm(subprocess.run(["djpeg", "-pnm", path], capture_output=True,
                                             check=True).stdout)
    return (body[0] << 16) | (body[1] << 8) | body[2]


def check(rows):
    with program_with_solid_pictures(WIDTH, rows, greys=(0x80, 0x30)) as program:
        colour = decoded_colour(os.path.join(os.path.dirname(program), "Velkora1.jpg"))
        with Xvfb(depth=24) as xvfb:
            with App(xvfb, [program], "^Lumaris", cwd="/", timeout=60) as app:
                # DirectDraw's set-up may report that a picture this tall is too big for it.
                app.window = wait_for(lambda: answer_box(app), 60, "no main window")
                visible = 768 - TOP - PICTURE_TOP

                def shown():
                    controls = capture_screen(xvfb, LEFT, TOP, 5, 5).rows[4][4]
                    picture = capture_screen(xvfb, LEFT, TOP + PICTURE_TOP, WIDTH, visible)
                    return controls == BUTTON_FACE and all(
                        p == colour for row in picture.rows for p in row)

                try:
                    wait_for(shown, 30, "window painted")
                except TimeoutError:
                    fail(f"{rows} rows: the controls and the top of picture 1 are not shown")
                print(f"ok: {rows} rows: the controls and the top of picture 1 are shown")


def main():
    for rows in (32667, 32668, 65436):
        check(rows)


if __name__ == "__main__":
    main()
