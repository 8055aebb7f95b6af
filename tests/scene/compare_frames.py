#!/usr/bin/env python3
"""Compares the frames that two runs of the scene tests wrote with FROSTMIRTH_SCENE_FRAMES set
(one folder each): for every frame of the first folder, how many pixels differ in the second
and by how many levels at most. Prints one line per differing frame and a summary; exits 1 when
a frame is missing or differs by more than --levels or in more than --share of all pixels."""
import argparse
import os
import struct
import sys

import numpy


def load(path):
    with open(path, "rb") as f:
        width, height = struct.unpack("<ii", f.read(8))
        return numpy.frombuffer(f.read(), dtype=numpy.uint8).reshape(height, width, 4)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--levels", type=int, default=0, help="largest difference allowed in one channel")
    parser.add_argument("--share", type=float, default=0.0, help="largest share of differing pixels allowed")
    parser.add_argument("--skip", action="append", default=[], help="frames whose name starts so are left out")
    args = parser.parse_args()

    names = sorted(n for n in os.listdir(args.before)
                   if n.endswith(".rgba") and not any(n.startswith(s) for s in args.skip))
    pixels = differing = worst = missing = 0
    for name in names:
        other = os.path.join(args.after, name)
        if not os.path.exists(other):
            print("missing: %s" % name)
            missing += 1
            continue
        a, b = load(os.path.join(args.before, name)), load(other)
        if a.shape != b.shape:
            print("%s: %s against %s" % (name, a.shape, b.shape))
            missing += 1
            continue
        delta = numpy.abs(a.astype(numpy.int16) - b.astype(numpy.int16)).max(axis=2)
        count = int(numpy.count_nonzero(delta))
        pixels += delta.size
        differing += count
        worst = max(worst, int(delta.max()))
        if count:
            print("%s: %d pixels differ, by at most %d" % (name, count, int(delta.max())))
    share = differing / pixels if pixels else 0.0
    print("%d frames, %d pixels: %d differ (%.5f %%), by at most %d level(s); %d missing"
          % (len(names), pixels, differing, 100 * share, worst, missing))
    sys.exit(1 if missing or worst > args.levels or share > args.share else 0)


if __name__ == "__main__":
    main()
