"""The real program as the end-to-end tests and the demo drive it, on top of the harness: where the
build keeps it and its pictures, the client positions of the form's controls from its design, and
the steps every test takes (start it, wait for a blend, answer a box, close it).
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from harness import App, Xvfb, blend_rgb, decode_jpeg, truncated_565, wait_for, wait_for_region

BIN = os.environ.get("LUMARIS_BIN", "")
ICON_THEME = os.path.join(os.path.dirname(os.path.abspath(BIN)), "icons")
PROGRAM = os.path.join(BIN, "lumaris")
PICTURE1 = os.path.join(BIN, "Velkora1.jpg")
PICTURE2 = os.path.join(BIN, "k&t.jpg")
TITLE = "^Lumaris2"
BOX_TITLE = "^Lumaris$"
LEFT, TOP = 180, 91  # where the form's design places the window
PICTURE_TOP = 100

# Client positions inside the controls, from the form's design.
BUTTON_UP = (16 + 37, 16 + 12)  # bPic1ToPic2
BUTTON_DOWN = (16 + 37, 56 + 12)  # bPic2ToPic1
SCROLL_BAR = (128, 64, 177, 16)  # left, top, width, height
FRAME_TIME_LABEL = (232, 48, 54, 13)  # lFrameTime: left, top, width, height
SCROLL_TRACK_RIGHT = (128 + 177 - 28, 64 + 8)  # in the track, left of the right arrow
SCROLL_TRACK_LEFT = (128 + 28, 64 + 8)  # in the track, right of the left arrow
# rSelect lies at (136, 8), 177 wide, with its entries in 3 columns of (177 - 10) div 3 pixels
# that start 8 pixels inside the group; each position is an entry's indicator.
PIXEL_ENTRY = (136 + 8 + 6, 8 + 21)
DIBITS_ENTRY = (136 + 8 + (177 - 10) // 3 + 6, 8 + 21)
DDRAW_ENTRY = (136 + 8 + 2 * ((177 - 10) // 3) + 6, 8 + 21)


# What the program's log calls each path to the screen that LUMARIS_SCREEN_PATH can force. The
# picture checks run once per forced path; a forced path that cannot run on the server at hand
# gets one warning, and the normal choice follows.
SCREEN_PATHS = {"x11-shm": "X shared memory", "x11-put-image": "X image requests",
                "wayland": "Wayland buffers of the program's own",
                "backing-store": "Qt's backing store"}


def screen_path_taken(normal, can_run):
    """(the lumaris.screen lines the program says, the forced path taken or None): `normal` is the
    path name (as SCREEN_PATHS gives it) of the normal choice with its reason, `can_run` the
    forceable paths that open here."""
    forced = os.environ.get("LUMARIS_SCREEN_PATH", "")
    said = f"lumaris.screen: the picture reaches the screen through {normal}"
    if not forced:
        return [said], None
    if forced in can_run:
        return [f"lumaris.screen: the picture reaches the screen through {SCREEN_PATHS[forced]}: "
                "forced by LUMARIS_SCREEN_PATH"], forced
    return ["lumaris.screen: LUMARIS_SCREEN_PATH", said], None


def expect_screen_path(output, normal, can_run):
    """Fails unless the program's output says its path to the screen once as screen_path_taken
    expects (a warning for a forced path that could not run is matched by its start); returns the
    forced path taken or None."""
    expected, forced = screen_path_taken(normal, can_run)
    said = [line for line in output.splitlines() if line.startswith("lumaris.screen:")]
    matches = len(said) == len(expected) and all(
        line == want or (want.endswith("LUMARIS_SCREEN_PATH") and line.startswith(want))
        for line, want in zip(said, expected))
    if not matches:
        fail(f"the screen path said {said}, not {expected}")
    return forced


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pictures():
    w1, h1, pic1 = decode_jpeg(PICTURE1)
    w2, h2, pic2 = decode_jpeg(PICTURE2)
    if (w1, h1) != (w2, h2):
        fail(f"the two pictures differ in size: {w1}x{h1} and {w2}x{h2}")
    return w1, h1, pic1, pic2


def at_each_depth(run):
    """Runs run(depth, width, height, pic1, pic2) with the build's pictures at depth 24 and 16."""
    width, height, pic1, pic2 = pictures()
    for depth in (24, 16):
        run(depth, width, height, pic1, pic2)


def screen_for(width, height, depth=24, without=()):
    """An Xvfb screen large enough for the whole window at its designed place."""
    return Xvfb(depth=depth, width=max(1024, LEFT + width + 400),
                height=max(768, TOP + height + 300), without=without)


