#!/usr/bin/env python3
"""Writes a random input script for tools/soak.sh: presses and releases of the HUD's buttons,
the popups' buttons and a few keys, at random gaps. The same seed always writes the same script."""
import argparse
import random

# Weighted: moving (rightward, where a level goes, more than back), jumping and firing most, the popups' buttons (continue, replay, next, the
# extra hearts and bullets) and the pause key now and then, so a run goes through them too.
NAMES = ([("left", 3), ("right", 12), ("jump", 8), ("fire", 5), ("ok", 1)] +
         [(n, 1) for n in ("continue_close", "continue_gold", "continue_video", "lose_replay",
                           "win_next", "win_replay", "more_heart", "more_bullet", "notads_close",
                           "key:escape", "key:space", "key:enter", "key:up")])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--frames", type=int, required=True)
    ap.add_argument("--scene", default="")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    names = [n for n, w in NAMES for _ in range(w)]
    held = set()
    print(f"# random input for {a.scene or 'a level'}, seed {a.seed}, {a.frames} frames")
    frame = 1
    while True:
        frame += rng.randint(1, 24)
        if frame > a.frames:
            break
        name = rng.choice(names)
        if name in held:
            held.discard(name)
            print(f"{frame} release {name}")
        else:
            held.add(name)
            print(f"{frame} press {name}")


if __name__ == "__main__":
    main()
