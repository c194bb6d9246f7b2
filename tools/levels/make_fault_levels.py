#!/usr/bin/env python3
r"""Writes the small levels that show faults found by playing (tests/data/levels/faults/<name>.tmj,
with their tileset), from the drawings below, in the characters of make_levels.py. Each level
is played by a script of the whole-program tests (tests/app/FaultLevelsTest.cpp). Run it from
anywhere; it rewrites the files.
"""
import json
import os

import make_levels

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "tests", "data", "levels", "faults")

# The stars sit out of reach in the top row: every level carries three.
LEVELS = {
    # A walker follows the character to the goal and reaches it after the win.
    "won": {
        "DRAWING": r"""
*.*.*...........
................
................
.E.S.........W..
################
""",
        "PROPERTIES": {("Walker", 0): {"facing": "right"}},
    },
    # Two death boxes side by side under the start: landing on both at once is one fall.
    "two_pits": {
        "DRAWING": r"""
*.*.*...........
................
................
................
..S.............
................
##..####........
##DD####........
########........
""",
    },
    # A patrol line written right to left.
    "reversed_patrol": {
        "DRAWING": r"""
*.*.*...........
................
..S......E......
################
""",
        "PROPERTIES": {("Walker", 0): {"LimitX": [9.0, 5.0]}},
    },
    # A tall wall with spikes on its face: a hit taken while clamped to it.
    "hit_on_wall": {
        "DRAWING": r"""
*.*.*...........#
................#
................#
................#
................#
..S.............#
##########......#
................#
................#
................#
................#
...............H#
#################
""",
    },
    # A long flat run: the character turns about in the middle of it.
    "long_run": {
        "DRAWING": r"""
*.*.*.......................................................
............................................................
..S.........................................................
############################################################
""",
    },
    # A 45-degree slope up to a ledge, with nothing but air under its polygon.
    "bare_slope": {
        "DRAWING": r"""
*.*.*...........
................
................
........../#####
........./......
......../.......
..S..../........
########........
""",
    },
}


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "tiles.tsj"), "w") as f:
        json.dump(make_levels.tileset(), f, indent=1)
        f.write("\n")
    for name, drawn in sorted(LEVELS.items()):
        with open(os.path.join(OUT, name + ".tmj"), "w") as f:
            json.dump(make_levels.level(0, drawn), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
