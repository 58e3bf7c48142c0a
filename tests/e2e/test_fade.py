"""lumaris-fade as a user runs it, from a bin/ folder beside lib/lumaris as the install lays them
out: it refuses a picture the program could not load (a CMYK JPEG, a file that begins as a JPEG
and goes on as garbage) with the file's name, the program's reason and status 2, before it makes
anything; it runs the installed program on a private folder that holds only links to the two
pictures, and the window shows them, also from a cache mounted noexec (where the test may mount
one); SIGTERM and SIGINT to it end the program, and the folder goes with it, and `timeout 3
lumaris-fade` stops it; after a SIGKILL of the wrapper alone, the next run removes the folder once
its program is gone."""
import contextlib
import glob
import os
import shutil
import signal
import subprocess
import tempfile

from harness import App, decode_jpeg, wait_for
from lumaris_program import (BIN, PICTURE1, PICTURE2, PROGRAM, TITLE, close_and_wait,
                             expect_blend, fail, screen_for)

FADE_SCRIPT = os.path.join(BIN, "..", "install-scripts", "lumaris-fade")
# A guard against a program that hangs instead of ending, not a measured time.
HANG_GUARD_S = 20


def layout(root):
    """bin/lumaris-fade and lib/lumaris/lumaris, as the install puts them."""
    os.makedirs(os.path.join(root, "bin"))
    os.makedirs(os.path.join(root, "lib", "lumaris"))
    fade = os.path.join(root, "bin", "lumaris-fade")
    shutil.copy(FADE_SCRIPT, fade)
    os.chmod(fade, 0o755)
    os.symlink(os.path.abspath(PROGRAM), os.path.join(root, "lib", "lumaris", "lumaris"))
    return fade


@contextlib.contextmanager
def noexec_cache(scratch):
    """A cache home on a tmpfs mounted noexec, as a hardened desktop mounts it; None where this
    test may not mount one."""
    folder = os.path.join(scratch, "noexec cache")
    os.makedirs(folder)
    mounted = os.geteuid() == 0 and subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "noexec,nosuid,size=16m", "tmpfs", folder],
        capture_output=True).returncode == 0
    try:
        yield folder if mounted else None
    finally:
        if mounted:
            subprocess.run(["umount", folder], check=True)


def private_folders(cache):
    return sorted(glob.glob(os.path.join(cache, "lumaris", "fade.*")))


def check_refusals(fade, env, scratch):
    cmyk = os.path.join(scratch, "cmyk picture.jpg")
    subprocess.run(["convert", PICTURE1, "-colorspace", "CMYK", cmyk], check=True)
    garbage = os.path.join(scratch, "garbage.jpg")
    with open(garbage, "wb") as f:
        f.write(b"\xff\xd8 and then no picture at all\n")
    for argv, named, reason in (([PICTURE1, cmyk], cmyk, "JPEG error #26."),
                                ([garbage, PICTURE2], garbage, "JPEG error #"),
                                ([PICTURE1, scratch], scratch, "not a file")):
        result = subprocess.run([fade, *argv], env=env, capture_output=True, text=True, cwd="/",
                                timeout=HANG_GUARD_S)
        said = result.stderr
        if result.returncode != 2 or not said.startswith("lumaris-fade: ") or named not in said \
                or reason not in said:
            fail(f"lumaris-fade {argv}: status {result.returncode}, {said!r}; expected 2 and a "
                 f"line naming {named} and {reason!r}")
        print(f"ok: lumaris-fade refuses {os.path.basename(named)}: {said.strip()}")
    if private_folders(env["XDG_CACHE_HOME"]):
        fail("a refused lumaris-fade left a private folder")


def start_fade(xvfb, fade, env, first, second):
    return App(xvfb, [fade, first, second], TITLE, cwd="/", env=dict(xvfb.env, **env))


def check_private_folder(cache):
    folders = private_folders(cache)
    if len(folders) != 1:
        fail(f"expected one private folder, found {folders}")
    names = sorted(os.listdir(folders[0]))
    if names != ["Velkora1.jpg", "k&t.jpg", "pid"]:
        fail(f"the private folder holds {names}, not the two links and the pid file")
    for name in ("Velkora1.jpg", "k&t.jpg"):
        if not os.path.islink(os.path.join(folders[0], name)):
            fail(f"{name} in the private folder is no link")
    print("ok: the private folder holds links to the two pictures and no program")
    return folders[0]


