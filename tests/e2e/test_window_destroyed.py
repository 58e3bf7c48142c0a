"""The real program's window destroyed by another X client (`xdotool windowclose`, an X
DestroyWindow), idle and in the middle of a fade: a close request as the close box gives. The
program ends on its own as a close ends it, with status 0 (after the fade has run to its end),
and without a memory error on the way out.
"""
from lumaris_program import FADE_PICTURE_SIZE, end_outside, fail, program_with_solid_pictures


def check_case(program, when):
    status, errors, output = end_outside(
        program, when, lambda xvfb, app: app.xdotool("windowclose", app.window))
    if status != 0 or errors:
        fail(f"window destroyed {when}: status {status}, {errors or 'no report'}:\n{output}")
    print(f"ok: window destroyed {when}: the program ended with status 0")


def main():
    with program_with_solid_pictures(*FADE_PICTURE_SIZE) as program:
        for when in ("while idle", "during a fade"):
            check_case(program, when)


if __name__ == "__main__":
    main()
