"""The program started without a display it can open its window on, and with Qt options of its
own command line. With no Qt platform asked for and neither an X nor a Wayland display answering,
it prints one line on standard error, naming what is missing and that DISPLAY selects a display,
and exits with status 1 at once, instead of running on Qt's offscreen platform unseen. Qt's
-display option reaches Qt: with DISPLAY unset, the window opens on the display it names. A DISPLAY
naming a screen that its server lacks (":N.1" on a one-screen server) is refused the same way,
where Qt itself would abort."""
import os
import subprocess
import tempfile

from harness import App, Xvfb
from lumaris_program import PROGRAM, TITLE, fail

# A guard against a program that hangs instead of exiting, not a measured time.
HANG_GUARD_S = 20


def unanswered_display():
    """A display number no X server listens on."""
    number = 4321
    while os.path.exists(f"/tmp/.X11-unix/X{number}"):
        number += 1
    return f":{number}"


def without_display(**changes):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(changes)
    return env


# (case, environment) pairs; none asks for a Qt platform.
CASES = [
    ("no DISPLAY and no WAYLAND_DISPLAY", without_display()),
    ("a DISPLAY that does not answer", without_display(DISPLAY=unanswered_display())),
    ("an empty DISPLAY", without_display(DISPLAY="")),
    ("a WAYLAND_DISPLAY that does not answer",
     without_display(WAYLAND_DISPLAY="lumaris-no-such-wayland",
                     XDG_RUNTIME_DIR=tempfile.gettempdir())),
]


def check_refusal(case, env, names=("no X display",)):
    try:
        result = subprocess.run([PROGRAM], env=env, cwd="/", capture_output=True, text=True,
                                timeout=HANG_GUARD_S)
    except subprocess.TimeoutExpired:
        fail(f"{case}: the program did not exit")
    lines = result.stderr.splitlines()
    if result.returncode != 1:
        fail(f"{case}: exit status {result.returncode}, not 1; stderr: {result.stderr!r}")
    if len(lines) != 1 or not all(n in lines[0] for n in (*names, "set DISPLAY")):
        fail(f"{case}: expected one line naming the missing display and DISPLAY, got {lines!r}")
    if result.stdout:
        fail(f"{case}: unexpected output {result.stdout!r}")
    print(f"ok: {case}: exit 1 with {lines[0]!r}")


def check_display_option():
    with Xvfb() as xvfb:
        with App(xvfb, [PROGRAM, "-display", xvfb.display], TITLE, cwd="/",
                 env=without_display()):
            print(f"ok: -display {xvfb.display} opens the window there with DISPLAY unset")
        missing_screen = f"{xvfb.display}.1"
        check_refusal("a DISPLAY naming a screen the server lacks",
                      without_display(DISPLAY=missing_screen),
                      (f"the X display at {missing_screen} has no screen 1",))


def main():
    for case, env in CASES:
        check_refusal(case, env)
    check_display_option()


if __name__ == "__main__":
    main()
