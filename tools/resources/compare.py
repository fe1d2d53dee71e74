"""Checks that committed PNG resources match a fresh rendering of their sources.

Byte for byte when the renderer and its libraries are the versions the committed
files were made with (resources/images/rendered-with.txt); with other versions
only size and pixel format are compared, since antialiasing and text may differ
slightly."""

import os
import sys

import pngio


def pngs(folder):
    return sorted(n for n in os.listdir(folder) if n.endswith(".png"))


def version(folder):
    try:
        with open(os.path.join(folder, "rendered-with.txt")) as f:
            return f.read().strip()
    except OSError:
        return ""


def main(committed, fresh):
    problems = []
    old_names, new_names = pngs(committed), pngs(fresh)
    if old_names != new_names:
        problems.append("files differ: committed %s, rendered %s"
                        % (sorted(set(old_names) - set(new_names)), sorted(set(new_names) - set(old_names))))
    old_version, new_version = version(committed), version(fresh)
    exact = old_version == new_version
    if not exact:
        print("resources: the renderer or its libraries differ from resources/images/rendered-with.txt;"
              " comparing sizes and pixel formats only. Committed with:\n  %s\nhere:\n  %s"
              % (old_version.replace("\n", "\n  "), new_version.replace("\n", "\n  ")))
    for name in sorted(set(old_names) & set(new_names)):
        with open(os.path.join(committed, name), "rb") as a, open(os.path.join(fresh, name), "rb") as b:
            old, new = a.read(), b.read()
        if exact and old != new:
            problems.append("%s differs from its rendering (run tools/render-resources)" % name)
        elif pngio.header(old) != pngio.header(new):
            problems.append("%s: committed %s, rendered %s" % (name, pngio.header(old), pngio.header(new)))
    for p in problems:
        print("resources: " + p)
    print("resources: %d images checked%s" % (len(old_names), "" if exact else " (size and format)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
