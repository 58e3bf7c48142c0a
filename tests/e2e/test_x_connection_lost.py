"""The real program loses its X connection, idle and in the middle of a fade, in both ways a person
can make that happen: the X server dies, or `xdotool windowkill` cuts the client off. Each time
the program must end on its own with a non-zero status (Qt's own end, status 1), and without a
crash or a memory error on the way out.

Run with the sanitizer build's program as well (scripts/test.sh does), any heap misuse during the
end shows as an AddressSanitizer report here.
"""
from lumaris_program import FADE_PICTURE_SIZE, end_outside, fail, program_with_solid_pictures


def cut_connection(xvfb, app, how):
    if how == "the X server dies":
        xvfb.proc.kill()
        xvfb.proc.wait()
    else:
        app.xdotool("windowkill", app.window)


def check_case(program, how, when):
    status, errors, output = end_outside(program, when,
                                         lambda xvfb, app: cut_connection(xvfb, app, how))
    if status is None or status <= 0 or errors:
        fail(f"{how} {when}: status {status}, {errors or 'no report'}:\n{output}")
    print(f"ok: {how} {when}: status {status}, no memory error")


def main():
    with program_with_solid_pictures(*FADE_PICTURE_SIZE) as program:
        for how in ("the X server dies", "windowkill"):
            for when in ("while idle", "during a fade"):
                check_case(program, how, when)


if __name__ == "__main__":
    main()
