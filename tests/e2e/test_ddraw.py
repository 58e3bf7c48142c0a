"""The "DDraw" method in the real program, at depth 24 and at depth 16, driven as a person would:
a click on its entry, a click into the scroll bar's track and a click on bPic1ToPic2, each result
compared pixel by pixel with the blend computed here from the decoded pictures (at depth 16 from
the pictures truncated to 5-6-5, with the halved green step, as raw 16-bit values)."""
import os
import tempfile

from harness import blend_channel, blend_rgb, wait_for_region
from lumaris_program import (BUTTON_UP, DDRAW_ENTRY, PICTURE_TOP, SCROLL_TRACK_RIGHT, at_each_depth,
                             fail, screen_for, start)


def halved(d):
    return d // 2 if d >= 0 else -((-d) // 2)


def expected_565(pic1, pic2, level):
    def pixel(p, q):
        r1, g1, b1 = p[0] >> 3, p[1] >> 2, p[2] >> 3
        r2, g2, b2 = q[0] >> 3, q[1] >> 2, q[2] >> 3
        red = blend_channel(r1, r2, level)
        green = g1 + 2 * blend_channel(0, halved(g2 - g1), level)
        blue = blend_channel(b1, b2, level)
        return (red << 11) | (green << 5) | blue
    return [[pixel(p, q) for p, q in zip(r1, r2)] for r1, r2 in zip(pic1, pic2)]


def expect(app, expected_rows, level, what, depth):
    width = min(len(expected_rows[0]), app.screenshot().width)
    rows = [row[:width] for row in expected_rows]
    diff = wait_for_region(app, 0, PICTURE_TOP, rows, timeout=30)
    if diff:
        path = os.path.join(tempfile.gettempdir(), f"lumaris-e2e-ddraw-{depth}.ppm")
        app.screenshot().write_ppm(path)
        fail(f"depth {depth}, {what}: level {level}: {diff} (screenshot in {path})")
    print(f"ok: depth {depth}, {what} shows level {level}")


def run(depth, width, height, pic1, pic2):
    blend = expected_565 if depth == 16 else blend_rgb
    with screen_for(width, height, depth) as xvfb:
        with start(xvfb) as app:
            app.click(*DDRAW_ENTRY)
            expect(app, blend(pic1, pic2, 0), 0, "DDraw selected", depth)
            app.click(*SCROLL_TRACK_RIGHT)
            expect(app, blend(pic1, pic2, 26), 26, "a click into the track", depth)
            app.click(*BUTTON_UP)
            expect(app, blend(pic1, pic2, 128), 128, "bPic1ToPic2", depth)
            if app.proc.poll() is not None:
                fail(f"depth {depth}: the program ended early: {app.output()}")


if __name__ == "__main__":
    at_each_depth(run)
