"""The component library on a real X server: a form draws a known pattern through its canvas from
its paint handler, and the window shows it pixel for pixel, at depth 24 and (as raw 5-6-5 values,
each channel truncated) at depth 16."""
import os
import sys

import harness

WIDTH, HEIGHT = 64, 32


def pattern_rgb(x, y):
    return (x * 4) & 255, (y * 8) & 255, ((x + y) * 3) & 255


def expected_rows(depth):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            r, g, b = pattern_rgb(x, y)
            if depth == 16:
                row.append(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
            else:
                row.append((r << 16) | (g << 8) | b)
        rows.append(row)
    return rows


def check(depth):
    program = os.path.join(os.environ["LUMARIS_BIN"], "vcl-e2e-form")
    with harness.Xvfb(depth=depth) as xvfb, harness.App(xvfb, [program], "^VclE2E") as app:
        shot = app.screenshot()
        if shot.depth != depth:
            return f"depth {depth}: screenshot has depth {shot.depth}"
        if (shot.width, shot.height) != (325, 152):
            return f"depth {depth}: client area {shot.width}x{shot.height}, expected 325x152"
        diff = harness.wait_for_region(app, 0, 100, expected_rows(depth))
        if diff:
            return f"depth {depth}: {diff}"
    return None


def main():
    failures = [f for f in (check(24), check(16)) if f]
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
