"""Drives a real program in a real X server, as a person would, for the end-to-end tests.

Xvfb runs on a free display number of its own and is stopped by its process id. Input goes through
xdotool (clicks, keys, drags); screenshots come from `xwd -id WINDOW` and are parsed here, so a
16-bit display yields its raw 5-6-5 values. Expected pictures are decoded with djpeg and blended by
the tests themselves.
"""
import ctypes
import ctypes.util
import mmap
import os
import struct
import subprocess
import tempfile
import time
import zlib


class Process:
    """A process of a test's own, stopped when its `with` block ends."""

    def stop(self):
        stop_process(self.proc)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def left_out(without=()):
    """The X extensions a server started with `without` leaves out, LUMARIS_E2E_WITHOUT's included."""
    everywhere = [n for n in os.environ.get("LUMARIS_E2E_WITHOUT", "").split(",") if n]
    return tuple(dict.fromkeys([*without, *everywhere]))


class Xvfb(Process):
    def __init__(self, depth=24, width=1024, height=768, without=(), fbdir=None):
        """without: names of X extensions the server leaves out, such as "MIT-SHM". Those named in
        LUMARIS_E2E_WITHOUT (separated by commas) are left out of every server, so that the whole
        suite can run again on the program's other X path. fbdir: a folder where the server keeps
        its screen in a memory file (Framebuffer reads it)."""
        read_fd, write_fd = os.pipe()
        switched_off = [arg for name in left_out(without) for arg in ("-extension", name)]
        in_file = ["-fbdir", fbdir] if fbdir else []
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x{depth}",
             "-nolisten", "tcp", "-noreset", *switched_off, *in_file],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)


class Xephyr(Process):
    """An X server whose screen can take a new size while programs run on it (RandR, as
    `xrandr -s WxH` asks; Xvfb keeps the size it started with), nested in an Xvfb of its own. It
    leaves out the extensions LUMARIS_E2E_WITHOUT names, as every Xvfb does."""

    def __init__(self, depth=24, width=1024, height=768, largest=(1600, 1200)):
        self.host = Xvfb(24, *largest)
        read_fd, write_fd = os.pipe()
        switched_off = [arg for name in left_out() for arg in ("-extension", name)]
        self.proc = subprocess.Popen(
            ["Xephyr", "-displayfd", str(write_fd), "-screen", f"{width}x{height}x{depth}",
             "-resizeable", "-nolisten", "tcp", "-noreset", *switched_off],
            pass_fds=(write_fd,), env=self.host.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            self.host.stop()
            raise RuntimeError("Xephyr did not start")
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)

    def resize(self, width, height):
        subprocess.run(["xrandr", "-s", f"{width}x{height}"], env=self.env, check=True,
                       capture_output=True)

    def stop(self):
        stop_process(self.proc)
        self.host.stop()


class App(Process):
    """A program started on an Xvfb display, with its one visible top-level window."""

    def __init__(self, xvfb, argv, title_regex, cwd=None, timeout=20, env=None, output=None):
        """env, when given, is the program's environment instead of the display's own; output,
        a file descriptor that takes the program's standard output and error instead of the log."""
        self.xvfb = xvfb
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(argv, env=env or xvfb.env, cwd=cwd,
                                     stdout=self.log if output is None else output,
                                     stderr=subprocess.STDOUT)
        self.window = wait_for(lambda: self._find(title_regex), timeout,
                               f"no visible window named {title_regex}")

    def _find(self, title_regex):
        if self.proc.poll() is not None:
            raise RuntimeError(f"program ended with {self.proc.returncode}: {self.output()}")
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_regex],
                             env=self.xvfb.env, capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.xvfb.env, check=True)

    def click(self, x, y, button=1):
        """Click at client position (x, y): under bare Xvfb the X window is the client area."""
        self.xdotool("mousemove", "--window", self.window, x, y, "click", button)

    def click_in_background(self, x, y, button=1):
        """Starts a click and returns at once with its xdotool process, so that a test can watch
        the screen while the program answers it."""
        return subprocess.Popen(["xdotool", "mousemove", "--window", self.window, str(x), str(y),
                                 "click", str(button)], env=self.xvfb.env)

    def drag(self, x0, y0, x1, y1, steps=8):
        self.xdotool("mousemove", "--window", self.window, x0, y0, "mousedown", 1)
        for i in range(1, steps + 1):
            self.xdotool("mousemove", "--window", self.window,
                         x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.05)
        self.xdotool("mouseup", 1)

    def key(self, *keys):
        """Keys reach the window only with the pointer over it."""
        self.xdotool("mousemove", "--window", self.window, 5, 5)
        self.xdotool("key", "--window", self.window, *keys)

    def close(self):
        """Asks the window to close as a window manager's close box would (WM_DELETE_WINDOW)."""
        send_delete_window(self.xvfb.display, int(self.window))

    def screenshot(self):
        return capture_window(self.xvfb, self.window)


