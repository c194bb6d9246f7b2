#!/usr/bin/env python3
"""Checks one report of a soak run (tools/soak.sh): prints what is wrong, or nothing.
Hearts 0-4, bullets 0 or more, score and coins never negative, every position finite, the
saved game's keys in their types."""
import json
import math
import sys

MAX_HEARTS = 4
INT_KEYS = {"selectlevel", "unlocklevel", "coin", "Player", "Count_Day", "DLRewad", "rate"}
TEXT_KEYS = {"data_store", "DateLogin", "gift", "notification_data"}


def finite_pairs(node, path, wrong):
    """Every [x, y] under a "position", "velocity", "camera" or "rig" key is two finite numbers."""
    if isinstance(node, dict):
        for k, v in node.items():
            here = f"{path}/{k}"
            if k in ("position", "velocity", "camera", "rig") and v is not None:
                if not (isinstance(v, list) and len(v) == 2 and
                        all(isinstance(c, (int, float)) and not isinstance(c, bool) and math.isfinite(c) for c in v)):
                    wrong.append(f"{here} is {json.dumps(v)[:60]}, not two finite numbers")
            else:
                finite_pairs(v, here, wrong)
    elif isinstance(node, list):
        for i, v in enumerate(node):
            finite_pairs(v, f"{path}[{i}]", wrong)


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def check(report):
    wrong = []
    comps = report.get("components")
    if not isinstance(comps, dict):
        return ["the report has no components"]
    for key, c in comps.items():
        p = c.get("player") if isinstance(c, dict) else None
        if not isinstance(p, dict):
            continue
        hp, bullets = p.get("hp"), p.get("bullets")
        if not (is_int(hp) and 0 <= hp <= MAX_HEARTS):
            wrong.append(f"{key}: hearts {hp} outside 0-{MAX_HEARTS}")
        if not (is_int(bullets) and bullets >= 0):
            wrong.append(f"{key}: bullets {bullets}")
        for f in ("score", "coin", "coinLocal"):
            if not (is_int(p.get(f)) and p[f] >= 0):
                wrong.append(f"{key}: {f} {p.get(f)}")
    finite_pairs(comps, "", wrong)
    keys = report.get("store", {}).get("keysWritten", {})
    for k, v in keys.items():
        if k in INT_KEYS:
            if not is_int(v):
                wrong.append(f"store key {k} holds {json.dumps(v)[:40]}, not a whole number")
            elif k == "coin" and v < 0:
                wrong.append(f"store key coin is {v}")
        elif k in TEXT_KEYS or k.startswith("datalevel"):
            if not isinstance(v, str):
                wrong.append(f"store key {k} holds {json.dumps(v)[:40]}, not a text")
            elif k.startswith("datalevel"):
                try:
                    json.loads(v)
                except ValueError:
                    wrong.append(f"store key {k} holds a text that is not a level record")
    return wrong


def main():
    path, frame = sys.argv[1], sys.argv[2]
    try:
        with open(path) as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        print(f"the report at frame {frame} cannot be read: {str(e)[:80]}")
        return 1
    wrong = check(report)
    if wrong:
        print(f"at frame {frame}: " + "; ".join(wrong[:5]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
