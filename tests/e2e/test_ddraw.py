"""The "DDraw" method in the real program, at depths 24, 16 and 30, driven as a person would:
a click on its entry, a click into the scroll bar's track and a click on bPic1ToPic2, each result
compared pixel by pixel with the blend computed here from the decoded pictures (at depth 16 from
the pictures truncated to 5-6-5, with the halved green step, as raw 16-bit values; at depth 30
widened to 10 bits a channel). The program hands the server its window's pixels through shared
memory where the server offers it, and in plain image requests where it does not: once more at
depths 24 and 30 on a server without MIT-SHM. Asked to, it says once which way it took, and why it
did not take shared memory."""
import os
import tempfile

from harness import blend_channel, blend_rgb, left_out, wait_for_region, widened_30
from lumaris_program import (BUTTON_UP, DDRAW_ENTRY, PICTURE_TOP, SCROLL_TRACK_RIGHT, at_each_depth,
                             expect_screen_path, fail, pictures, screen_for, start)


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


def maps_shared_window_memory(app):
    with open(f"/proc/{app.proc.pid}/maps") as maps:
        return "memfd:lumaris-window" in maps.read()


def path_said(app, without):
    """Checks the path the program says it took; returns whether its pixels should go through
    shared memory."""
    shm = "MIT-SHM" not in without
    normal = "X shared memory" if shm else "X image requests: the X server lacks MIT-SHM"
    can_run = {"x11-put-image", "backing-store"} | ({"x11-shm"} if shm else set())
    forced = expect_screen_path(app.output(), normal, can_run)
    return forced == "x11-shm" or (forced is None and shm)


def run(depth, width, height, pic1, pic2, without=()):
    without = left_out(without)
    blend = {16: expected_565, 30: lambda *args: widened_30(blend_rgb(*args))}.get(depth, blend_rgb)
    depth_named = f"{depth} without {', '.join(without)}" if without else depth
    with screen_for(width, height, depth, without) as xvfb:
        xvfb.env["QT_LOGGING_RULES"] = "lumaris.screen.info=true"
        with start(xvfb) as app:
            app.click(*DDRAW_ENTRY)
            expect(app, blend(pic1, pic2, 0), 0, "DDraw selected", depth_named)
            app.click(*SCROLL_TRACK_RIGHT)
            expect(app, blend(pic1, pic2, 26), 26, "a click into the track", depth_named)
            app.click(*BUTTON_UP)
            expect(app, blend(pic1, pic2, 128), 128, "bPic1ToPic2", depth_named)
            if app.proc.poll() is not None:
                fail(f"depth {depth_named}: the program ended early: {app.output()}")
            shared = path_said(app, without)
            if maps_shared_window_memory(app) != shared:
                fail(f"depth {depth_named}: the window's pixels "
                     f"{'did not go' if shared else 'went'} through shared memory")


if __name__ == "__main__":
    at_each_depth(run)
    width, height, pic1, pic2 = pictures()
    run(30, width, height, pic1, pic2)
    for depth in (24, 30):
        run(depth, width, height, pic1, pic2, without=("MIT-SHM",))
