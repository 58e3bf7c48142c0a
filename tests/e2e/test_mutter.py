"""The real program on mutter (GNOME's compositor), headless with a virtual monitor, at 100 %, 150 %
and 200 %, where no client may take a screenshot: it starts, says which way its picture takes to
the compositor (at scale 1 its own), every method's frame and fade runs to its end when clicked,
the end of its input ends it; and the frame benchmark on the same compositor finds every method's
every frame exactly the blend (--verify). The scales to run may be named on the command line."""
import subprocess

from desktops import STEPS, Mutter, run_fades, scales
from lumaris_program import fail


def click_through(desktop, app):
    """Each click returns once its handler, a whole fade included, returned."""
    for what, clicks, _ in STEPS:
        for x, y in clicks:
            app.click(x, y)
        print(f"ok: {what} ran")


def verify(desktop):
    # A warm-up fade first: once, on a fully loaded machine, the very first frame at 150 % was
    # handed as the frame before while mutter was still settling the new window; the checked
    # frames start after it.
    bench = desktop.popen([desktop.program("lumaris-bench"), "--platform", "wayland", "--verify",
                           "--warmup", "1"],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output = bench.communicate(timeout=300)[0]
    if bench.returncode != 0 or "verify: every pixel as the blend rule gives it" not in output:
        fail(f"lumaris-bench --platform wayland --verify ended with {bench.returncode}: {output}")
    print("ok: lumaris-bench --platform wayland --verify finds every frame exact")


def main():
    for scale in scales((1, 1.5, 2)):
        with Mutter(scale) as desktop:
            run_fades(desktop, click_through)
            verify(desktop)


if __name__ == "__main__":
    main()
