"""A window that another X client reparents and gives back moved: the client puts the program's
window into a window of its own that reaches past the screen's left edge, moves it there, and gives
it back to the root window elsewhere, as a window manager that comes and goes may do. Every method
then shows the whole picture where the window now is, on both X paths (shared memory, and image
requests on a server without MIT-SHM): the repaint that follows and the next frame."""
from harness import blend_rgb, reparent_away_and_back, wait_for_region
from lumaris_program import (DDRAW_ENTRY, DIBITS_ENTRY, PICTURE_TOP, SCROLL_TRACK_RIGHT, fail,
                             pictures, screen_for, start)

# Inside the other client's window the program's window lies 49 columns left of the screen.
AWAY, INSIDE, BACK = (-79, 100), (30, 20), (400, 150)


def expect(app, pic1, pic2, level, what):
    diff = wait_for_region(app, 0, PICTURE_TOP, blend_rgb(pic1, pic2, level), timeout=20)
    if diff:
        fail(f"{what}: level {level}: {diff}")
    print(f"ok: {what} shows level {level}")


def run(without):
    width, height, pic1, pic2 = pictures()
    server = "without MIT-SHM" if without else "with MIT-SHM"
    with screen_for(width, height, 24, without) as xvfb:
        with start(xvfb) as app:
            # "DDraw" shows picture 1 until its first frame, whatever the level.
            for name, entry, level in (("DIBits", DIBITS_ENTRY, 26), ("DDraw", DDRAW_ENTRY, 52)):
                app.click(*entry)
                expect(app, pic1, pic2, 0, f"{server}, {name} selected")
                reparent_away_and_back(xvfb.display, int(app.window), AWAY, INSIDE, BACK)
                expect(app, pic1, pic2, 0, f"{server}, {name} given back moved")
                app.click(*SCROLL_TRACK_RIGHT)
                expect(app, pic1, pic2, level, f"{server}, {name} frame after the move")
            if app.proc.poll() is not None:
                fail(f"{server}: the program ended early: {app.output()}")


if __name__ == "__main__":
    run(())
    run(("MIT-SHM",))
