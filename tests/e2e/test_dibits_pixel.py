"""The "DIBits" and "Pixel" methods driven as a person would, at depth 24 and at depth 16, each
result compared pixel by pixel with the blend computed from the decoded pictures (at depth 16
truncated to 5-6-5, as the window shows the 24-bit blend bitmap there). Then "Pixel" frames watched
on the screen while they draw: after every progress draw the window shows the rows finished so far
and the previous frame's rows below them, nothing else."""
import tempfile
import time

from harness import App, Framebuffer, Xvfb, wait_for
from lumaris_program import (BUTTON_UP, LEFT, PICTURE_TOP, PIXEL_ENTRY, SCROLL_TRACK_LEFT,
                             SCROLL_TRACK_RIGHT, TITLE, TOP, at_each_depth, close_and_wait, fail,
                             program_with_solid_pictures, screen_for, start)
from lumaris_program import expect_blend as expect_at_depth

# Pictures large enough that a "Pixel" frame lasts long enough to be watched while it draws.
PROGRESS_PICTURE = (800, 2400)


def run(depth, width, height, pic1, pic2):
    def expect_blend(app, pic1, pic2, level, what):
        expect_at_depth(app, pic1, pic2, level, what, depth)

    with screen_for(width, height, depth) as xvfb:
        with start(xvfb) as app:
            expect_blend(app, pic1, pic2, 0, "start")

            # "DIBits", selected at start: one page step, then a whole fade up.
            app.click(*SCROLL_TRACK_RIGHT)
            expect_blend(app, pic1, pic2, 26, "DIBits after a click into the track")
            app.click(*BUTTON_UP)
            expect_blend(app, pic1, pic2, 128, "DIBits after bPic1ToPic2")

            # "Pixel": the buttons are off, so the scroll bar alone moves the level.
            app.click(*PIXEL_ENTRY)
            app.click(*SCROLL_TRACK_LEFT)
            expect_blend(app, pic1, pic2, 102, "Pixel after a click into the track")
            # With "Pixel" selected the buttons are off: a click on one runs no fade.
            app.click(*BUTTON_UP)
            time.sleep(1)
            expect_blend(app, pic1, pic2, 102, "Pixel after a click on the disabled bPic1ToPic2")
            app.key("Home")
            expect_blend(app, pic1, pic2, 0, "Pixel after Home")
            app.click(*SCROLL_TRACK_RIGHT)
            expect_blend(app, pic1, pic2, 26, "Pixel after a click into the track")
            app.key("End")
            expect_blend(app, pic1, pic2, 128, "Pixel after End")
            close_and_wait(app)


def progress_shown(column, before, after):
    """How many rows from the top show `after` while the rest show `before`, as after a progress
    draw (or while the server copies one), and the first row that breaks this, or None."""
    finished = 0
    while finished < len(column) and column[finished] == after:
        finished += 1
    wrong = next((y for y in range(finished, len(column)) if column[y] != before), None)
    return finished, wrong


def watch_frame(app, columns, before):
    """Clicks into the scroll bar's track and samples the columns from then on until they all show
    one new colour; returns the samples and that colour."""
    click = app.click_in_background(*SCROLL_TRACK_RIGHT)
    samples = []
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        sample = columns()
        samples.append(sample)
        ends = {p for column in sample for p in (column[0], column[-1])}
        if len(ends) == 1 and before not in ends and all(len(set(c)) == 1 for c in sample):
            click.wait()
            return samples, ends.pop()
    fail(f"a \"Pixel\" frame did not end within a minute, last seen {samples[-1][0][:3]}...")


def watch_progress(depth):
    """Pictures of one grey each, so that each row of the window shows the old grey or the new one;
    the left and right columns of the picture are read from the server's screen as the frame
    draws. A draw that left out rows would show the old grey between rows of the new one."""
    width, height = PROGRESS_PICTURE
    with program_with_solid_pictures(width, height) as program, \
            tempfile.TemporaryDirectory() as fbdir, \
            Xvfb(depth=depth, height=TOP + PICTURE_TOP + height + 20, fbdir=fbdir) as xvfb, \
            App(xvfb, [program], TITLE, cwd="/", timeout=60) as app:
        screen = Framebuffer(fbdir)
        # The picture is cut at the window's right edge.
        right = LEFT + min(width, app.screenshot().width) - 1

        def columns():
            return [screen.column(x, TOP + PICTURE_TOP, height) for x in (LEFT, right)]

        def one_colour():
            colours = {p for column in columns() for p in column}
            return colours.pop() if len(colours) == 1 else None

        shown = wait_for(one_colour, 30, "picture 1 shown")
        app.click(*PIXEL_ENTRY)
        inside = 0
        for step in range(3):
            samples, new = watch_frame(app, columns, shown)
            for sample in samples:
                for x, column in zip(("left", "right"), sample):
                    rows, wrong = progress_shown(column, shown, new)
                    if wrong is not None:
                        fail(f"depth {depth}, frame {step + 1}: with {rows} rows of the new frame "
                             f"shown, the {x} column shows {column[wrong]} at row {wrong}, where "
                             f"the previous frame's {shown} belongs")
                    inside += 0 < rows < height
            shown = new
        screen.close()
        if inside == 0:
            fail(f"depth {depth}: no sample of the screen fell inside a \"Pixel\" frame")
        print(f"ok: depth {depth}: {inside} views of the screen during \"Pixel\" frames each "
              "show the finished rows above the previous frame's")


if __name__ == "__main__":
    at_each_depth(run)
    for depth in (24, 16):
        watch_progress(depth)
