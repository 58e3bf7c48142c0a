"""The names a window manager reads off the real program's window, read back with xprop as a
window manager would. Its title, "Lumaris2: Überblendungen", stands in both title properties in
every locale: the UTF-8 one (_NET_WM_NAME) and the legacy one (WM_NAME, Latin-1 text), which a C
locale must not turn into the UTF-8 bytes read as Latin-1."""
import subprocess

from harness import App
from lumaris_program import PROGRAM, TITLE, close_and_wait, fail, screen_for

FORM_TITLE = "Lumaris2: Überblendungen"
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


def main():
    with screen_for(320, 300) as xvfb:
        for locale in LOCALES:
            check_titles(xvfb, locale)


if __name__ == "__main__":
    main()
