#!/usr/bin/env python3
r"""Writes the game's levels as level-editor maps (assets/levels/level<n>.tmj) and their shared
tileset (tiles.tsj) from the character drawings in level<n>.py beside this file, so a level can be redrawn in a
text editor and still opens in the level editor. Run it from anywhere; it rewrites the files.

One character is one tile; the bottom line is the map's bottom row.
  #  solid ground          /  slope rising to the right   \  slope falling to the right
  %  ground inside a hill: drawn, not solid (the hill's polygon is its ground)
  S  the player's start    c  coin     *  star (numbered 0, 1, 2 from the left)
  b  bullet pickup         K  checkpoint   D  death box   H  hurting trigger
  ?  tutorial hint         P  spring   B  box             W  the win object
  E  walking enemy
"""
import json
import os
import re

TILE = 64
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "levels")

# Tile ids in the tilesets (gid = id + 1); new tiles go at the end so that old maps keep theirs.
TILES = ["ground_top", "ground_inner", "slope_up", "slope_down", "slope_fill", "slope_down_fill",
         "ground_top_b", "ground_inner_b", "ground_inner_c", "edge_left", "edge_right", "edge_bottom"]
GID = {name: i + 1 for i, name in enumerate(TILES)}
# The worlds a level may be in (its WORLD, the map property "world"): each has a tileset of its
# own, whose tiles are the same as the first page's, drawn in the world's look where the world
# has a picture of its own (tiles/<name>_<world>.svg) and the first page's elsewhere.
DEFAULT_WORLD = "meadow"
ART = os.path.join(HERE, "..", "..", "assets", "art", "tiles")
# Ground mixes its patterns in runs of four cells, so wide ground does not repeat one picture
# while a row still draws as a few long pictures rather than one a cell (each is an object).
PATTERN_RUN = 4
TOP_VARIANTS = ["ground_top", "ground_top", "ground_top_b"]
INNER_VARIANTS = ["ground_inner", "ground_inner_b", "ground_inner_c"]
SOLID = "#%/\\"


