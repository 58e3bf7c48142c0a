"""The real program on Qt's Wayland platform, in a headless Weston with the pixman renderer, as a
Wayland desktop runs it, at scale 1 and on a HiDPI output at scale 2: the picture below the
controls shows exactly the blend, opaque, at the start and after a frame or a fade of each method,
clicked with Qt's own test input; the controls' background is the window colour, opaque too. Each
picture is compared pixel by pixel with the blend computed here from the decoded pictures, at scale
2 each pixel a 2x2 block, over a desktop of a saturated colour that a see-through window would let
through. Asked to, the program says once that its picture took its own way to the compositor, and
it ends when its input does. lumaris-bench --verify finds what the compositor was handed exact."""
import os
import subprocess
import tempfile

from harness import blend_rgb, wait_for
from lumaris_program import (BIN, BUTTON_UP, DDRAW_ENTRY, DIBITS_ENTRY, PICTURE_TOP, PIXEL_ENTRY,
                             SCREEN_PATHS, SCROLL_TRACK_LEFT, expect_screen_path, fail, pictures)
from weston import Weston, WaylandApp, find_rows, upscaled

BUTTON_FACE = 0xF0F0F0


# The desktop behind the window at each scale.
DESKTOPS = {1: 0xFF0000, 2: 0x0000FF}


def saved(shot, what):
    name = what.replace(" ", "-").replace(",", "")
    path = os.path.join(tempfile.gettempdir(), f"lumaris-e2e-wayland-{name}.ppm")
    shot.write_ppm(path)
    return path


def locate_start(weston, start_rows, scale):
    """The client area's origin on the output, found where picture 1 shows at the start."""
    found = [None]

    def probe():
        found[0] = find_rows(weston.screenshot(), start_rows)
        return found[0]

    try:
        wait_for(probe, 30, "picture 1")
    except TimeoutError:
        fail(f"the start at scale {scale}: picture 1 does not show opaque anywhere "
             f"(screenshot in {saved(weston.screenshot(), f'start-{scale}')})")
    x, y = found[0]
    return x, y - PICTURE_TOP * scale


def expect(weston, origin, rows, level, what, scale):
    x, y = origin[0], origin[1] + PICTURE_TOP * scale
    last = [None]

    def probe():
        shot = weston.screenshot()
        last[0] = shot
        return [r[x:x + len(rows[0])] for r in shot.rows[y:y + len(rows)]] == rows

    try:
        wait_for(probe, 30, what)
    except TimeoutError:
        fail(f"{what}: level {level} does not show (screenshot in {saved(last[0], what)})")
    print(f"ok: {what} shows level {level}")


def expect_opaque_controls(weston, origin, scale):
    # Left of the scroll bar, below the buttons: the erased window colour, every pixel of it.
    shot = weston.screenshot()
    x, y = origin[0] + 100 * scale, origin[1] + 92 * scale
    block = {shot.rows[y + dy][x + dx] for dy in range(scale) for dx in range(scale)}
    if block != {BUTTON_FACE}:
        fail(f"the controls' background at (100, 92) is {sorted(block)}, not the window "
             f"colour (screenshot in {saved(shot, f'controls-{scale}')})")
    print("ok: the controls' background is the window colour")


def run_at_scale(scale, width, height, pic1, pic2):
    program = os.path.join(BIN, "lumaris-test-input")
    print(f"-- scale {scale}, on a desktop of {DESKTOPS[scale]:#08x}")
    # Room for the window wherever Weston places it; a scaled output no larger, since every
    # screenshot is decoded whole.
    room = (max(1024, 2 * width + 200), max(768, 2 * height + 300)) if scale == 1 else \
        (width + 300, height + 400)
    with Weston(width=scale * room[0], height=scale * room[1], scale=scale,
                desktop=DESKTOPS[scale]) as weston:
        with WaylandApp(weston, program, {"QT_LOGGING_RULES": "lumaris.screen.info=true"}) as app:
            origin = locate_start(weston, upscaled(blend_rgb(pic1, pic2, 0), scale), scale)
            print(f"ok: the start shows picture 1 at {origin[0]}, "
                  f"{origin[1] + PICTURE_TOP * scale}")
            expect_opaque_controls(weston, origin, scale)
            steps = [
                ("DIBits, bPic1ToPic2", [DIBITS_ENTRY, BUTTON_UP], 128),
                ("Pixel, a click into the track", [PIXEL_ENTRY, SCROLL_TRACK_LEFT], 102),
                ("DDraw selected", [DDRAW_ENTRY], 0),
                ("DDraw, a click into the track", [SCROLL_TRACK_LEFT], 76),
                ("DDraw, bPic1ToPic2", [BUTTON_UP], 128),
            ]
            for what, clicks, level in steps:
                for x, y in clicks:
                    app.click(x, y)
                expect(weston, origin, upscaled(blend_rgb(pic1, pic2, level), scale), level,
                       f"{what} at scale {scale}", scale)
            if app.proc.poll() is not None:
                fail(f"the program ended early with {app.proc.returncode}")
            app.stop()
            if app.proc.returncode != 0:
                fail(f"the program ended with {app.proc.returncode} at the end of its input")
            forced = expect_screen_path(app.output(), SCREEN_PATHS["wayland"],
                                        {"wayland", "backing-store"})
            print(f"ok: the picture took {SCREEN_PATHS[forced or 'wayland']}")
        expect_bench_verifies(weston, scale)


def expect_bench_verifies(weston, scale):
    """lumaris-bench --verify checks what the compositor was handed, each frame of each method."""
    bench = os.path.join(BIN, "lumaris-bench")
    if not os.path.exists(bench):
        print("not run: this build has no frame benchmark (a sanitizer build)")
        return
    result = subprocess.run([bench, "--platform", "wayland",
                             "--verify", "--frames", "8"], env=weston.env, cwd="/",
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0 or "verify: every pixel as the blend rule gives it" not in \
            result.stdout or "not checked" in result.stdout:
        fail(f"lumaris-bench --verify at scale {scale}: status {result.returncode}, "
             f"{result.stdout!r} {result.stderr!r}")
    print(f"ok: lumaris-bench --verify at scale {scale} finds the compositor handed every frame "
          f"exactly, opaque")


def main():
    width, height, pic1, pic2 = pictures()
    for scale in DESKTOPS:
        run_at_scale(scale, width, height, pic1, pic2)


if __name__ == "__main__":
    main()
