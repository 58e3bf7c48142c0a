"""The Wayland desktops users run, headless, at a scale of their own, with the program on them, for
the end-to-end tests that look at the window as a person sees it: sway, KWin, cage and mutter.

Each desktop runs on a socket and in a runtime folder of its own and is stopped by its process id.
sway refuses to run as root, so under root every desktop and every client of it runs as the tests'
own system user, made here when missing, from copies of the build's programs and pictures that this
user can read. The program is lumaris-test-input, clicked with Qt's own test input (weston.py).

The checks: at scale 1 the picture below the controls is exactly the blend, at scale 2 exactly its
nearest-neighbour upscale; at a fractional scale the compositor scales, so there the picture is
checked in its place below the controls and by the means of its blocks. Every check is made over
two desktop colours: a see-through picture shows the desktop behind it and differs between them.
"""
import glob
import math
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time

from harness import Image, Process, blend_rgb, parse_pnm, stop_process, wait_for
from lumaris_program import (BIN, BUTTON_UP, DDRAW_ENTRY, DIBITS_ENTRY, PICTURE_TOP, PIXEL_ENTRY,
                             SCROLL_TRACK_LEFT, fail, pictures)
from weston import WaylandApp, find_rows

USER = "lumaris-e2e"
# Two desktop colours that no picture pixel of the blend mistakes for the other.
BACKGROUNDS = (0xFF0000, 0x0000FF)
BUTTON_FACE = 0xF0F0F0
# A frame or a fade of each method, as test_wayland.py clicks them, and the level each ends at.
STEPS = [
    ("the start", [], 0),
    ("DIBits, bPic1ToPic2", [DIBITS_ENTRY, BUTTON_UP], 128),
    ("Pixel, a click into the track", [PIXEL_ENTRY, SCROLL_TRACK_LEFT], 102),
    ("DDraw selected", [DDRAW_ENTRY], 0),
    ("DDraw, a click into the track", [SCROLL_TRACK_LEFT], 76),
    ("DDraw, bPic1ToPic2", [BUTTON_UP], 128),
]
SCREEN_PATH = "lumaris.screen: the picture reaches the screen through"


def tests_user():
    """None when the tests do not run as root; under root, the (uid, gid) of the tests' own system
    user, made once: tests that run side by side may race to make it, and the loser waits."""
    if os.getuid() != 0:
        return None
    for _ in range(50):
        try:
            entry = pwd.getpwnam(USER)
            return entry.pw_uid, entry.pw_gid
        except KeyError:
            subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                            "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", USER],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.1)
    raise RuntimeError(f"cannot make the user {USER}")


class Desktop(Process):
    """What every desktop has: its user, runtime folder, the programs it may run, its clients'
    environment, and the desktop colour behind the windows."""

    def __init__(self, scale):
        self.scale = scale
        self.user = tests_user()
        self.runtime = tempfile.mkdtemp(prefix="lumaris-desktop-")
        self.programs = tempfile.mkdtemp(prefix="lumaris-programs-")
        os.chmod(self.programs, 0o755)
        if self.user:
            os.chown(self.runtime, *self.user)
        self.helpers = []
        self.proc = None
        # The frame benchmark is not built everywhere (the sanitizer build has no install rules).
        for name in ("lumaris-test-input", "lumaris-test-backdrop", "lumaris-bench", "Velkora1.jpg",
                     "k&t.jpg"):
            if os.path.exists(os.path.join(BIN, name)):
                shutil.copy(os.path.join(BIN, name), self.programs)
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
                    "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "wayland",
                    # The window's edge is then its client area's, which the checks look for.
                    "QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"}

    def program(self, name="lumaris-test-input"):
        return os.path.join(self.programs, name)

    def popen(self, argv, env=None, **kwargs):
        """A client or a part of the desktop, as the desktop's user; env: what to set in the
        desktop's environment, and with None what to take out."""
        user = {"user": self.user[0], "group": self.user[1], "extra_groups": []} if self.user else {}
        full = {k: v for k, v in dict(self.env, **(env or {})).items() if v is not None}
        return subprocess.Popen(argv, env=full, cwd=self.runtime, **user, **kwargs)

    def run(self, argv, timeout=30, env=None):
        proc = self.popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
            raise
        if proc.returncode != 0:
            raise RuntimeError(f"{argv[0]} ended with {proc.returncode}: {err.decode()}")
        return out

    def wait_socket(self, proc, log, name="wayland-*"):
        """The desktop's Wayland socket, once it listens."""
        def found():
            if proc.poll() is not None:
                log.seek(0)
                raise RuntimeError(f"{proc.args[0]} ended: {log.read().decode(errors='replace')}")
            names = [n for n in glob.glob(os.path.join(self.runtime, name))
                     if not n.endswith(".lock")]
            return names[0] if names else None
        self.env["WAYLAND_DISPLAY"] = os.path.basename(wait_for(found, 30, "the Wayland socket"))

    def start_program(self, env=None):
        return DesktopApp(self, env)

    def stop(self):
        for helper in reversed(self.helpers):
            stop_process(helper)
        if self.proc:
            stop_process(self.proc)
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.programs, ignore_errors=True)


