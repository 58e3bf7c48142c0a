"""The real program in Xvfb at depth 24, started from another current directory: it finds its
pictures beside its executable and opens showing picture 1 below the controls; closing the window
ends it.

Shared with the other tests of the program, which import their helpers from here.
"""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys
import tempfile

from harness import App, Xvfb, blend_rgb, wait_for_region

BIN = os.environ.get("LUMARIS_BIN", "")
PROGRAM = os.path.join(BIN, "lumaris")
PICTURE1 = os.path.join(BIN, "Velkora1.jpg")
PICTURE2 = os.path.join(BIN, "k&t.jpg")
TITLE = "^Lumaris2"
PICTURE_TOP = 100

# Client positions inside the controls, from the form's design.
BUTTON_UP = (16 + 37, 16 + 12)          # bPic1ToPic2
SCROLL_TRACK_RIGHT = (128 + 177 - 28, 64 + 8)  # in the track, left of the right arrow
SCROLL_TRACK_LEFT = (128 + 28, 64 + 8)   # in the track, right of the left arrow
PIXEL_ENTRY = (136 + 8 + 6, 8 + 21)      # the indicator of the first entry, "Pixel"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def decode(path):
    """Decodes with djpeg's defaults into rows of (r, g, b). The header is read token by token, so
    pixel data that begins with a byte that looks like white space stays whole (the harness's
    decode_jpeg splits at white space and loses it)."""
    out = subprocess.run(["djpeg", "-ppm", path], capture_output=True, check=True).stdout
    header = re.match(rb"(P[56])\s+(\d+)\s+(\d+)\s+(\d+)\s", out)
    magic, width, height = header.group(1), int(header.group(2)), int(header.group(3))
    body = out[header.end():]
    if magic == b"P5":
        px = [(v, v, v) for v in body[:width * height]]
    else:
        px = [tuple(body[i:i + 3]) for i in range(0, width * height * 3, 3)]
    return width, height, [px[y * width:(y + 1) * width] for y in range(height)]


def pictures():
    w1, h1, pic1 = decode(PICTURE1)
    w2, h2, pic2 = decode(PICTURE2)
    if (w1, h1) != (w2, h2):
        fail(f"the two pictures differ in size: {w1}x{h1} and {w2}x{h2}")
    return w1, h1, pic1, pic2


def screen_for(width, height):
    """An Xvfb screen large enough for the whole window at its designed place."""
    return Xvfb(depth=24, width=max(1024, 180 + width + 400), height=max(768, 91 + height + 300))


def start(xvfb):
    """The real program, started from a current directory that holds no pictures."""
    return App(xvfb, [PROGRAM], TITLE, cwd="/")


def expect_blend(app, pic1, pic2, level, what):
    """Waits until the client area at (0, 100) shows the blend at `level`, cut at the window's
    right edge."""
    width = min(len(pic1[0]), app.screenshot().width)
    expected = [row[:width] for row in blend_rgb(pic1, pic2, level)]
    diff = wait_for_region(app, 0, PICTURE_TOP, expected, timeout=30)
    if diff:
        app.screenshot().write_ppm(os.path.join(tempfile.gettempdir(), "lumaris-e2e-fail.ppm"))
        fail(f"{what}: level {level}: {diff}")
    print(f"ok: {what} shows level {level}")


def request_close(app):
    """Asks the window to close as a window manager's close box does: a WM_DELETE_WINDOW client
    message. (xdotool's windowclose destroys the X window instead, which no program sees as a
    close request.)"""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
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
                    ("pad", ctypes.c_long * 12)]  # an XEvent is 24 longs

    display = x11.XOpenDisplay(app.xvfb.display.encode())
    if not display:
        fail(f"cannot open display {app.xvfb.display}")
    event = ClientMessage(type=33, window=int(app.window), format=32)  # 33: ClientMessage
    event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(app.window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def close_and_wait(app):
    request_close(app)
    try:
        code = app.proc.wait(20)
    except subprocess.TimeoutExpired:
        fail("closing the window did not end the program")
    if code != 0:
        fail(f"the program ended with {code}: {app.output()}")
    print("ok: closing the window ends the program")

def main():
    width, height, pic1, pic2 = pictures()
    with screen_for(width, height) as xvfb:
        with start(xvfb) as app:
            expect_blend(app, pic1, pic2, 0, "start")
            shot = app.screenshot()
            if shot.height != height + 100:
                fail(f"client height: expected {height + 100}, got {shot.height}")
            print(f"ok: client height {shot.height}")
            close_and_wait(app)


if __name__ == "__main__":
    main()
