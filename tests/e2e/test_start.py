"""The real program in Xvfb at depth 24, started from another current directory: it finds its
pictures beside its executable and opens showing picture 1 below the controls; dragging the scroll
bar's thumb shows the blend at each position it reaches; the window carries the build's icon;
closing the window ends it.
"""
from harness import blend_rgb, wait_for
from lumaris_program import (ICON_THEME, PICTURE_TOP, SCROLL_BAR, close_and_wait, expect_blend,
                             fail, pictures, screen_for, start, thumb_centre)
from window_icon import icon_difference


def shown_level(app, pic1, pic2):
    """The fade level whose blend the first picture row shows, or None."""
    width = min(len(pic1[0]), app.screenshot().width)
    shown = app.screenshot().rows[PICTURE_TOP][:width]
    for level in range(129):
        if blend_rgb(pic1[:1], pic2[:1], level)[0][:width] == shown:
            return level
    return None


def drag_thumb(app, pic1, pic2):
    """Drags the thumb end to end and back, then part of the way: the window ends on the blend
    of the last position the drag reached, and the scroll bar holds that position. The ends are
    overshot by a little only: the classic style lets the thumb snap back when the pointer goes
    far off the bar, as the platform's scroll bars do."""
    left, _, width, _ = SCROLL_BAR
    x, y = thumb_centre(app)
    app.drag(x, y, left + width + 20, y)
    expect_blend(app, pic1, pic2, 128, "a drag of the thumb to the right end")
    x, y = thumb_centre(app)
    app.drag(x, y, left - 20, y)
    expect_blend(app, pic1, pic2, 0, "a drag of the thumb to the left end")
    x, y = thumb_centre(app)
    app.drag(x, y, x + SCROLL_BAR[2] // 3, y)
    level = None
    try:
        level = wait_for(lambda: shown_level(app, pic1, pic2), 10, "level")
    except TimeoutError:
        fail("after a drag part of the way the window shows no fade level")
    if not 0 < level < 128:
        fail(f"a drag part of the way ended at level {level}")
    expect_blend(app, pic1, pic2, level, "a drag of the thumb part of the way")
    # The drag left the focus on the scroll bar; one line step on from the dragged position.
    app.key("Right")
    expect_blend(app, pic1, pic2, level + 1, "the Right key after the drag")


def main():
    width, height, pic1, pic2 = pictures()
    with screen_for(width, height) as xvfb:
        with start(xvfb) as app:
            expect_blend(app, pic1, pic2, 0, "start")
            shot = app.screenshot()
            if shot.height != height + PICTURE_TOP:
                fail(f"client height: expected {height + PICTURE_TOP}, got {shot.height}")
            print(f"ok: client height {shot.height}")
            difference = icon_difference(xvfb, app.window, ICON_THEME)
            if difference:
                fail(f"window icon: {difference}")
            print("ok: the window carries the build's icon at every size")
            drag_thumb(app, pic1, pic2)
            close_and_wait(app)


if __name__ == "__main__":
    main()
