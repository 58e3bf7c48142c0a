"""The icon a window hands the window manager (_NET_WM_ICON, read with xprop), checked against
the icon files the build made: each size the executable carries, pixel for pixel."""
import os
import re
import subprocess

# The application ID, which names the icon files.
APP_ID = "org.lumaris.Lumaris"


def window_icons(xvfb, window):
    """{(width, height): [0xAARRGGBB, ...]} of every icon in the window's _NET_WM_ICON."""
    out = subprocess.run(["xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"],
                         env=xvfb.env, capture_output=True, text=True, check=True).stdout
    match = re.match(r"_NET_WM_ICON\s*=\s*(.*)", out, re.S)
    if not match:
        return {}
    values = [int(v) for v in match.group(1).replace("\n", "").split(",")]
    icons, pos = {}, 0
    while pos + 2 <= len(values):
        width, height = values[pos], values[pos + 1]
        icons[(width, height)] = values[pos + 2:pos + 2 + width * height]
        pos += 2 + width * height
    return icons


def png_argb(path):
    """The pixels of a PNG file as 0xAARRGGBB, decoded by ImageMagick; a fully transparent pixel
    is 0, as Qt hands it on whatever colour the file gives it."""
    data = subprocess.run(["convert", f"png:{path}", "-depth", "8", "rgba:-"],
                          capture_output=True, check=True).stdout
    return [(data[i + 3] << 24) | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]
            if data[i + 3] else 0 for i in range(0, len(data), 4)]


def same_pixel(a, e):
    """Qt keeps icons premultiplied, so a partly transparent colour comes back rounded: equal
    alpha, and each channel within one step once multiplied by it."""
    alpha = a >> 24
    if alpha != e >> 24:
        return False
    return all(abs(((a >> s) & 255) * alpha // 255 - ((e >> s) & 255) * alpha // 255) <= 1
               for s in (0, 8, 16))


def icon_difference(xvfb, window, icon_theme):
    """None when the window's icon holds every size of the build's hicolor icon exactly, else
    what differs."""
    shown = window_icons(xvfb, window)
    if not shown:
        return "the window has no _NET_WM_ICON"
    sizes = sorted(os.listdir(os.path.join(icon_theme, "hicolor")))
    for size in sizes:
        width, height = map(int, size.split("x"))
        if (width, height) not in shown:
            return f"no {size} icon among {sorted(shown)}"
        expected = png_argb(os.path.join(icon_theme, "hicolor", size, "apps", f"{APP_ID}.png"))
        for i, (a, e) in enumerate(zip(shown[(width, height)], expected)):
            if not same_pixel(a, e):
                return (f"{size} icon, pixel ({i % width}, {i // width}): "
                        f"expected {e:#010x}, got {a:#010x}")
    return None
