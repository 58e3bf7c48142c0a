"""A headless Weston compositor and a program on it, for the end-to-end tests on Wayland.

Weston runs with its headless back end and the pixman renderer on a socket of its own, in a runtime
folder of its own, and is stopped by its process id. Nothing outside can click into a Wayland
window, so the program is lumaris-test-input: the real program, which takes clicks at client
positions on standard input and clicks them with Qt's own test input. Screenshots come from
weston-screenshooter (Weston's --debug lets any client take one), decoded with ImageMagick.
"""
import os
import shutil
import struct
import subprocess
import tempfile

from harness import Image, Process, stop_process, wait_for


class Weston(Process):
    def __init__(self, width=1024, height=768, scale=1, desktop=None):
        """An output of width x height pixels at `scale`; `desktop` (0xRRGGBB) paints the desktop
        behind the windows in one colour, so that a see-through window shows it."""
        self.runtime = tempfile.mkdtemp(prefix="lumaris-weston-")
        os.chmod(self.runtime, 0o700)
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            if desktop is not None:
                f.write(f"[shell]\nbackground-color=0xff{desktop:06x}\n")
        self.socket = f"lumaris-e2e-{os.getpid()}"
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket,
                        QT_QPA_PLATFORM="wayland")
        self.env.pop("DISPLAY", None)
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={self.socket}",
             "--debug", f"--width={width}", f"--height={height}", f"--scale={scale}",
             f"--config={config}", "--idle-time=0"],
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            wait_for(self._listening, 20, "weston's socket")
        except TimeoutError:
            self.stop()
            raise

    def _listening(self):
        if self.proc.poll() is not None:
            self.log.seek(0)
            raise RuntimeError(f"weston ended: {self.log.read().decode(errors='replace')}")
        return os.path.exists(os.path.join(self.runtime, self.socket))

    def screenshot(self):
        """The whole output, as rows of 0xRRGGBB."""
        folder = tempfile.mkdtemp(dir=self.runtime)
        try:
            subprocess.run(["weston-screenshooter"], env=self.env, cwd=folder, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
            (name,) = os.listdir(folder)
            with open(os.path.join(folder, name), "rb") as f:
                return parse_png(f.read())
        finally:
            shutil.rmtree(folder)

    def stop(self):
        stop_process(self.proc)
        shutil.rmtree(self.runtime, ignore_errors=True)


class WaylandApp(Process):
    """lumaris-test-input on a Weston; click(x, y) returns once the click's handler returned."""

    def __init__(self, weston, program, env=None):
        self.weston = weston
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([program], env=dict(weston.env, **(env or {})), cwd="/",
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, text=True)
        self.expect_line("ready")

    def output(self):
        """What the program wrote on standard error."""
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def expect_line(self, wanted):
        line = self.proc.stdout.readline().strip()
        if line != wanted:
            self.proc.kill()
            raise RuntimeError(f"expected {wanted!r} from the program, got {line!r}: "
                               f"{self.output()}")

    def click(self, x, y):
        self.proc.stdin.write(f"click {x} {y}\n")
        self.proc.stdin.flush()
        self.expect_line(f"clicked {x} {y}")

    def stop(self):
        """The end of its input ends the program; it is stopped if it does not end."""
        self.proc.stdin.close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            stop_process(self.proc)


def parse_png(data):
    """A PNG as rows of 0xRRGGBB, alpha dropped; ImageMagick decodes it, faster than Python."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=data,
                         capture_output=True, check=True).stdout
    stride = 3 * width
    rows = [[(rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]
             for i in range(y * stride, (y + 1) * stride, 3)] for y in range(height)]
    return Image(width, height, 24, rows)


def upscaled(rows, scale):
    """Rows of pixels as a compositor shows them at a whole scale: each pixel a block."""
    return [[p for p in row for _ in range(scale)] for row in rows for _ in range(scale)]


def find_rows(shot, expected_rows, probe=8):
    """Where in the screenshot the expected rows begin (their top-left corner), or None."""
    first = expected_rows[0][:probe]
    for y in range(shot.height - len(expected_rows) + 1):
        row = shot.rows[y]
        x = -1
        while True:
            try:
                x = row.index(first[0], x + 1)
            except ValueError:
                break
            if row[x:x + probe] == first and all(
                    shot.rows[y + dy][x:x + len(r)] == r for dy, r in enumerate(expected_rows)):
                return x, y
    return None
