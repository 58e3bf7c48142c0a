"""The frame benchmark in a real window on an 8-bit X display: the DirectDraw set-up refuses the
palette and "DIBits" takes itself out of the list at its first frame, so neither measures a frame.
The run says so for each, with the set-up's message, and exits with status 3 instead of reporting
success; the frames "Pixel" rendered after "DIBits" left the list are not counted as its own."""
import os
import subprocess
import sys

from harness import Xvfb
from lumaris_program import BIN, fail

BENCH = os.path.join(BIN, "lumaris-bench")
# A guard against a tool that hangs instead of exiting, not a measured time.
HANG_GUARD_S = 120


def main():
    if not os.path.exists(BENCH):
        print("skipped: the frame benchmark is not built")
        sys.exit(0)
    with Xvfb(depth=8) as xvfb:
        try:
            done = subprocess.run([BENCH, "--platform", "x11", "--frames", "2"], env=xvfb.env,
                                  cwd="/", capture_output=True, text=True, timeout=HANG_GUARD_S)
        except subprocess.TimeoutExpired:
            fail("the benchmark did not end")
    if done.returncode != 3:
        fail(f"status {done.returncode}, not 3:\n{done.stdout}\n{done.stderr}")
    errors = [line for line in done.stderr.splitlines() if " measured no frame: " in line]
    expected = {
        "DIBits": "it took itself out of the method list at its first frame",
        "DDraw": "it is not in the method list",
    }
    for method, why in expected.items():
        line = f"lumaris-bench: {method} measured no frame: {why}"
        if not any(error.startswith(line) for error in errors):
            fail(f"no line {line!r}:\n{done.stderr}")
    if not any("Mit Paletten kann dieses Programm leider nicht umgehen" in e for e in errors):
        fail(f"the set-up's message is not named:\n{done.stderr}")
    rows = [line.split() for line in done.stdout.splitlines()]
    if not any(row[:2] == ["Pixel", "2"] for row in rows):
        fail(f"\"Pixel\" measured no frames:\n{done.stdout}")
    if any(row[:2] == ["DIBits", "2"] for row in rows):
        fail(f"\"Pixel\"'s frames were counted for \"DIBits\":\n{done.stdout}")
    print("ok: on an 8-bit display each refused method is named and the run exits 3")


if __name__ == "__main__":
    main()