def stop_process(proc):
    """Asks a process to end, and makes it end if it doesn't within ten seconds."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Image:
    """Pixels as rows of integers: 0xRRGGBB at depth 24, raw 16-bit values at depth 15 and 16, raw
    10-10-10 values at depth 30."""

    def __init__(self, width, height, depth, rows):
        self.width, self.height, self.depth, self.rows = width, height, depth, rows

    def crop(self, x, y, width, height):
        return Image(width, height, self.depth, [r[x:x + width] for r in self.rows[y:y + height]])

    def rgb_rows(self):
        return [bytes(c for p in row for c in to_rgb888(p, self.depth)) for row in self.rows]

    def write_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.width, self.height))
            f.writelines(self.rgb_rows())

    def write_png(self, path):
        """An 8-bit RGB PNG, each row unfiltered, written with zlib alone."""
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body)))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        pixels = zlib.compress(b"".join(b"\0" + row for row in self.rgb_rows()))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels)
                    + chunk(b"IEND", b""))


def send_delete_window(display_name, window):
    """Sends the WM_DELETE_WINDOW client message through libX11; bare Xvfb has no window manager."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                    ("pad", ctypes.c_long * 12)]

    dpy = x11.XOpenDisplay(display_name.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = window
        event.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def reparent_away_and_back(display_name, window, away, inside, back):
    """Does to the window what another client (a window manager that comes and goes) may do: puts
    it into a window of its own at `away` (x, y on the screen), moves it to `inside` there, and
    gives it back to the root window at `back`, through libX11."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = ([ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2
                                        + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2)
    for name in ("XMapWindow", "XDestroyWindow"):
        getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
    x11.XReparentWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display_name.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        root = x11.XDefaultRootWindow(dpy)
        holder = x11.XCreateSimpleWindow(dpy, root, away[0], away[1], 600, 800, 0, 0, 0)
        x11.XMapWindow(dpy, holder)
        x11.XReparentWindow(dpy, window, holder, 0, 0)
        x11.XSync(dpy, 0)
        time.sleep(0.3)  # the program sees its new parent before it is moved there
        x11.XMoveWindow(dpy, window, inside[0], inside[1])
        x11.XSync(dpy, 0)
        time.sleep(0.3)
        x11.XReparentWindow(dpy, window, root, back[0], back[1])
        x11.XDestroyWindow(dpy, holder)
        x11.XSync(dpy, 0)
    finally:
        x11.XCloseDisplay(dpy)


def to_rgb888(pixel, depth):
    if depth == 16:
        return ((pixel >> 11) << 3, ((pixel >> 5) & 63) << 2, (pixel & 31) << 3)
    if depth == 15:
        return (((pixel >> 10) & 31) << 3, ((pixel >> 5) & 31) << 3, (pixel & 31) << 3)
    if depth == 30:
        return (pixel >> 22, (pixel >> 12) & 255, (pixel >> 2) & 255)
    return (pixel >> 16, (pixel >> 8) & 255, pixel & 255)


def capture_window(xvfb, window):
    data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=xvfb.env,
                          capture_output=True, check=True).stdout
    return parse_xwd(data)


def capture_screen(xvfb, x, y, width, height):
    """A part of the whole screen at depth 24 as 0xRRGGBB rows: a window that reaches beyond the
    screen cannot be captured on its own."""
    data = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                           "-depth", "8", "ppm:-"], env=xvfb.env, capture_output=True,
                          check=True).stdout
    _, w, h, body = parse_pnm(data)
    px = [(body[i] << 16) | (body[i + 1] << 8) | body[i + 2] for i in range(0, w * h * 3, 3)]
    return Image(w, h, 24, [px[row * w:(row + 1) * w] for row in range(h)])


class Framebuffer:
    """The screen of an Xvfb started with fbdir, read straight from the server's memory file (an
    XWD image) while the server works: no request, so a program's drawing is seen as it goes, one
    column in about a millisecond."""

    def __init__(self, fbdir):
        with open(os.path.join(fbdir, "Xvfb_screen0"), "rb") as f:
            self.memory = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self.memory[:100])
        self.bytes_per_pixel, self.bytes_per_line = fields[11] // 8, fields[12]
        self.offset = fields[0] + fields[19] * 12

    def column(self, x, y, rows):
        """The raw pixels of one column from row y down, each as the bytes it holds. The server
        draws a rectangle from its top row down, so the column is read from its bottom row up:
        a row seen drawn has every row above it drawn by the time they are read."""
        first = self.offset + y * self.bytes_per_line + x * self.bytes_per_pixel
        size, memory = self.bytes_per_pixel, self.memory
        bottom_up = [memory[at:at + size]
                     for at in range(first + (rows - 1) * self.bytes_per_line, first - 1,
                                     -self.bytes_per_line)]
        return bottom_up[::-1]

    def close(self):
        self.memory.close()


def parse_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, depth = fields[0], fields[3]
    width, height, byte_order = fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    offset = header_size + ncolors * 12
    bpp = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * bpp]
        if bpp == 4:
            fmt = ("<" if order == "little" else ">") + f"{width}I"
            mask = 0x3FFFFFFF if depth == 30 else 0xFFFFFF
            rows.append([p & mask for p in struct.unpack(fmt, line)])
        elif bpp == 2:
            fmt = ("<" if order == "little" else ">") + f"{width}H"
            rows.append(list(struct.unpack(fmt, line)))
        else:
            raise RuntimeError(f"unsupported xwd bits per pixel {bits_per_pixel}")
    return Image(width, height, depth, rows)


def decode_jpeg(path):
    """Decodes with djpeg's defaults (the library's default transform and fancy upsampling)."""
    out = subprocess.run(["djpeg", "-pnm", path], capture_output=True, check=True).stdout
    magic, width, height, body = parse_pnm(out)
    if magic == b"P5":
        px = [(v, v, v) for v in body[:width * height]]
    else:
        px = [tuple(body[i:i + 3]) for i in range(0, width * height * 3, 3)]
    return width, height, [px[y * width:(y + 1) * width] for y in range(height)]


def parse_pnm(data):
    """Splits a binary PNM into magic, width, height and pixel bytes (maxval 255, no comments)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    # Exactly one white-space byte separates the header from the pixels, which may begin with
    # bytes that look like white space themselves.
    return fields[0], int(fields[1]), int(fields[2]), data[pos + 1:]


