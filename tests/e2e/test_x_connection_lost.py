"""The real program loses its X connection, idle and in the middle of a fade, in both ways a person
can make that happen: the X server dies, or `xdotool windowkill` cuts the client off. Each time
the program must end on its own with a non-zero status (Qt's own end, status 1), and without a
crash or a memory error on the way out.

Run with the sanitizer build's program as well (scripts/test.sh does), any heap misuse during the
end shows as an AddressSanitizer report here.
"""
import os
import shutil
import subprocess
import tempfile

from harness import App, Xvfb, wait_for
from test_start import BIN, PICTURE_TOP, TITLE, fail

# Large pictures make a fade last long enough to cut the connection in its middle: black fading
# into white, so the grey of one pixel tells how far the fade has come. The screen holds the whole
# window, so that screenshots of it can be taken.
WIDTH, HEIGHT = 2400, 1000
BUTTON_UP = (16 + 37, 16 + 12)  # bPic1ToPic2
MEMORY_ERRORS = ("double free", "free():", "corrupted", "AddressSanitizer", "LeakSanitizer",
                 "runtime error:", "Segmentation fault", "Aborted")
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lsan.supp")


def write_solid_jpeg(path, grey, width=WIDTH, height=HEIGHT):
    ppm = b"P6 %d %d 255\n" % (width, height) + bytes([grey]) * (width * height * 3)
    with open(path, "wb") as f:
        subprocess.run(["cjpeg", "-quality", "100"], input=ppm, stdout=f, check=True)


def program_folder(folder):
    program = os.path.join(folder, "lumaris")
    shutil.copy(os.path.join(BIN, "lumaris"), program)
    write_solid_jpeg(os.path.join(folder, "Velkora1.jpg"), 0)
    write_solid_jpeg(os.path.join(folder, "k&t.jpg"), 255)
    return program


def sanitizer_environment(xvfb):
    """Leak checks on; strict string checks off, since they report a read inside libxkbcommon
    while Qt connects to the X server, long before the program runs."""
    env = dict(xvfb.env, ASAN_OPTIONS="detect_leaks=1:abort_on_error=1",
               LSAN_OPTIONS=f"suppressions={SUPPRESSIONS}:print_suppressions=0")
    return env


def grey_shown(app):
    return app.screenshot().rows[PICTURE_TOP][0] & 0xFF


def start_fade(app):
    app.click(*BUTTON_UP)
    try:
        wait_for(lambda: 0 < grey_shown(app) < 255, 30, "fade")
    except TimeoutError:
        fail("the fade did not start after a click on bPic1ToPic2")


def cut_connection(xvfb, app, how):
    if how == "the X server dies":
        xvfb.proc.kill()
        xvfb.proc.wait()
    else:
        app.xdotool("windowkill", app.window)


def end_outside(program, when, end):
    """Starts the program on a screen of its own, starts a fade when asked, then lets end(xvfb,
    app) cut it off from outside; returns the program's status (None when it did not end), the
    memory errors reported and its output."""
    with Xvfb(depth=24, height=HEIGHT + 400) as xvfb:
        xvfb.env = sanitizer_environment(xvfb)
        with App(xvfb, [program], TITLE, cwd="/", timeout=60) as app:
            wait_for(lambda: grey_shown(app) == 0, 30, "picture 1 shown")
            if when == "during a fade":
                start_fade(app)
            end(xvfb, app)
            try:
                status = app.proc.wait(120)
            except subprocess.TimeoutExpired:
                status = None
            output = app.output()
            return status, [e for e in MEMORY_ERRORS if e in output], output


def check_case(program, how, when):
    status, errors, output = end_outside(program, when,
                                         lambda xvfb, app: cut_connection(xvfb, app, how))
    if status is None or status <= 0 or errors:
        fail(f"{how} {when}: status {status}, {errors or 'no report'}:\n{output}")
    print(f"ok: {how} {when}: status {status}, no memory error")


def main():
    with tempfile.TemporaryDirectory() as folder:
        program = program_folder(folder)
        for how in ("the X server dies", "windowkill"):
            for when in ("while idle", "during a fade"):
                check_case(program, how, when)


if __name__ == "__main__":
    main()
