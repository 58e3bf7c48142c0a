"""Faults around the Wayland platform, met as a user meets them, with a headless Weston as the
desktop: a Wayland-only session whose Qt lacks its Wayland plugin (Debian's qt6-wayland not
installed, here hidden in a mount namespace of the program's own) ends with one line naming the
missing package and status 1, not Qt's abort; with an X display too the program opens its window
on X, and says nothing. WAYLAND_DISPLAY set with XDG_RUNTIME_DIR unset gives one line naming
XDG_RUNTIME_DIR. A compositor killed under the running program makes it say once that the Wayland
connection broke, and end."""
import os
import shutil
import subprocess
import tempfile
import time

from harness import Xvfb, wait_for
from lumaris_program import PROGRAM, TITLE, fail, visible
from weston import Weston

PLATFORMS = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms"
# A guard against a program that hangs instead of exiting, not a measured time.
HANG_GUARD_S = 20
BROKE = "The Wayland connection broke. Did the Wayland compositor die?"


def without_wayland_plugin(argv, copy):
    """argv run with Qt's platform folder replaced by `copy`, filled here without Qt's Wayland
    plugins, in a mount namespace of its own; None where the system refuses one (a container
    without the right to mount)."""
    if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
        return None
    for name in os.listdir(PLATFORMS):
        if "wayland" not in name:
            shutil.copy(os.path.join(PLATFORMS, name), copy)
    return ["unshare", "-m", "sh", "-c", f'mount --bind "$0" {PLATFORMS} && exec "$@"', copy,
            *argv]


def run(argv, env):
    try:
        return subprocess.run(argv, env=env, cwd="/", capture_output=True, text=True,
                              timeout=HANG_GUARD_S)
    except subprocess.TimeoutExpired:
        fail(f"{argv[-1]} did not exit")


def expect_one_line(case, result, names):
    lines = result.stderr.splitlines()
    if result.returncode != 1:
        fail(f"{case}: exit status {result.returncode}, not 1; stderr: {result.stderr!r}")
    if len(lines) != 1 or not all(n in lines[0] for n in names):
        fail(f"{case}: expected one line naming {names}, got {lines!r}")
    print(f"ok: {case}: exit 1 with {lines[0]!r}")


def wayland_session(weston):
    env = dict(weston.env)
    env.pop("QT_QPA_PLATFORM")  # the desktop's own session asks for no platform
    env["XDG_SESSION_TYPE"] = "wayland"
    return env


def check_missing_plugin(weston):
    with tempfile.TemporaryDirectory(prefix="lumaris-platforms-") as copy:
        argv = without_wayland_plugin([os.path.abspath(PROGRAM)], copy)
        if argv is None:
            print("not run: the system gives no mount namespace to hide Qt's Wayland plugin in")
            return
        check_without_plugin(weston, argv)


def check_without_plugin(weston, argv):
    expect_one_line("a Wayland-only session without Qt's Wayland plugin",
                    run(argv, wayland_session(weston)), ("Wayland platform plugin", "qt6-wayland"))
    with Xvfb() as xvfb:
        env = dict(wayland_session(weston), DISPLAY=xvfb.display)
        with open(os.devnull, "w") as nothing:
            proc = subprocess.Popen(argv, env=env, cwd="/", stdout=nothing,
                                    stderr=subprocess.PIPE, text=True)
        try:
            wait_for(lambda: proc.poll() is not None or visible(xvfb, TITLE), 20, "the window")
        except TimeoutError:
            proc.kill()
            fail("with DISPLAY too and no Wayland plugin, no window opened on X")
        if proc.poll() is not None:
            fail(f"with DISPLAY too and no Wayland plugin, the program ended with "
                 f"{proc.returncode}: {proc.stderr.read()!r}")
        proc.terminate()
        _, said = proc.communicate(HANG_GUARD_S)
        if said:
            fail(f"with DISPLAY too and no Wayland plugin, the program said {said!r}")
        print("ok: with DISPLAY too and no Wayland plugin the window opens on X, quietly")


def check_unset_runtime_folder(weston):
    env = wayland_session(weston)
    env.pop("XDG_RUNTIME_DIR")
    expect_one_line("WAYLAND_DISPLAY set, XDG_RUNTIME_DIR unset", run([PROGRAM], env),
                    ("XDG_RUNTIME_DIR", "is not set", weston.socket))


def check_killed_compositor():
    with Weston() as weston:
        proc = subprocess.Popen([PROGRAM], env=weston.env, cwd="/", stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        # The window is up once the compositor has the program's surface; a second is plenty for
        # Weston, and the fault is the same while it starts.
        time.sleep(1.5)
        weston.proc.kill()
        try:
            _, said = proc.communicate(timeout=HANG_GUARD_S)
        except subprocess.TimeoutExpired:
            proc.kill()
            fail("the program did not end after its compositor was killed")
    if said.count(BROKE) != 1 or proc.returncode == 0:
        fail(f"after the compositor was killed: status {proc.returncode}, said {said!r}, not "
             f"once {BROKE!r}")
    print(f"ok: after the compositor was killed the program said once {BROKE!r}, "
          f"status {proc.returncode}")


def main():
    with Weston() as weston:
        check_missing_plugin(weston)
        check_unset_runtime_folder(weston)
    check_killed_compositor()


if __name__ == "__main__":
    main()