class GrimScreenshots:
    """Screenshots of a wlroots desktop, in its pixels (grim scales to the output's scale)."""

    def screenshot(self):
        _, width, height, body = parse_pnm(self.run(["grim", "-t", "ppm", "-"]))
        return rgb_image(width, height, body)


class Sway(GrimScreenshots, Desktop):
    """sway, headless with the pixman renderer; its desktop colour is its outputs' background."""

    name = "sway"

    def __init__(self, scale, width=640, height=600):
        """width, height: the output's size in logical pixels."""
        super().__init__(scale)
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write(f"output * mode {round(width * scale)}x{round(height * scale)} scale {scale} "
                    f"bg {colour(BACKGROUNDS[0])} solid_color\n"
                    "default_border none\ndefault_floating_border none\n")
        self.log = tempfile.TemporaryFile()
        self.proc = self.popen(["sway", "-c", config],
                               env={"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                                    "WLR_LIBINPUT_NO_DEVICES": "1"},
                               stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self.wait_socket(self.proc, self.log)
            self.env["SWAYSOCK"] = wait_for(
                lambda: (glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock")) or [None])[0],
                30, "sway's IPC socket")
        except BaseException:
            self.stop()
            raise

    def set_background(self, rgb):
        self.run(["swaymsg", "output", "*", "bg", colour(rgb), "solid_color"])


class SessionBus:
    """A D-Bus session bus of the desktop's own, in its runtime folder."""

    def start_bus(self):
        path = os.path.join(self.runtime, "bus")
        self.helpers.append(self.popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                        f"--address=unix:path={path}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: os.path.exists(path), 20, "the session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={path}"


class LayerBackground:
    """The desktop colour as swaybg draws it, on a desktop with wlr-layer-shell."""

    def set_background(self, rgb):
        if getattr(self, "background", None):
            stop_process(self.background)
            self.helpers.remove(self.background)
        self.background = self.popen(["swaybg", "-m", "solid_color", "-c", colour(rgb)],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.helpers.append(self.background)


class KWin(SessionBus, LayerBackground, Desktop):
    """kwin_wayland --virtual. Its binary carries a file capability that a sandbox may refuse to
    run, so a copy runs; KWin's own platform plugin works only in a program of its name."""

    name = "KWin"
    SCREENSHOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kwin_screenshot.py")

    def __init__(self, scale, width=640, height=600):
        super().__init__(scale)
        kwin = os.path.join(self.programs, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), kwin)
        shutil.copy(self.SCREENSHOT, self.programs)
        self.log = tempfile.TemporaryFile()
        try:
            self.start_bus()
            # KWin chooses its own Qt platform.
            env = {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1", "QT_QPA_PLATFORM": None}
            self.proc = self.popen([kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts",
                                    "--socket", "wayland-lumaris", "--width", str(width),
                                    "--height", str(height), "--scale", str(scale)],
                                   env=env, stdout=self.log, stderr=subprocess.STDOUT)
            self.wait_socket(self.proc, self.log, "wayland-lumaris")
            wait_for(self._shooting, 30, "KWin's screenshots")
        except BaseException:
            self.stop()
            raise

    def _shooting(self):
        # Until KWin owns its name on the bus, the call may wait for the bus to start one.
        try:
            return self.screenshot(timeout=5)
        except (RuntimeError, subprocess.TimeoutExpired):
            return None

    def screenshot(self, timeout=30):
        script = os.path.join(self.programs, os.path.basename(self.SCREENSHOT))
        _, width, height, body = parse_pnm(self.run(["/usr/bin/python3", script], timeout))
        return rgb_image(width, height, body)


class Cage(GrimScreenshots, Desktop):
    """cage, the kiosk compositor, headless: it runs one application, here the backdrop, whose
    colour is the desktop's; the program comes as a second client and lies above it. cage has no
    output scale but 1."""

    name = "cage"

    def __init__(self, scale=1):
        super().__init__(scale)
        if scale != 1:
            raise ValueError("cage's outputs have the scale 1 only")
        self.log = tempfile.TemporaryFile()
        self.proc = self.popen(["cage", "--", self.program("lumaris-test-backdrop"),
                                colour(BACKGROUNDS[0])],
                               env={"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                                    "WLR_LIBINPUT_NO_DEVICES": "1",
                                    "WLR_HEADLESS_OUTPUTS": "1"},
                               stdin=subprocess.PIPE, stdout=self.log, stderr=subprocess.STDOUT,
                               text=True)
        try:
            self.wait_socket(self.proc, self.log)
        except BaseException:
            self.stop()
            raise

    def set_background(self, rgb):
        self.proc.stdin.write(colour(rgb) + "\n")
        self.proc.stdin.flush()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.stdin.close()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                pass
        super().stop()


class Mutter(SessionBus, Desktop):
    """mutter --headless with one virtual monitor: GNOME's compositor, which hands no client a
    screenshot without GNOME Shell. A scale other than 1 is set through its D-Bus interface
    org.gnome.Mutter.DisplayConfig, as GNOME's settings set it; a fractional one only with the
    experimental feature that GNOME's users turn on for it, in GSettings of the desktop's own."""

    name = "mutter"
    CONFIG = ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig",
              "--object-path", "/org/gnome/Mutter/DisplayConfig", "--method"]

    def __init__(self, scale=1, width=1920, height=1080):
        super().__init__(scale)
        if not float(scale).is_integer():
            settings = os.path.join(self.runtime, "config", "glib-2.0", "settings")
            os.makedirs(settings)
            with open(os.path.join(settings, "keyfile"), "w") as f:
                f.write("[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n")
            if self.user:
                for folder, _, files in os.walk(os.path.join(self.runtime, "config")):
                    for name in [folder, *(os.path.join(folder, n) for n in files)]:
                        os.chown(name, *self.user)
            self.env.update(GSETTINGS_BACKEND="keyfile",
                            XDG_CONFIG_HOME=os.path.join(self.runtime, "config"))
        self.log = tempfile.TemporaryFile()
        try:
            self.start_bus()
            self.proc = self.popen(["mutter", "--headless", "--wayland", "--no-x11",
                                    "--wayland-display", "wayland-lumaris", "--virtual-monitor",
                                    f"{width}x{height}"],
                                   stdout=self.log, stderr=subprocess.STDOUT)
            self.wait_socket(self.proc, self.log, "wayland-lumaris")
            if scale != 1:
                self._set_scale(scale)
        except BaseException:
            self.stop()
            raise

    def _state(self):
        return self.run(self.CONFIG + ["org.gnome.Mutter.DisplayConfig.GetCurrentState"]).decode()

    def _set_scale(self, scale):
        state = wait_for(self._state, 20, "mutter's display configuration")
        serial = re.match(r"\(uint32 (\d+),", state).group(1)
        mode = re.search(r"\('(\d+x\d+@[\d.]+)'", state).group(1)
        self.run(self.CONFIG + ["org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", serial, "1",
                                f"[(0, 0, {float(scale)}, 0, true, [('Meta-0', '{mode}', "
                                "@a{sv} {})])]", "@a{sv} {}"])
        logical = re.search(r"\], \[\(0, 0, ([\d.]+),", self._state())
        if not logical or float(logical.group(1)) != scale:
            raise RuntimeError(f"mutter did not take the scale {scale}: {self._state()}")


class DesktopApp(WaylandApp):
    """lumaris-test-input as the desktop's user; clicks, output and the end as on Weston."""

    def __init__(self, desktop, env=None):
        self.weston = desktop
        self.log = tempfile.TemporaryFile()
        self.proc = desktop.popen([desktop.program()], env=env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.expect_line("ready")


def colour(rgb):
    return f"#{rgb:06x}"


def rgb_image(width, height, body):
    """Packed 8-bit RGB as an Image of 0xRRGGBB rows."""
    stride = 3 * width
    rows = [[(body[i] << 16) | (body[i + 1] << 8) | body[i + 2]
             for i in range(y * stride, (y + 1) * stride, 3)] for y in range(height)]
    return Image(width, height, 24, rows)


def upscaled(rows, factor):
    """Each pixel repeated factor times across and down: a nearest-neighbour upscale."""
    wide = [[p for p in row for _ in range(factor)] for row in rows]
    return [row for row in wide for _ in range(factor)]


def saved(desktop, shot, what):
    """The screenshot of a failed check, where the test's log says, named by desktop and scale:
    tests of several desktops run side by side."""
    name = "".join(c if c.isalnum() else "-" for c in f"{desktop.name}-{desktop.scale}-{what}")
    path = os.path.join(tempfile.gettempdir(), f"lumaris-e2e-{name}.ppm")
    shot.write_ppm(path)
    return path


def opaque_box(first, second):
    """The bounding box (left, top, right, bottom) of the pixels that are the same over both
    desktop colours: the window, where it is opaque; None when no pixel is."""
    same = [[x for x, (p, q) in enumerate(zip(a, b)) if p == q]
            for a, b in zip(first.rows, second.rows)]
    rows = [y for y, xs in enumerate(same) if xs]
    if not rows:
        return None
    return (min(same[y][0] for y in rows), rows[0], max(same[y][-1] for y in rows) + 1,
            rows[-1] + 1)


def block_means(rows, x, y, width, height, blocks):
    """The mean colour of each of blocks x blocks parts of a rectangle, as (r, g, b) floats."""
    means = []
    for by in range(blocks):
        for bx in range(blocks):
            x0, x1 = x + bx * width // blocks, x + (bx + 1) * width // blocks
            y0, y1 = y + by * height // blocks, y + (by + 1) * height // blocks
            pixels = [p for row in rows[y0:y1] for p in row[x0:x1]]
            means.append(tuple(sum((p >> s) & 255 for p in pixels) / len(pixels)
                               for s in (16, 8, 0)))
    return means


class Look:
    """What a picture at a level must look like on a desktop of a scale: exact at scale 1, the
    nearest-neighbour upscale at an integer scale, its blocks' means in its place otherwise."""

    BLOCKS = 8
    TOLERANCE = 6  # per channel, of a block's mean: the compositor's filter at its edges

    def __init__(self, scale, pic1, pic2):
        self.scale, self.pic1, self.pic2 = scale, pic1, pic2
        self.integer = float(scale).is_integer()
        self.picture_at = None  # the picture's top-left on the output, where the start showed it

    def expected(self, level):
        rows = blend_rgb(self.pic1, self.pic2, level)
        return upscaled(rows, int(self.scale)) if self.integer else rows

    def differs(self, shots, level):
        """None when every shot shows the picture at level, else what is wrong."""
        if self.integer:
            return self._exact(shots, level)
        return self._scaled(shots, level)

    def _exact(self, shots, level):
        rows = self.expected(level)
        if self.picture_at is None:
            self.picture_at = find_rows(shots[0], rows)
            if self.picture_at is None:
                return "the picture shows exactly nowhere"
        x, y = self.picture_at
        for shot, bg in zip(shots, BACKGROUNDS):
            seen = [r[x:x + len(rows[0])] for r in shot.rows[y:y + len(rows)]]
            if seen != rows:
                wrong = sum(a != b for ra, rb in zip(seen, rows) for a, b in zip(ra, rb))
                return (f"over {colour(bg)}: {wrong} of {len(rows) * len(rows[0])} pixels are "
                        f"not the blend")
        return self._controls_differ(shots, x, y - round(PICTURE_TOP * self.scale))

    def _controls_differ(self, shots, left, top):
        """None when the controls' background, left of the scroll bar and below the buttons, shows
        the window colour over both desktop colours, with the client area's top-left at (left,
        top); else what it shows. The picture then lies in its place below the controls."""
        x, y = left + math.floor(100 * self.scale), top + math.floor(92 * self.scale)
        for shot, bg in zip(shots, BACKGROUNDS):
            if shot.rows[y][x] != BUTTON_FACE:
                return (f"over {colour(bg)} the controls' background is {shot.rows[y][x]:#08x}, "
                        "not the window colour")
        return None

    def _scaled(self, shots, level):
        box = opaque_box(*shots)
        if box is None:
            return "no pixel of the window is the same over both desktop colours"
        left, top = box[0], box[1]
        width = math.floor(len(self.pic1[0]) * self.scale)
        height = math.floor(len(self.pic1) * self.scale)
        y = top + math.ceil(PICTURE_TOP * self.scale)
        first, second = shots
        for row in range(y, y + height):
            if first.rows[row][left:left + width] != second.rows[row][left:left + width]:
                return (f"the picture's row {row - y} differs over the two desktop colours: "
                        f"see-through")
        controls = self._controls_differ(shots, left, top)
        if controls:
            return controls
        seen = block_means(first.rows, left, y, width, height, self.BLOCKS)
        blend = blend_rgb(self.pic1, self.pic2, level)
        wanted = block_means(blend, 0, 0, len(blend[0]), len(blend), self.BLOCKS)
        worst = max(abs(a - b) for s, w in zip(seen, wanted) for a, b in zip(s, w))
        if worst > self.TOLERANCE:
            return f"a block of the picture is off by {worst:.1f} in its mean"
        return None


def check_fades(desktop, app):
    """Takes each step, and checks that the picture shows its level over both desktop colours, at
    the start's place."""
    _, _, pic1, pic2 = pictures()
    look = Look(desktop.scale, pic1, pic2)
    for what, clicks, level in STEPS:
        for x, y in clicks:
            app.click(x, y)
        last = [None, None]

        def probe():
            shots = [over(desktop, bg) for bg in BACKGROUNDS]
            last[0], last[1] = shots, look.differs(shots, level)
            return last[1] is None

        try:
            wait_for(probe, 30, what)
        except TimeoutError:
            fail(f"{desktop.name} at scale {desktop.scale}, {what}: level {level}: {last[1]} "
                 f"(screenshot in {saved(desktop, last[0][1], what)})")
        print(f"ok: scale {desktop.scale}, {what} shows level {level} over both desktop colours")


def over(desktop, bg):
    """A screenshot once the desktop shows the colour bg (its bottom-right corner, which no window
    covers): a change of colour takes a while on some desktops."""
    desktop.set_background(bg)

    def shot():
        taken = desktop.screenshot()
        return taken if taken.rows[-1][-1] == bg else None

    return wait_for(shot, 20, f"the desktop colour {colour(bg)}")


def scales(default):
    """The scales named on the command line, or default."""
    return [float(a) if "." in a else int(a) for a in sys.argv[1:]] or list(default)


def screen_paths(app):
    return [l for l in app.output().splitlines() if l.startswith(SCREEN_PATH)]


OWN_PATH = f"{SCREEN_PATH} Wayland buffers of the program's own"


def run_fades(desktop, check=check_fades):
    """The program on the desktop through every step, checked by check(desktop, app), then ended by
    the end of its input; at scale 1 its picture takes its own way to the compositor."""
    with desktop.start_program({"QT_LOGGING_RULES": "lumaris.screen.info=true"}) as app:
        check(desktop, app)
        if app.proc.poll() is not None:
            fail(f"the program ended early with {app.proc.returncode}")
        app.stop()
        if app.proc.returncode != 0:
            fail(f"the program ended with {app.proc.returncode} at the end of its input")
        said = screen_paths(app)
        if len(said) != 1:
            fail(f"the screen path was said {len(said)} times, not once: {said}")
        if desktop.scale == 1 and said[0] != OWN_PATH:
            fail(f"at scale 1 the picture did not take the program's own way: {said[0]}")
        print(f"ok: scale {desktop.scale}: {said[0]}")
