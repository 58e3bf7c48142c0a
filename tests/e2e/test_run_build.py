"""The build that scripts/run.sh makes installs, and so packages, what the package promises: the
program, the frame benchmark and the manual page of each. The source is configured afresh with
the options run.sh gives cmake (read from run.sh itself), and the install script it writes is
checked; nothing is built."""
import os
import re
import subprocess
import tempfile

from lumaris_program import fail

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")


def run_options():
    """The -D options of the cmake line in scripts/run.sh that configures build/."""
    with open(os.path.join(SOURCE, "scripts/run.sh")) as f:
        script = f.read().replace("\\\n", " ")
    line = re.search(r"^cmake -S \. -B build (.*)$", script, re.M)
    if not line:
        fail("scripts/run.sh has no line that configures build/")
    options = re.findall(r"-D\S+", line.group(1))
    if not options:
        fail(f"no -D option in run.sh's configure line: {line.group(0)}")
    return options


def main():
    options = run_options()
    with tempfile.TemporaryDirectory() as build:
        result = subprocess.run([CMAKE, "-S", SOURCE, "-B", build, "-G", "Ninja", *options],
                                capture_output=True, text=True)
        if result.returncode != 0:
            fail(f"configuring with {options} failed:\n{result.stdout}{result.stderr}")
        with open(os.path.join(build, "cmake_install.cmake")) as f:
            install = f.read()
    for what, pattern in (("the program", r"/bin/lumaris\""),
                          ("the frame benchmark", r"/bin/lumaris-bench\""),
                          ("the program's manual page", r"/man/lumaris\.1\.gz\""),
                          ("the frame benchmark's manual page", r"/man/lumaris-bench\.1\.gz\"")):
        if not re.search(pattern, install):
            fail(f"a build configured as scripts/run.sh does ({' '.join(options)}) "
                 f"does not install {what}")
        print(f"ok: run.sh's build installs {what}")


if __name__ == "__main__":
    main()
