"""Renders every raster resource from its SVG source (artwork.py) with
rsvg-convert and writes the PNG files the plug-in embeds."""

import argparse
import os
import subprocess
import sys
import tempfile

import artwork
import contact_sheet
import pngio

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
IMAGES = os.path.join(ROOT, "resources", "images")


# The libraries whose versions decide the exact pixels (antialiasing, text).
RENDER_PACKAGES = ["librsvg2-2", "libcairo2", "libpango-1.0-0", "libfreetype6", "libharfbuzz0b",
                   "libfontconfig1", "fonts-open-sans"]


def renderer_version():
    text = subprocess.run(["rsvg-convert", "--version"], check=True, capture_output=True,
                          text=True).stdout.strip()
    try:
        packages = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version}\\n"] + RENDER_PACKAGES,
                                  capture_output=True, text=True).stdout.strip()
    except OSError:
        packages = ""
    return text + ("\n" + packages if packages else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=IMAGES, help="folder for the PNG files (default: resources/images)")
    parser.add_argument("--svg", help="also keep the SVG sources in this folder")
    parser.add_argument("names", nargs="*", help="only these resources")
    parser.add_argument("--no-sheet", action="store_true",
                        help="do not redraw docs/resources.png (it is redrawn after a full run into resources/images)")
    args = parser.parse_args()

    names = args.names or list(artwork.IMAGES)
    unknown = [n for n in names if n not in artwork.IMAGES]
    if unknown:
        sys.exit("unknown resource: " + ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)

    with tempfile.TemporaryDirectory() as work:
        svg_dir = args.svg or work
        os.makedirs(svg_dir, exist_ok=True)
        jobs = []
        for name in names:
            source = os.path.join(svg_dir, name + ".svg")
            with open(source, "w", encoding="utf-8") as out:
                out.write(artwork.IMAGES[name][3]())
            target = os.path.join(work, name + ".png")
            jobs.append((name, target, subprocess.Popen(["rsvg-convert", "-f", "png", "-o", target, source])))
            if len(jobs) % 6 == 0:
                jobs[-6][2].wait()
        for name, target, job in jobs:
            if job.wait() != 0:
                sys.exit("rsvg-convert failed on " + name)
            width, height, channels, _ = artwork.IMAGES[name]
            with open(target, "rb") as png:
                data = png.read()
            w, h, depth, colour, _ = pngio.header(data)
            if (w, h, depth) != (width, height, 8) or colour not in (2, 6):
                sys.exit("%s: rendered %dx%d depth %d colour type %d" % (name, w, h, depth, colour))
            # The renderer leaves out the alpha channel of opaque pictures.
            if channels == 3 and colour == 6:
                w, h, _, rows = pngio.read(data)
                data = pngio.write(w, h, 3, pngio.drop_alpha(rows))
            elif channels == 4 and colour == 2:
                w, h, _, rows = pngio.read(data)
                data = pngio.write(w, h, 4, pngio.add_alpha(rows))
            with open(os.path.join(args.out, name + ".png"), "wb") as out:
                out.write(data)

    with open(os.path.join(args.out, "rendered-with.txt"), "w") as out:
        out.write(renderer_version() + "\n")

    if os.path.abspath(args.out) == IMAGES and not args.names and not args.no_sheet:
        contact_sheet.render(contact_sheet.SHEET_PATH)


if __name__ == "__main__":
    main()
