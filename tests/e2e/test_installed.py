"""The program as it is installed: by `cmake --install` into a DESTDIR, and from the Debian package
that `dpkg-buildpackage -us -uc -b` makes from a clean copy of the source, unpacked with
`dpkg-deb -x` into a temporary root. Each root holds the program and the frame benchmark in a
folder of their own with links to the two pictures in share/lumaris beside them, bin/lumaris a
relative link to the program, the icon named after the application ID, and nothing else of the
build (the package adds its copyright file, change log and lintian overrides); started through the
link from another current directory in Xvfb, the window opens with
picture 1, shows picture 2 at the end of the scroll bar, and carries the icon. The frame benchmark
runs from its link too, and both programs pass hardening-check. The package and its debug symbols'
package draw no lintian tag at all, even with -I --pedantic; the debug package holds the debug
information of both programs by their build IDs, which the package's programs no longer carry. The
desktop entry and the AppStream metainfo pass their validators. The uninstall line of the README
removes the DESTDIR install's files and the folders it made, and leaves a folder that was there.
lumaris-fade, from the unpacked package, fades two pictures of the user's own from a private folder
in the user's cache that it removes again, leaves the installed files alone, and refuses a picture
it cannot use with a message naming it and status 2."""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import tempfile

from harness import App, decode_jpeg
from lumaris_program import TITLE, close_and_wait, expect_blend, fail, screen_for, thumb_centre
from window_icon import icon_difference

BUILD = os.path.dirname(os.path.abspath(os.environ["LUMARIS_BIN"]))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
SOURCE = os.environ["LUMARIS_SOURCE"]
UNINSTALL = os.path.join(BUILD, "lumaris-uninstall.cmake")
PROGRAM_DIR = "usr/lib/lumaris"
PICTURE_DIR = "usr/share/lumaris"
PROGRAMS = ("lumaris", "lumaris-bench")
PICTURES = ("Velkora1.jpg", "k&t.jpg")
APP_ID = "org.lumaris.Lumaris"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# Every file of an installed root, beside the icons of each size.
EXPECTED_FILES = {
    "usr/bin/lumaris-fade", "usr/share/man/man1/lumaris-fade.1.gz",
    *(f"usr/bin/{name}" for name in PROGRAMS), *(f"{PROGRAM_DIR}/{name}" for name in PROGRAMS),
    *(f"{PROGRAM_DIR}/{name}" for name in PICTURES), *(f"{PICTURE_DIR}/{name}" for name in PICTURES),
    f"usr/share/applications/{APP_ID}.desktop", f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    "usr/share/doc/lumaris/README.md.gz",
    "usr/share/man/man1/lumaris.1.gz", "usr/share/man/man1/lumaris-bench.1.gz",
}
# The package adds what Debian's policy asks of every package, and what lintian is told.
PACKAGE_FILES = EXPECTED_FILES | {
    "usr/share/doc/lumaris/copyright", "usr/share/doc/lumaris/changelog.gz",
    "usr/share/lintian/overrides/lumaris",
}
# A folder of the DESTDIR that is there before the install, and stays after the uninstall.
EARLIER_FOLDER = "usr/share/man"


