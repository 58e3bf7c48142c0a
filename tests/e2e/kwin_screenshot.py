"""Writes a screenshot of KWin's active screen, in its own pixels, as a binary PPM to standard output,
through KWin's org.kde.KWin.ScreenShot2 D-Bus interface on the session bus of the environment.

It runs with the system's Python, which carries Debian's python3-dbus: the image comes through a
pipe whose end goes with the call, which the D-Bus command-line tools cannot send.
"""
import os
import sys
import threading

import dbus

# QImage formats KWin hands out, and where red, green and blue lie in each pixel's four bytes.
CHANNELS = {4: (2, 1, 0), 5: (2, 1, 0), 6: (2, 1, 0), 17: (0, 1, 2), 18: (0, 1, 2), 19: (0, 1, 2)}


def main():
    read_end, write_end = os.pipe()
    data = []
    reader = threading.Thread(target=lambda: data.append(os.fdopen(read_end, "rb").read()))
    reader.start()
    shooter = dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    try:
        result = shooter.CaptureActiveScreen({"native-resolution": True},
                                             dbus.types.UnixFd(write_end),
                                             dbus_interface="org.kde.KWin.ScreenShot2",
                                             timeout=20)
    finally:
        os.close(write_end)
    reader.join()
    width, height = int(result["width"]), int(result["height"])
    stride, image_format = int(result["stride"]), int(result["format"])
    if image_format not in CHANNELS:
        sys.exit(f"KWin's screenshot has the image format {image_format}, unknown here")
    r, g, b = CHANNELS[image_format]
    body = bytearray(3 * width * height)
    for y in range(height):
        row = data[0][y * stride:y * stride + 4 * width]
        out = 3 * width * y
        body[out:out + 3 * width:3] = row[r::4]
        body[out + 1:out + 3 * width:3] = row[g::4]
        body[out + 2:out + 3 * width:3] = row[b::4]
    sys.stdout.buffer.write(b"P6 %d %d 255\n" % (width, height) + bytes(body))


if __name__ == "__main__":
    main()
