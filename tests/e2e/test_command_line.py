"""The real program's command line. --help and --version print on standard output and exit with
status 0, also without a display; an unknown option or an argument says so on standard error and
exits with status 2, before any display is looked for. Qt's own options keep working: -style
opens the window in that style, -platform offscreen starts without a window (its box's line on
standard error is the sign), -display is tested with the missing displays."""
import os
import re
import shutil
import subprocess
import tempfile

from harness import App, Xvfb, stop_process, wait_for
from lumaris_program import PICTURE1, PROGRAM, TITLE, close_and_wait, fail, program_copy

# A guard against a program that hangs instead of exiting, not a measured time.
HANG_GUARD_S = 20


def without_display():
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}


# (arguments, status, what standard output begins with, what standard error holds)
CASES = [
    (["--help"], 0, "Usage: lumaris [OPTION]...\n", None),
    (["-h"], 0, "Usage: lumaris [OPTION]...\n", None),
    (["--version"], 0, "lumaris ", None),
    (["--bogus"], 2, None, "lumaris: unknown option '--bogus'\n"),
    (["-display", ":1", "-x"], 2, None, "lumaris: unknown option '-x'\n"),
    (["picture.jpg"], 2, None, "lumaris: unexpected argument 'picture.jpg'\n"),
    (["--pictures"], 2, None, "lumaris: option '--pictures' needs a value\n"),
    (["--pictures=/no such folder"], 2, None,
     "lumaris: --pictures '/no such folder': no such folder\n"),
    (["--pictures", "/etc/hostname"], 2, None, "lumaris: --pictures '/etc/hostname': not a folder\n"),
]


def check_case(args, status, out, err):
    try:
        result = subprocess.run([PROGRAM, *args], env=without_display(), cwd="/",
                                capture_output=True, text=True, timeout=HANG_GUARD_S)
    except subprocess.TimeoutExpired:
        fail(f"{args}: the program did not exit")
    case = " ".join(args)
    if result.returncode != status:
        fail(f"{case}: status {result.returncode}, not {status}; stderr {result.stderr!r}")
    if out is not None and (not result.stdout.startswith(out) or result.stderr):
        fail(f"{case}: expected {out!r} on standard output alone, got {result.stdout!r} and "
             f"{result.stderr!r}")
    if args == ["--version"] and not re.fullmatch(r"lumaris \d+\.\d+\.\d+\n", result.stdout):
        fail(f"--version: expected the name and a version on one line, got {result.stdout!r}")
    if err is not None and (not result.stderr.startswith(err) or "--help" not in result.stderr
                            or result.stdout):
        fail(f"{case}: expected {err!r} and a hint at --help on standard error, got "
             f"{result.stderr!r} and {result.stdout!r}")
    print(f"ok: {case}: status {status}")


def check_style_option():
    with Xvfb() as xvfb:
        with App(xvfb, [PROGRAM, "-style", "fusion"], TITLE, cwd="/") as app:
            close_and_wait(app)
    print("ok: -style fusion opens the window")


def check_platform_option():
    with program_copy() as program:
        shutil.copy(PICTURE1, os.path.dirname(program))
        with tempfile.TemporaryFile() as log:
            proc = subprocess.Popen([program, "-platform", "offscreen"], env=without_display(),
                                    cwd="/", stdout=log, stderr=subprocess.STDOUT)
            try:
                def box_line():
                    log.seek(0)
                    return b"Lumaris: Cannot open file" in log.read() or proc.poll() is not None
                wait_for(box_line, HANG_GUARD_S, "the missing picture's line")
                if proc.poll() is not None:
                    fail(f"-platform offscreen: ended with {proc.returncode}")
            finally:
                stop_process(proc)
    print("ok: -platform offscreen starts without a display")


def main():
    for args, status, out, err in CASES:
        check_case(args, status, out, err)
    check_style_option()
    check_platform_option()


if __name__ == "__main__":
    main()