def blend_channel(a, b, level):
    d = level * (b - a)
    q = abs(d) // 128
    return a + (q if d >= 0 else -q)


def blend_rgb(pic1, pic2, level):
    """Blends two decoded pictures (rows of (r, g, b)) into rows of 0xRRGGBB."""
    return [[(blend_channel(p[0], q[0], level) << 16) | (blend_channel(p[1], q[1], level) << 8)
             | blend_channel(p[2], q[2], level) for p, q in zip(r1, r2)]
            for r1, r2 in zip(pic1, pic2)]


def truncated_565(rows):
    """0xRRGGBB rows as a 16-bit display holds them: each channel cut to its top bits."""
    return [[((p >> 19) << 11) | (((p >> 10) & 63) << 5) | ((p >> 3) & 31) for p in row]
            for row in rows]


def widened_30(rows):
    """0xRRGGBB rows as a display of 10 bits a channel holds them: each channel widened as X and
    Qt widen a colour, its top bits repeated below."""
    def widen(v):
        return (v << 2) | (v >> 6)
    return [[(widen(p >> 16) << 20) | (widen((p >> 8) & 255) << 10) | widen(p & 255) for p in row]
            for row in rows]


def first_difference(actual, expected_rows):
    for y, (ra, re) in enumerate(zip(actual.rows, expected_rows)):
        for x, (a, e) in enumerate(zip(ra, re)):
            if a != e:
                return f"pixel ({x}, {y}): expected {e:#08x}, got {a:#08x}"
    if len(actual.rows) != len(expected_rows):
        return f"height: expected {len(expected_rows)}, got {len(actual.rows)}"
    return None


def wait_for(probe, timeout, what):
    """Polls probe until it returns something truthy; a ready marker instead of a fixed sleep."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(what)
        time.sleep(0.05)


def wait_for_region(app, x, y, expected_rows, timeout=20):
    """Waits until the client region at (x, y) equals expected_rows; returns None or the diff."""
    width, height = len(expected_rows[0]), len(expected_rows)
    last = [None]

    def probe():
        shot = app.screenshot().crop(x, y, width, height)
        last[0] = first_difference(shot, expected_rows)
        return last[0] is None

    try:
        wait_for(probe, timeout, "region")
        return None
    except TimeoutError:
        return last[0]