def run(*argv, **kwargs):
    result = subprocess.run(argv, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        fail(f"{' '.join(argv)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result.stdout


def install_with_cmake(root):
    run(CMAKE, "--install", BUILD, "--prefix", "/usr", env=dict(os.environ, DESTDIR=root))


def uninstall_from(root):
    """The README's uninstall line for a DESTDIR install; then only the folder that was there
    before the install is left, empty."""
    run(CMAKE, "-P", UNINSTALL, env=dict(os.environ, DESTDIR=root))
    left = sorted(os.path.relpath(os.path.join(folder, n), root)
                  for folder, dirs, files in os.walk(root) for n in dirs + files)
    expected = ["usr", "usr/share", EARLIER_FOLDER]
    if left != expected:
        fail(f"after the uninstall the DESTDIR holds {left}, not only {expected}")
    print("ok: the uninstall removed every installed file and every folder the install made")


def source_files():
    """The source as a clean clone of it holds it: every file git tracks or would add, as it stands
    in the working tree, without the build folders. A clone that another user owns is read too."""
    listed = run("git", "-c", "safe.directory=*", "-C", SOURCE, "ls-files", "-z", "--cached",
                 "--others", "--exclude-standard")
    return sorted(name for name in listed.split("\0")
                  if name and os.path.isfile(os.path.join(SOURCE, name)))


def source_digest(names):
    digest = hashlib.sha256()
    for name in names:
        path = os.path.join(SOURCE, name)
        digest.update(f"{name}\0{os.access(path, os.X_OK)}\0".encode())
        digest.update(open(path, "rb").read())
    return digest.hexdigest()


def make_packages(folder):
    """The package and its debug symbols' package, and the changes file that names both, built by
    dpkg-buildpackage from a copy of the source. The end-to-end tests run twice in a row (with and
    without the X server's shared memory), so a package of the same source is built only once."""
    names = source_files()
    stamp = os.path.join(folder, "source.sha256")
    digest = source_digest(names)
    if os.path.isfile(stamp) and open(stamp).read() == digest:
        print(f"ok: the package of this source is in {folder} already")
    else:
        shutil.rmtree(folder, ignore_errors=True)
        source = os.path.join(folder, "lumaris")
        for name in names:
            os.makedirs(os.path.join(source, os.path.dirname(name)), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE, name), os.path.join(source, name))
        env = dict(os.environ, DEB_BUILD_OPTIONS=f"parallel={len(os.sched_getaffinity(0))}")
        run("dpkg-buildpackage", "-us", "-uc", "-b", cwd=source, env=env)
        shutil.rmtree(source)
        with open(stamp, "w") as f:
            f.write(digest)
        print("ok: dpkg-buildpackage -us -uc -b built the package from a copy of the source")
    made = []
    for pattern in ("lumaris_*_*.deb", "lumaris-dbgsym_*_*.deb", "lumaris_*_*.changes"):
        found = glob.glob(os.path.join(folder, pattern))
        if len(found) != 1:
            fail(f"expected one {pattern}, found {os.listdir(folder)}")
        made += found
    return made


def check_packages(package, changes):
    fields = {name: run("dpkg-deb", "-f", package, name).strip()
              for name in ("Depends", "Recommends")}
    for field, needed in (("Depends", "libqt6widgets6"), ("Depends", "libjpeg62-turbo"),
                          ("Depends", "qt6-qpa-plugins"), ("Recommends", "qt6-wayland")):
        if needed not in fields[field]:
            fail(f"the package's {field} lacks {needed}: {fields[field]}")
    print(f"ok: {os.path.basename(package)} depends on {fields['Depends']}, "
          f"recommends {fields['Recommends']}")
    tags = run("lintian", "-I", "--pedantic", changes)
    tags = [line for line in tags.splitlines() if re.match(r"[EWIPXO]: ", line)]
    if tags:
        fail("lintian -I --pedantic tags:\n" + "\n".join(tags))
    print("ok: lintian -I --pedantic gives no tag on either package")


def build_id(program):
    notes = run("readelf", "-n", program)
    match = re.search(r"Build ID: ([0-9a-f]+)", notes)
    if not match:
        fail(f"{program} has no build ID")
    return match.group(1)


def sections(elf):
    return set(re.findall(r"\]\s+(\.\S+)", run("readelf", "-S", "-W", elf)))


def check_debug_package(debug_package, root, scratch):
    """Each program of the unpacked package carries no debug information; the debug package holds
    it under the program's build ID."""
    debug_root = os.path.join(scratch, "debug-root")
    run("dpkg-deb", "-x", debug_package, debug_root)
    for name in PROGRAMS:
        program = os.path.join(root, PROGRAM_DIR, name)
        if ".debug_info" in sections(program):
            fail(f"{name} in the package still carries its debug information")
        ident = build_id(program)
        debug_file = os.path.join(debug_root, "usr/lib/debug/.build-id", ident[:2],
                                  ident[2:] + ".debug")
        if not os.path.isfile(debug_file) or ".debug_info" not in sections(debug_file):
            fail(f"the debug package has no debug information for {name} (build ID {ident})")
    print("ok: the debug package holds both programs' debug information by build ID")


def hardening_check_options():
    """Debian 12's dpkg-buildflags knows no control-flow protection (its hardening feature
    "branch" came later), so hardening-check is not asked for it where dpkg-buildflags lacks it."""
    features = run("dpkg-buildflags", "--query-features", "hardening")
    return [] if re.search(r"^Feature: branch$", features, re.M) else ["--nocfprotection"]


def check_hardening(root, how):
    programs = [os.path.join(root, PROGRAM_DIR, name) for name in PROGRAMS]
    run("hardening-check", *hardening_check_options(), *programs)
    print(f"ok: {how}: hardening-check passes on {', '.join(PROGRAMS)}")


def check_layout(root, how, expected_files):
    files = set()
    for folder, _, names in os.walk(root):
        files.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    icons = {f for f in files if f.startswith("usr/share/icons/hicolor/")}
    expected_icons = {f"usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES}
    if icons != expected_icons or files - icons != expected_files:
        fail(f"{how}: unexpected files {sorted(files ^ (expected_files | expected_icons))}")
    links = [(f"usr/bin/{name}", f"../lib/lumaris/{name}") for name in PROGRAMS]
    links += [(f"{PROGRAM_DIR}/{name}", f"../../share/lumaris/{name}") for name in PICTURES]
    for link, expected in links:
        path = os.path.join(root, link)
        target = os.readlink(path) if os.path.islink(path) else None
        if target != expected or not os.path.isfile(path):
            fail(f"{how}: {link} is not the relative link to {expected}")
    run("desktop-file-validate", os.path.join(root, f"usr/share/applications/{APP_ID}.desktop"))
    run("appstreamcli", "validate", "--no-net",
        os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml"))
    print(f"ok: {how}: the layout, the links, the desktop entry and the metainfo")


def check_program(root, how):
    folder = os.path.join(root, PROGRAM_DIR)
    width, height, pic1 = decode_jpeg(os.path.join(folder, "Velkora1.jpg"))
    _, _, pic2 = decode_jpeg(os.path.join(folder, "k&t.jpg"))
    with screen_for(width, height) as xvfb:
        with App(xvfb, [os.path.join(root, "usr/bin/lumaris")], TITLE, cwd="/") as app:
            expect_blend(app, pic1, pic2, 0, f"{how}: start")
            if app.screenshot().height != height + 100:
                fail(f"{how}: client height {app.screenshot().height}, not {height + 100}")
            difference = icon_difference(xvfb, app.window, os.path.join(BUILD, "icons"))
            if difference:
                fail(f"{how}: window icon: {difference}")
            print(f"ok: {how}: the window carries the icon at every size")
            # A click on the thumb gives the scroll bar the focus; End goes to level 128.
            app.click(*thumb_centre(app))
            app.key("End")
            expect_blend(app, pic1, pic2, 128, f"{how}: the End key")
            close_and_wait(app)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run(os.path.join(root, "usr/bin/lumaris-bench"), cwd="/", env=env)
    print(f"ok: {how}: the frame benchmark runs with the installed pictures")


def tree_digest(root):
    """Every file and link of an installed root with its contents, to see that nothing changed."""
    digest = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            digest[os.path.relpath(path, root)] = (
                os.readlink(path) if os.path.islink(path)
                else hashlib.sha256(open(path, "rb").read()).hexdigest())
    return digest


def private_folders(cache):
    return glob.glob(os.path.join(cache, "lumaris", "*"))


def check_fade_refusals(fade, env, scratch):
    """A picture lumaris-fade cannot use stops it before it makes anything, with status 2 and a
    message that names the file."""
    text = os.path.join(scratch, "not a picture's.jpg")
    with open(text, "w") as f:
        f.write("plain text\n")
    good = os.path.join(scratch, "k&t.jpg")
    missing = os.path.join(scratch, "missing picture.jpg")
    for argv, named in (([missing, good], missing), ([good, text], text),
                        ([good, scratch], scratch), ([good], None), (["--bad", good, good], None)):
        result = subprocess.run([fade, *argv], env=env, capture_output=True, text=True, cwd="/")
        if result.returncode != 2 or (named and named not in result.stderr):
            fail(f"lumaris-fade {argv}: status {result.returncode}, {result.stderr!r}; "
                 f"expected 2 and a message naming {named}")
        print(f"ok: lumaris-fade refuses {argv}: {result.stderr.splitlines()[0]}")
    if private_folders(env["XDG_CACHE_HOME"]):
        fail("a refused lumaris-fade left a private folder")
    usage = subprocess.run([fade, "--help"], env=env, capture_output=True, text=True)
    if usage.returncode != 0 or not usage.stdout.startswith("Usage: lumaris-fade "):
        fail(f"lumaris-fade --help: status {usage.returncode}, {usage.stdout!r}")


def check_fade(root, scratch):
    """lumaris-fade with the two installed pictures the other way round, copied under names with
    spaces and quotes, shows them as the program's picture 1 and picture 2."""
    fade = os.path.join(root, "usr/bin/lumaris-fade")
    cache = os.path.join(scratch, "cache home")
    env_extra = {"XDG_CACHE_HOME": cache}
    first = os.path.join(scratch, "my \"first\" picture's.jpg")
    second = os.path.join(scratch, "second  picture.jpg")
    shutil.copyfile(os.path.join(root, PICTURE_DIR, "k&t.jpg"), first)
    shutil.copyfile(os.path.join(root, PICTURE_DIR, "Velkora1.jpg"), second)
    shutil.copyfile(first, os.path.join(scratch, "k&t.jpg"))
    check_fade_refusals(fade, dict(os.environ, **env_extra), scratch)

    width, height, pic1 = decode_jpeg(first)
    _, _, pic2 = decode_jpeg(second)
    installed = tree_digest(root)
    with screen_for(width, height) as xvfb:
        with App(xvfb, [fade, first, second], TITLE, cwd="/", env=dict(xvfb.env, **env_extra)) as app:
            folders = private_folders(cache)
            if len(folders) != 1:
                fail(f"expected one private folder in {cache}/lumaris, found {folders}")
            if os.path.exists(os.path.join(folders[0], "lumaris")):
                fail(f"the private folder holds a program: {folders[0]}")
            expect_blend(app, pic1, pic2, 0, "lumaris-fade: start")
            if app.screenshot().width != 325:
                fail(f"lumaris-fade: the window is {app.screenshot().width} pixels wide, not 325")
            app.click(*thumb_centre(app))
            app.key("End")
            expect_blend(app, pic1, pic2, 128, "lumaris-fade: the End key")
            close_and_wait(app)
    if private_folders(cache):
        fail(f"lumaris-fade left its private folder: {private_folders(cache)}")
    if tree_digest(root) != installed:
        fail("lumaris-fade changed the installed files")
    print("ok: lumaris-fade faded the given pictures and left the installed files alone")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "cmake-root")
        os.makedirs(os.path.join(root, EARLIER_FOLDER))
        install_with_cmake(root)
        check_layout(root, "cmake --install", EXPECTED_FILES)
        check_program(root, "cmake --install")
        check_hardening(root, "cmake --install")
        uninstall_from(root)

        package, debug_package, changes = make_packages(os.path.join(BUILD, "debian-package"))
        check_packages(package, changes)
        root = os.path.join(scratch, "package-root")
        run("dpkg-deb", "-x", package, root)
        check_layout(root, "the unpacked package", PACKAGE_FILES)
        check_program(root, "the unpacked package")
        check_hardening(root, "the unpacked package")
        check_debug_package(debug_package, root, scratch)
        check_fade(root, scratch)


if __name__ == "__main__":
    main()