def program_of(app):
    """The program's process id, the wrapper's one child."""
    children = open(f"/proc/{app.proc.pid}/task/{app.proc.pid}/children").read().split()
    if len(children) != 1:
        fail(f"the wrapper has the children {children}, not the program alone")
    exe = os.path.realpath(f"/proc/{children[0]}/exe")
    if exe != os.path.realpath(PROGRAM):
        fail(f"the wrapper runs {exe}, not the installed program")
    return int(children[0])


def gone(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    return open(f"/proc/{pid}/stat").read().split()[2] == "Z"


def check_passed_on(xvfb, fade, env, cache, sent, status):
    with start_fade(xvfb, fade, env, PICTURE1, PICTURE2) as app:
        program = program_of(app)
        app.proc.send_signal(sent)
        try:
            code = app.proc.wait(HANG_GUARD_S)
        except subprocess.TimeoutExpired:
            fail(f"{sent.name} to lumaris-fade did not end it")
        if not gone(program):
            fail(f"{sent.name} to lumaris-fade left the program running")
        if code != status:
            fail(f"{sent.name}: lumaris-fade ended with {code}, not {status}")
    if private_folders(cache):
        fail(f"{sent.name}: lumaris-fade left {private_folders(cache)}")
    print(f"ok: {sent.name} to lumaris-fade ends the program, status {status}, no folder left")


def programs_on(cache):
    """The processes whose command line names a private folder under `cache`."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if os.path.join(cache, "lumaris").encode() in f.read() and not gone(int(pid)):
                    found.append(int(pid))
        except OSError:
            pass
    return found


def check_timeout(xvfb, fade, env, cache):
    """`timeout 3 lumaris-fade a b`, as a user stops it after a while."""
    try:
        result = subprocess.run(["timeout", "3", fade, PICTURE1, PICTURE2],
                                env=dict(xvfb.env, **env), cwd="/", capture_output=True,
                                timeout=HANG_GUARD_S)
    except subprocess.TimeoutExpired:
        fail("timeout 3 lumaris-fade did not end")
    if result.returncode != 124 or programs_on(cache) or private_folders(cache):
        fail(f"timeout 3 lumaris-fade: status {result.returncode}, programs {programs_on(cache)}, "
             f"folders {private_folders(cache)}")
    print("ok: timeout 3 lumaris-fade stops the program and leaves no folder")


def check_killed_wrapper(xvfb, fade, env, cache):
    with start_fade(xvfb, fade, env, PICTURE1, PICTURE2) as app:
        program = program_of(app)
        app.proc.kill()
        app.proc.wait()
        stale = private_folders(cache)
        if len(stale) != 1 or gone(program):
            fail(f"after a SIGKILL of the wrapper: folders {stale}, program gone {gone(program)}")
        os.kill(program, signal.SIGTERM)
        wait_for(lambda: gone(program) or None, HANG_GUARD_S, "the program's end")
    with start_fade(xvfb, fade, env, PICTURE2, PICTURE1) as app:
        folders = private_folders(cache)
        if stale[0] in folders or len(folders) != 1:
            fail(f"the next run left the folder of the killed one: {folders}")
        close_and_wait(app)
    print("ok: the next run removes the folder whose program is gone")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        fade = layout(os.path.join(scratch, "root"))
        cache = os.path.join(scratch, "cache home")
        env = {"XDG_CACHE_HOME": cache}
        check_refusals(fade, dict(os.environ, **env), scratch)
        first = os.path.join(scratch, "my \"first\" picture's.jpg")
        shutil.copyfile(PICTURE2, first)
        width, height, pic1 = decode_jpeg(first)
        _, _, pic2 = decode_jpeg(PICTURE1)
        with screen_for(width, height) as xvfb, noexec_cache(scratch) as noexec:
            if noexec is None:
                print("note: no noexec cache could be mounted here; the cache is a plain folder")
            own_cache = {"XDG_CACHE_HOME": noexec or cache}
            with start_fade(xvfb, fade, own_cache, first, PICTURE1) as app:
                check_private_folder(own_cache["XDG_CACHE_HOME"])
                expect_blend(app, pic1, pic2, 0, "lumaris-fade: the first picture given")
                close_and_wait(app)
            if private_folders(own_cache["XDG_CACHE_HOME"]):
                fail(f"lumaris-fade left its private folder: {private_folders(cache)}")
            if noexec:
                print("ok: lumaris-fade runs with its cache mounted noexec")
            check_passed_on(xvfb, fade, env, cache, signal.SIGTERM, 128 + signal.SIGTERM)
            check_passed_on(xvfb, fade, env, cache, signal.SIGINT, 128 + signal.SIGINT)
            check_timeout(xvfb, fade, env, cache)
            check_killed_wrapper(xvfb, fade, env, cache)


if __name__ == "__main__":
    main()
