"""The real program under a tight limit on its address space (`ulimit -v`), at the limits where
growing the heap at the start would leave Qt no room for its threads' stacks: the window must open
(or the program end with a message and a non-zero status), never hang with "QThread::start: Thread
creation error"."""
import subprocess
import tempfile

from harness import stop_process, wait_for
from lumaris_program import PROGRAM, TITLE, fail, screen_for, visible

# KiB, as ulimit -v takes them: from just above where the heap's growth at the start first fits
# under the limit to where it leaves room again.
LIMITS_KIB = (350000, 355000, 360000)
# A guard against a start that hangs, not a measured time.
HANG_GUARD_S = 30


def check_limit(xvfb, limit):
    with tempfile.TemporaryFile() as log:
        proc = subprocess.Popen(["bash", "-c", f'ulimit -v {limit} && exec "$0"', PROGRAM],
                                env=xvfb.env, cwd="/", stdout=log, stderr=subprocess.STDOUT)
        try:
            outcome = wait_for(lambda: proc.poll() is not None or visible(xvfb, TITLE),
                               HANG_GUARD_S, "window or end")
        except TimeoutError:
            outcome = None
        finally:
            stop_process(proc)
        log.seek(0)
        output = log.read().decode(errors="replace")
    if outcome is None:
        fail(f"ulimit -v {limit}: the start hangs: {output!r}")
    if outcome is True and (proc.returncode <= 0 or not output.strip()):
        fail(f"ulimit -v {limit}: ended with {proc.returncode} and output {output!r}")
    print(f"ok: ulimit -v {limit}: " +
          ("the window opened" if outcome is not True else f"ended with {proc.returncode}"))


def main():
    with screen_for(320, 300) as xvfb:
        for limit in LIMITS_KIB:
            check_limit(xvfb, limit)


if __name__ == "__main__":
    main()
