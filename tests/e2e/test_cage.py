"""The real program on cage (wlroots' kiosk compositor), headless with the pixman renderer, at its
one scale, 1: after the start and a frame or a fade of each method, the picture below the controls
is exactly the blend, opaque over two desktop colours (a window of one colour behind the program's,
since cage draws none of its own)."""
from desktops import Cage, run_fades


def main():
    with Cage() as desktop:
        run_fades(desktop)


if __name__ == "__main__":
    main()
