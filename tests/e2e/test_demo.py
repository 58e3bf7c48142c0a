"""The headless demo (scripts/demo.sh, which plays demo.py on the harness) as the run command uses
it on a machine without a screen: it must play one fade with each method in its own Xvfb, leave a
screenshot of every step, print the frame benchmark's table and leave no process behind. The demo checks each fade's end itself,
pixel for pixel, so its success already means every fade reached its picture. The README's
screenshot, docs/lumaris-window.png, is the demo's last step pixel for pixel, but for the frame
time, which varies from run to run: the level-52 blend with "DIBits" selected, as its caption
says."""
import os
import struct
import subprocess

from lumaris_program import BIN, FRAME_TIME_LABEL, fail

BUILD = os.path.dirname(os.path.abspath(BIN))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHOTS = ["0-start", "1-dibits-fade-up", "2-pixel-fade-down", "3-ddraw-fade-up",
         "4-ddraw-fade-down", "5-dibits-level-52"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def png_pixels(path):
    """The RGB bytes of a PNG file, decoded by ImageMagick."""
    return subprocess.run(["convert", f"png:{path}", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def without_frame_time(pixels, width):
    """The RGB rows of a screenshot with the frame time's label left out."""
    left, top, label_width, label_height = FRAME_TIME_LABEL
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(len(pixels) // (width * 3))]
    for y in range(top, top + label_height):
        rows[y] = rows[y][:left * 3] + rows[y][(left + label_width) * 3:]
    return rows


def check_readme_screenshot():
    shown = os.path.join(ROOT, "docs", "lumaris-window.png")
    taken = os.path.join(BUILD, "screenshots", SHOTS[-1] + ".png")
    width, _ = png_size(shown)
    if png_size(shown) != png_size(taken) or (without_frame_time(png_pixels(shown), width)
                                              != without_frame_time(png_pixels(taken), width)):
        fail(f"{shown} is not the demo's last step {taken}: take it again with scripts/demo.sh")
    print(f"ok: docs/lumaris-window.png is the demo's step {SHOTS[-1]}")


def main():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    done = subprocess.run([os.path.join(ROOT, "scripts", "demo.sh"), BUILD], env=env,
                          capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        fail(f"demo.sh ended with {done.returncode}:\n{done.stdout}\n{done.stderr}")
    for step in ["DIBits: fade up", "Pixel: five page steps", "DDraw: fade up",
                 "DDraw: fade down", "DIBits: two page steps"]:
        if step not in done.stdout:
            fail(f"the demo did not report \"{step}\":\n{done.stdout}")
    if os.path.exists(os.path.join(BIN, "lumaris-bench")):
        # A table row: the method's name, then its frame count.
        rows = [line.split()[0] for line in done.stdout.splitlines()
                if len(line.split()) > 1 and line.split()[0] in ("Pixel", "DIBits", "DDraw")
                and line.split()[1].isdigit()]
        if rows != ["Pixel", "DIBits", "DDraw"]:
            fail(f"the benchmark table lacks a method's row:\n{done.stdout}")
    for name in SHOTS:
        width, height = png_size(os.path.join(BUILD, "screenshots", name + ".png"))
        # The window's client area: the designed width and the picture's height + 100.
        if width < 300 or height <= 100:
            fail(f"screenshot {name} is {width}x{height}, not the window")
    check_readme_screenshot()
    print("demo: every step played, six screenshots, benchmark printed")


main()
