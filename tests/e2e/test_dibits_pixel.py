"""The "DIBits" and "Pixel" methods driven as a person would, at depth 24 and at depth 16, each
result compared pixel by pixel with the blend computed from the decoded pictures (at depth 16
truncated to 5-6-5, as the window shows the 24-bit blend bitmap there)."""
import time

from lumaris_program import (BUTTON_UP, PIXEL_ENTRY, SCROLL_TRACK_LEFT, SCROLL_TRACK_RIGHT,
                             at_each_depth, close_and_wait, screen_for, start)
from lumaris_program import expect_blend as expect_at_depth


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


if __name__ == "__main__":
    at_each_depth(run)
