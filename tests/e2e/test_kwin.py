"""The real program on KWin (kwin_wayland --virtual), as a Plasma desktop runs it at 100 %, 150 %
and 200 %: after the start and a frame or a fade of each method, the picture below the controls is
the blend, opaque over two desktop colours; at scale 1 exactly the blend, at 2 exactly its
nearest-neighbour upscale, at 1.5 KWin's scaling of it in its place. Screenshots come through
KWin's org.kde.KWin.ScreenShot2 interface. The scales to run may be named on the command line."""
from desktops import KWin, run_fades, scales


def main():
    for scale in scales((1, 1.5, 2)):
        with KWin(scale) as desktop:
            run_fades(desktop)


if __name__ == "__main__":
    main()
