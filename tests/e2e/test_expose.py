"""The real program repaints with its own paint handler when the window system exposes its window,
as the original platform does. With "DDraw" selected, the blit of each frame reaches only the part
of the window that is on the screen; a fade run with the window half beyond the screen's right
edge leaves the rest of the window's pixels as they were before it. Moved back, the uncovered part
is exposed, the paint handler blits the blend surface again, and the whole picture shows the fade's
last level; so too when the window, unmapped, is moved back and mapped again. Qt's stored pixels
alone would keep showing the level from before the fade there."""
from harness import Xvfb, blend_rgb, capture_screen, first_difference, wait_for, wait_for_region
from lumaris_program import (BUTTON_DOWN, BUTTON_UP, DDRAW_ENTRY, DIBITS_ENTRY, LEFT, PICTURE_TOP, TOP, fail,
                             pictures, start)

VISIBLE = 150  # client columns left on the screen while the window is pushed right
SCREEN_WIDTH = 1024


def move(app, x, y):
    app.xdotool("windowmove", app.window, x, y)


def fade_beyond_the_edge(app, button, level, rows):
    """Pushes the window half beyond the screen's right edge and runs a fade there, until the part
    on the screen shows `level`."""
    left = SCREEN_WIDTH - VISIBLE
    move(app, left, TOP)
    app.click(*button)
    on_screen = [row[:VISIBLE] for row in rows]
    def reached():
        shot = capture_screen(app.xvfb, left, TOP + PICTURE_TOP, VISIBLE, len(rows))
        return first_difference(shot, on_screen) is None

    try:
        wait_for(reached, 30, "the fade's end on the screen")
    except TimeoutError:
        fail(f"the fade did not reach level {level} in the part of the window on the screen")


def expect_whole(app, level, rows, what):
    diff = wait_for_region(app, 0, PICTURE_TOP, rows, timeout=10)
    if diff:
        fail(f"{what}, the part that was beyond the screen was not painted anew: {diff}")
    print(f"ok: {what}, the whole picture shows level {level}")


def main():
    width, height, pic1, pic2 = pictures()
    shown = min(width, 325)
    levels = {level: [row[:shown] for row in blend_rgb(pic1, pic2, level)] for level in (0, 128)}
    with Xvfb(width=SCREEN_WIDTH, height=max(768, TOP + PICTURE_TOP + height + 100)) as xvfb:
        with start(xvfb) as app:
            app.click(*DDRAW_ENTRY)
            if wait_for_region(app, 0, PICTURE_TOP, levels[0]):
                fail("DDraw selected: picture 1 not shown")
            # Uncovered: moved back onto the screen.
            fade_beyond_the_edge(app, BUTTON_UP, 128, levels[128])
            move(app, LEFT, TOP)
            expect_whole(app, 128, levels[128], "moved back")
            # Mapped again: unmapped, moved back while unmapped, then mapped.
            fade_beyond_the_edge(app, BUTTON_DOWN, 0, levels[0])
            app.xdotool("windowunmap", "--sync", app.window)
            move(app, LEFT, TOP)
            app.xdotool("windowmap", "--sync", app.window)
            expect_whole(app, 0, levels[0], "mapped again")
        # With "DIBits" the paint handler that follows an expose draws the last blend again.
        with start(xvfb) as app:
            app.click(*DIBITS_ENTRY)
            app.click(*BUTTON_UP)
            if wait_for_region(app, 0, PICTURE_TOP, levels[128], timeout=30):
                fail("DIBits, bPic1ToPic2: level 128 not shown")
            app.xdotool("windowunmap", "--sync", app.window)
            app.xdotool("windowmap", "--sync", app.window)
            expect_whole(app, 128, levels[128], "DIBits, mapped again")


if __name__ == "__main__":
    main()
