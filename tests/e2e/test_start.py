"""The real program in Xvfb at depth 24, started from another current directory: it finds its
pictures beside its executable and opens showing picture 1 below the controls; dragging the scroll
bar's thumb shows the blend at each position it reaches; the window carries the build's icon;
closing the window ends it.

Shared with the other tests of the program, which import their helpers from here.
"""
import os
import subprocess
import sys
import tempfile

from harness import (App, Xvfb, blend_rgb, decode_jpeg, truncated_565, wait_for,
                     wait_for_region)
from window_icon import icon_difference

BIN = os.environ.get("LUMARIS_BIN", "")
ICON_THEME = os.path.join(os.path.dirname(os.path.abspath(BIN)), "icons")
PROGRAM = os.path.join(BIN, "lumaris")
PICTURE1 = os.path.join(BIN, "Velkora1.jpg")
PICTURE2 = os.path.join(BIN, "k&t.jpg")
TITLE = "^Lumaris2"
PICTURE_TOP = 100

# Client positions inside the controls, from the form's design.
BUTTON_UP = (16 + 37, 16 + 12)          # bPic1ToPic2
SCROLL_TRACK_RIGHT = (128 + 177 - 28, 64 + 8)  # in the track, left of the right arrow
SCROLL_TRACK_LEFT = (128 + 28, 64 + 8)   # in the track, right of the left arrow
PIXEL_ENTRY = (136 + 8 + 6, 8 + 21)      # the indicator of the first entry, "Pixel"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pictures():
    w1, h1, pic1 = decode_jpeg(PICTURE1)
    w2, h2, pic2 = decode_jpeg(PICTURE2)
    if (w1, h1) != (w2, h2):
        fail(f"the two pictures differ in size: {w1}x{h1} and {w2}x{h2}")
    return w1, h1, pic1, pic2


def screen_for(width, height, depth=24):
    """An Xvfb screen large enough for the whole window at its designed place."""
    return Xvfb(depth=depth, width=max(1024, 180 + width + 400),
                height=max(768, 91 + height + 300))


def start(xvfb):
    """The real program, started from a current directory that holds no pictures."""
    return App(xvfb, [PROGRAM], TITLE, cwd="/")


def expect_blend(app, pic1, pic2, level, what, depth=24):
    """Waits until the client area at (0, 100) shows the blend at `level`, cut at the window's
    right edge; a 16-bit display shows the 24-bit blend truncated to 5-6-5."""
    width = min(len(pic1[0]), app.screenshot().width)
    blend = blend_rgb(pic1, pic2, level)
    expected = [row[:width] for row in (truncated_565(blend) if depth == 16 else blend)]
    diff = wait_for_region(app, 0, PICTURE_TOP, expected, timeout=30)
    if diff:
        app.screenshot().write_ppm(os.path.join(tempfile.gettempdir(), "lumaris-e2e-fail.ppm"))
        fail(f"depth {depth}, {what}: level {level}: {diff}")
    print(f"ok: depth {depth}, {what} shows level {level}")


SCROLL_BAR = (128, 64, 177, 16)  # left, top, width, height


def thumb_centre(app):
    """The client position of the scroll bar thumb's centre, found in a screenshot: along the bar's
    middle row, between the arrow buttons, the classic style draws the groove as a checker of two
    colours, so the thumb's face is the longest run of one colour there."""
    left, top, width, height = SCROLL_BAR
    y = top + height // 2
    inner = list(range(left + height, left + width - height))
    row = app.screenshot().rows[y]
    runs = []  # (length, first x) of each run of one colour
    first = inner[0]
    for x in inner[1:]:
        if row[x] != row[first]:
            runs.append((x - first, first))
            first = x
    runs.append((inner[-1] + 1 - first, first))
    length, first = max(runs)
    if length < 3:
        fail("no scroll bar thumb found")
    return first + length // 2, y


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


def close_and_wait(app):
    app.close()
    try:
        code = app.proc.wait(20)
    except subprocess.TimeoutExpired:
        fail("closing the window did not end the program")
    if code != 0:
        fail(f"the program ended with {code}: {app.output()}")
    print("ok: closing the window ends the program")

def main():
    width, height, pic1, pic2 = pictures()
    with screen_for(width, height) as xvfb:
        with start(xvfb) as app:
            expect_blend(app, pic1, pic2, 0, "start")
            shot = app.screenshot()
            if shot.height != height + 100:
                fail(f"client height: expected {height + 100}, got {shot.height}")
            print(f"ok: client height {shot.height}")
            difference = icon_difference(xvfb, app.window, ICON_THEME)
            if difference:
                fail(f"window icon: {difference}")
            print("ok: the window carries the build's icon at every size")
            drag_thumb(app, pic1, pic2)
            close_and_wait(app)


if __name__ == "__main__":
    main()