def start(xvfb, program=PROGRAM):
    """The real program, started from a current directory that holds no pictures."""
    return App(xvfb, [program], TITLE, cwd="/")


def expect_blend(app, pic1, pic2, level, what, depth=24, timeout=30):
    """Waits until the client area at (0, 100) shows the blend at `level`, cut at the window's
    right edge; a 16-bit display shows the 24-bit blend truncated to 5-6-5."""
    width = min(len(pic1[0]), app.screenshot().width)
    blend = blend_rgb(pic1, pic2, level)
    expected = [row[:width] for row in (truncated_565(blend) if depth == 16 else blend)]
    diff = wait_for_region(app, 0, PICTURE_TOP, expected, timeout=timeout)
    if diff:
        app.screenshot().write_ppm(os.path.join(tempfile.gettempdir(), "lumaris-e2e-fail.ppm"))
        fail(f"depth {depth}, {what}: level {level}: {diff}")
    print(f"ok: depth {depth}, {what} shows level {level}")


def thumb_centre(app):
    """The client position of the scroll bar thumb's centre, found in a screenshot: along the bar's
    middle row, between the arrow buttons, the classic style draws the groove as a checker of two
    colours, so the thumb's face is the longest run of one colour there."""
    left, top, width, height = SCROLL_BAR
    y = top + height // 2
    inner = list(range(left + height, left + width - height))
    row = app.screenshot().rows[y]
    runs = []  # (length, first x) of each run of one colour
    first = inner[0]
    for x in inner[1:]:
        if row[x] != row[first]:
            runs.append((x - first, first))
            first = x
    runs.append((inner[-1] + 1 - first, first))
    length, first = max(runs)
    if length < 3:
        fail("no scroll bar thumb found")
    return first + length // 2, y


def close_and_wait(app):
    app.close()
    try:
        code = app.proc.wait(20)
    except subprocess.TimeoutExpired:
        fail("closing the window did not end the program")
    if code != 0:
        fail(f"the program ended with {code}: {app.output()}")
    print("ok: closing the window ends the program")


def visible(xvfb, title_regex):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_regex],
                         env=xvfb.env, capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def answer_box(app):
    """Presses Return with the pointer over the box, as a person would, until the main window
    shows; returns the main window once it does."""
    main_window = visible(app.xvfb, TITLE)
    if main_window:
        return main_window
    box = visible(app.xvfb, BOX_TITLE)
    if box:
        subprocess.run(["xdotool", "mousemove", "--window", box, "10", "10"], env=app.xvfb.env)
        subprocess.run(["xdotool", "key", "Return"], env=app.xvfb.env)
    return None


def write_solid_jpeg(path, grey, width, height):
    ppm = b"P6 %d %d 255\n" % (width, height) + bytes([grey]) * (width * height * 3)
    with open(path, "wb") as f:
        subprocess.run(["cjpeg", "-quality", "100"], input=ppm, stdout=f, check=True)


@contextlib.contextmanager
def program_copy():
    """A copy of the program in a folder of its own, with no pictures beside it yet; the program
    reads its pictures from the folder of its executable."""
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "lumaris")
        shutil.copy(PROGRAM, program)
        yield program


@contextlib.contextmanager
def program_with_solid_pictures(width, height, greys=(0, 255)):
    """A copy of the program beside two pictures of one grey each, black and white unless told,
    so that the grey of one pixel tells how far a fade has come."""
    with program_copy() as program:
        folder = os.path.dirname(program)
        write_solid_jpeg(os.path.join(folder, "Velkora1.jpg"), greys[0], width, height)
        write_solid_jpeg(os.path.join(folder, "k&t.jpg"), greys[1], width, height)
        yield program


# Ending the program from outside. Large pictures make a fade last long enough to cut it off in
# its middle; the screen holds the whole window, so that screenshots of it can be taken.
FADE_PICTURE_SIZE = (2400, 1000)
MEMORY_ERRORS = ("double free", "free():", "corrupted", "AddressSanitizer", "LeakSanitizer",
                 "runtime error:", "Segmentation fault", "Aborted")
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lsan.supp")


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


def end_outside(program, when, end):
    """Starts the program (one of program_with_solid_pictures) on a screen of its own, starts a
    fade when asked, then lets end(xvfb, app) cut it off from outside; returns the program's
    status (None when it did not end), the memory errors reported and its output."""
    with Xvfb(depth=24, height=FADE_PICTURE_SIZE[1] + 400) as xvfb:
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