def variant(names, c, r):
    """The same pattern for a cell every time the level is written, mixed across runs of cells."""
    return names[(((c // PATTERN_RUN) * 73856093) ^ (r * 19349663)) % len(names)]

OBJECTS = {"c": "Coin", "*": "Star", "b": "BulletPickup", "K": "Checkpoint", "D": "DeathBox",
           "H": "HurtZone", "?": "Hint", "P": "Spring", "B": "Box", "W": "Goal", "E": "Walker"}

class Ref:
    """A property value that points at another object of the same level: the `order`-th object
    of `kind` in reading order (rows from the top, each left to right), counted from 0."""

    def __init__(self, kind, order=0):
        self.kind, self.order = kind, order


def load_levels():
    """The levels drawn in level<n>.py beside this file, as {n: what the file sets}. Each file
    sets DRAWING and may set WORLD (the world the level is in: "dusk"; default the meadow), LEGEND (more characters: {"1": "Walker"}) and PROPERTIES ({("Type", order): {name: value}},
    order counted as for Ref; values are int, float, bool, text, a list of numbers or a Ref)."""
    found = {}
    for name in os.listdir(HERE):
        m = re.fullmatch(r"level(\d+)\.py", name)
        if m:
            scope = {"Ref": Ref}
            with open(os.path.join(HERE, name)) as f:
                exec(compile(f.read(), name, "exec"), scope)
            found[int(m.group(1))] = scope
    return found


def tileset_file(world):
    return "tiles.tsj" if world == DEFAULT_WORLD else "tiles_%s.tsj" % world


def tile_image(name, world):
    own = "%s_%s" % (name, world)
    if world != DEFAULT_WORLD and os.path.exists(os.path.join(ART, own + ".svg")):
        return own
    return name


def tileset(world=DEFAULT_WORLD):
    return {
        "columns": 0, "grid": {"height": TILE, "orientation": "orthogonal", "width": TILE},
        "margin": 0, "name": "tiles" if world == DEFAULT_WORLD else "tiles_" + world, "spacing": 0,
        "tilecount": len(TILES),
        "tiledversion": "1.8.2", "tileheight": TILE, "tilewidth": TILE, "type": "tileset",
        "version": "1.8",
        "tiles": [{"id": i, "image": "../art/tiles/%s.svg" % tile_image(name, world), "imageheight": TILE,
                   "imagewidth": TILE} for i, name in enumerate(TILES)],
    }


def prop(name, value):
    if isinstance(value, (list, tuple)):
        value = ", ".join(repr(float(v)) if isinstance(v, float) else str(v) for v in value)
    kind = "int" if isinstance(value, int) and not isinstance(value, bool) else \
        "bool" if isinstance(value, bool) else "float" if isinstance(value, float) else "string"
    return {"name": name, "type": kind, "value": value}


def level(index, drawn):
    drawing = drawn["DRAWING"]
    legend = {**OBJECTS, **drawn.get("LEGEND", {})}
    wanted = drawn.get("PROPERTIES", {})
    rows = [r for r in drawing.strip("\n").split("\n")]
    height, width = len(rows), max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    # Beyond the top the ground goes on (a wall hanging from the top shows no grass); elsewhere
    # outside the map is empty.
    at = lambda c, r: rows[r][c] if 0 <= r < height and 0 <= c < width else "#" if r < 0 else "."
    world = drawn.get("WORLD", DEFAULT_WORLD)
    ground, deco, objects = [0] * (width * height), [0] * (width * height), []
    # The outlines of a block's open sides and underside, each on a layer of its own, since one
    # cell may need all three.
    edges = {side: [0] * (width * height) for side in ("left", "right", "bottom")}
    open_at = lambda c, r: 0 <= c < width and 0 <= r < height and rows[r][c] not in SOLID
    next_id = [1]

    def add(obj):
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        obj["id"] = next_id[0]
        next_id[0] += 1
        objects.append(obj)

    stars = 0
    for r in range(height):
        for c in range(width):
            ch = at(c, r)
            i = r * width + c
            if ch == "#":
                names = INNER_VARIANTS if at(c, r - 1) in SOLID else TOP_VARIANTS
                ground[i] = GID[variant(names, c, r)]
                for side, (dc, dr) in (("left", (-1, 0)), ("right", (1, 0)), ("bottom", (0, 1))):
                    if open_at(c + dc, r + dr):
                        edges[side][i] = GID["edge_" + side]
            elif ch == "%":
                deco[i] = GID["ground_inner"] if at(c, r - 1) in "#%/\\" else GID["ground_top"]
            elif ch == "/":
                deco[i] = GID["slope_up"]
            elif ch == "\\":
                deco[i] = GID["slope_down"]
            elif ch == "S":
                add({"name": "start", "type": "PlayerStart", "point": True, "x": c * TILE + TILE / 2,
                     "y": (r + 1) * TILE, "width": 0, "height": 0})
            elif ch in legend:
                kind = legend[ch]
                obj = {"name": kind.lower(), "type": kind, "x": c * TILE, "y": r * TILE,
                       "width": TILE, "height": TILE}
                if kind == "Star":
                    obj["properties"] = [prop("index", stars)]
                    stars += 1
                add(obj)
    # Slopes: a diagonal run of '/' or '\' becomes a triangle down to the run's foot; a '/' run,
    # a plateau of '%' and a '\' run of the same height become one hill, so that nothing but
    # one polygon's own corners lies under the character's feet on the way over.
    seen = set()

    def run(c, r, ch):
        step = 1 if ch == "/" else -1
        n = 0
        while at(c + n, r - n * step) == ch:
            seen.add((c + n, r - n * step))
            n += 1
        return n

    # Rising runs first, from their feet, so hills take their falling runs along.
    feet = [(c, r, "/") for r in range(height) for c in range(width) if at(c, r) == "/" and at(c - 1, r + 1) != "/"]
    tops = [(c, r, "\\") for r in range(height) for c in range(width) if at(c, r) == "\\" and at(c - 1, r - 1) != "\\"]
    for c, r, ch in feet + tops:
        if (c, r) in seen:
            continue
        n = run(c, r, ch)
        if ch == "/":
            top = r - n + 1
            plateau = 0
            while at(c + n + plateau, top) == "%":
                plateau += 1
            down = run(c + n + plateau, top, "\\") if at(c + n + plateau, top) == "\\" else 0
            pts = [(0, 0), (n * TILE, -n * TILE)]
            if down == n:
                pts += [((n + plateau) * TILE, -n * TILE), ((2 * n + plateau) * TILE, 0)]
            else:
                pts.insert(1, (n * TILE, 0))
                if down:
                    raise ValueError("level %d: the hill at column %d falls %d, rises %d" % (index, c, down, n))
            base = (r + 1) * TILE
        else:
            base = (r + n) * TILE
            pts = [(0, 0), (0, -n * TILE), (n * TILE, 0)]
        add({"name": "slope", "type": "Ground", "x": c * TILE, "y": base, "width": 0, "height": 0,
             "polygon": [{"x": x, "y": y} for x, y in pts]})
    assert stars == 3, "level %d has %d stars" % (index, stars)

    # Custom properties, now that every object has its id.
    by_kind = {}
    for obj in objects:
        by_kind.setdefault(obj["type"], []).append(obj)

    def find(kind, order):
        try:
            return by_kind[kind][order]
        except (KeyError, IndexError):
            raise ValueError("level %d: there is no %s number %d" % (index, kind, order))

    for (kind, order), props in wanted.items():
        obj = find(kind, order)
        for name, value in props.items():
            if isinstance(value, Ref):
                entry = {"name": name, "type": "object", "value": find(value.kind, value.order)["id"]}
            else:
                entry = prop(name, value)
            obj.setdefault("properties", []).append(entry)

    def layer(lid, name, data, props=()):
        return {"data": data, "encoding": "csv", "height": height, "id": lid, "name": name,
                "opacity": 1, "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0,
                **({"properties": list(props)} if props else {})}

    return {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": [
            layer(1, "Ground", ground, [prop("solid", True), prop("tag", "Ground")]),
            layer(2, "Slopes", deco),
            layer(4, "Edges left", edges["left"]),
            layer(5, "Edges right", edges["right"]),
            layer(6, "Edges under", edges["bottom"]),
            {"draworder": "topdown", "id": 3, "name": "Objects", "objects": objects,
             "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 7, "nextobjectid": next_id[0], "orientation": "orthogonal",
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": tileset_file(world)}], "tilewidth": TILE, "type": "map",
        "version": "1.8", "width": width,
        **({"properties": [prop("world", world)]} if world != DEFAULT_WORLD else {}),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    levels = load_levels()
    for world in sorted({DEFAULT_WORLD} | {d.get("WORLD", DEFAULT_WORLD) for d in levels.values()}):
        with open(os.path.join(OUT, tileset_file(world)), "w") as f:
            json.dump(tileset(world), f, indent=1)
            f.write("\n")
    for i, drawn in sorted(levels.items()):
        with open(os.path.join(OUT, "level%d.tmj" % i), "w") as f:
            json.dump(level(i, drawn), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
