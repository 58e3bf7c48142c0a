"""The names a window manager reads off the real program's window, read back with xprop as a
window manager would. Its title, "Lumaris2: Überblendungen", stands in both title properties in
every locale: the UTF-8 one (_NET_WM_NAME) and the legacy one (WM_NAME, Latin-1 text), which a C
locale must not turn into the UTF-8 bytes read as Latin-1. And the window names the desktop entry
that launches it, as docks tie a window to its launcher: the class of WM_CLASS is the entry's
StartupWMClass, and _GTK_APPLICATION_ID (GNOME) and _KDE_NET_WM_DESKTOP_FILE (KDE) hold its
desktop ID, the entry's file name without ".desktop". The window cannot be resized, and it tells
the window manager so: its minimum and maximum size hints are equal to its size, so no maximise
is offered."""
import configparser
import os
import subprocess

from harness import App
from lumaris_program import PROGRAM, TITLE, close_and_wait, fail, screen_for

FORM_TITLE = "Lumaris2: Überblendungen"
DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                             "org.lumaris.Lumaris.desktop")
LOCALES = ("C", "POSIX", "C.UTF-8")


def properties(xvfb, window, *names):
    """Each property as xprop prints it, in a UTF-8 locale so that it prints the text itself."""
    env = dict(xvfb.env, LC_ALL="C.UTF-8")
    out = subprocess.run(["xprop", "-id", str(window), *names], env=env, capture_output=True,
                         text=True, check=True).stdout
    return {line.split("(", 1)[0].split(":", 1)[0]: line for line in out.splitlines()}


def check_titles(xvfb, locale):
    env = dict(xvfb.env, LC_ALL=locale)
    with App(xvfb, [PROGRAM], TITLE, cwd="/", env=env) as app:
        found = properties(xvfb, app.window, "WM_NAME", "_NET_WM_NAME")
        expected = {"WM_NAME": f'WM_NAME(STRING) = "{FORM_TITLE}"',
                    "_NET_WM_NAME": f'_NET_WM_NAME(UTF8_STRING) = "{FORM_TITLE}"'}
        for name, line in expected.items():
            if found.get(name) != line:
                fail(f"LC_ALL={locale}: expected {line!r}, got {found.get(name)!r}")
        close_and_wait(app)
    print(f"ok: LC_ALL={locale}: both titles read {FORM_TITLE!r}")


def check_desktop_names(xvfb):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(DESKTOP_ENTRY, encoding="utf-8")
    startup_class = entry["Desktop Entry"].get("StartupWMClass")
    if not startup_class:
        fail(f"{DESKTOP_ENTRY}: no StartupWMClass")
    desktop_id = os.path.basename(DESKTOP_ENTRY)[:-len(".desktop")]
    with App(xvfb, [PROGRAM], TITLE, cwd="/") as app:
        found = properties(xvfb, app.window, "WM_CLASS", "_GTK_APPLICATION_ID",
                           "_KDE_NET_WM_DESKTOP_FILE")
        wm_class = found.get("WM_CLASS", "")
        if not wm_class.endswith(f', "{startup_class}"'):
            fail(f"WM_CLASS {wm_class!r} has not the entry's class {startup_class!r}")
        for name in ("_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"):
            line = f'{name}(UTF8_STRING) = "{desktop_id}"'
            if found.get(name) != line:
                fail(f"expected {line!r}, got {found.get(name)!r}")
        close_and_wait(app)
    print(f"ok: WM_CLASS ends in {startup_class!r}, the desktop hints name {desktop_id!r}")


def size_hint(hints, which):
    """The (width, height) of xprop's "program specified <which> size: W by H" line, or None."""
    for line in hints.splitlines():
        if f"program specified {which} size:" in line:
            width, height = line.split(":", 1)[1].split(" by ")
            return int(width), int(height)
    return None


def check_size_hints(xvfb):
    with App(xvfb, [PROGRAM], TITLE, cwd="/") as app:
        shot = app.screenshot()
        size = (shot.width, shot.height)
        hints = subprocess.run(["xprop", "-id", str(app.window), "WM_NORMAL_HINTS"], env=xvfb.env,
                               capture_output=True, text=True, check=True).stdout
        found = {which: size_hint(hints, which) for which in ("minimum", "maximum")}
        if found != {"minimum": size, "maximum": size}:
            fail(f"size hints {found} for a window of {size}: {hints!r}")
        close_and_wait(app)
    print(f"ok: minimum and maximum size hints both {size[0]}x{size[1]}, the window's size")


def main():
    with screen_for(320, 300) as xvfb:
        for locale in LOCALES:
            check_titles(xvfb, locale)
        check_desktop_names(xvfb)
        check_size_hints(xvfb)


if __name__ == "__main__":
    main()
