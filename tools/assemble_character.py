#!/usr/bin/env python3
"""Assemble the player character from its part SVGs and assets/art/character/parts.json.

Checks the part table (files exist, sizes match the SVGs, parents exist, pivots lie inside the
images) and writes one SVG of the assembled figure with the parts inlined, so the joints can be
looked at after rasterizing it with rsvg-convert.

  python3 tools/assemble_character.py --skin bo1 -o preview.svg
  python3 tools/assemble_character.py --skin bo2 --pose '{"thigh_front": 35, "shin_front": -50}' -o run.svg
  python3 tools/assemble_character.py --skin bo3 --clip Run -o run_keys.svg   # key poses in a row
  python3 tools/assemble_character.py --previews   # rewrites assets/art/character/preview_*.svg
"""
import argparse
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHAR_DIR = os.path.join(ROOT, 'assets', 'art', 'character')

# The preview canvas in figure pixels; the figure stands on the ground at (ORIGIN_X, ORIGIN_Y).
CANVAS = 96
ORIGIN_X, ORIGIN_Y = 46, 94


def mul(a, b):
    """Compose two affine matrices (a, b, c, d, e, f) as in SVG: a applied after b."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def joint(tx, ty, degrees_ccw, px, py):
    """translate(tx, ty) rotate(-degrees) translate(-px, -py): screen y points down, so a
    counter-clockwise turn on screen is a negative SVG angle."""
    r = math.radians(-degrees_ccw)
    c, s = math.cos(r), math.sin(r)
    return mul(mul((1, 0, 0, 1, tx, ty), (c, s, -s, c, 0, 0)), (1, 0, 0, 1, -px, -py))


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def load_table():
    with open(os.path.join(CHAR_DIR, 'parts.json')) as f:
        return json.load(f)


def check(table, skin_dir):
    """Returns a list of problems with the table for one skin folder."""
    problems = []
    names = {p['name'] for p in table['parts']}
    orders = [p['order'] for p in table['parts']]
    if len(set(orders)) != len(orders):
        problems.append('draw orders are not unique')
    for p in table['parts']:
        for file in [p['file']] + list(p.get('alternates', {}).values()):
            path = os.path.join(CHAR_DIR, skin_dir, file)
            if not os.path.exists(path):
                problems.append(f'{path}: missing')
                continue
            head = open(path).read(400)
            m = re.search(r'width="([\d.]+)"\s+height="([\d.]+)"', head)
            if not m or [float(m.group(1)), float(m.group(2))] != [float(v) for v in p['size']]:
                problems.append(f'{path}: size differs from the table {p["size"]}')
        w, h = p['size']
        for label, pt in [('pivot', p['pivot'])] + list(p.get('joints', {}).items()):
            if not (0 <= pt[0] <= w and 0 <= pt[1] <= h):
                problems.append(f'{p["name"]}: {label} {pt} outside {w}x{h}')
        if p['parent'] is None:
            if p['name'] != table['root']:
                problems.append(f'{p["name"]}: no parent but not the root')
        elif p['parent'] not in names:
            problems.append(f'{p["name"]}: unknown parent {p["parent"]}')
    return problems


def matrices(table, pose):
    """World (preview canvas) matrix of every part for the rest pose with overrides."""
    by_name = {p['name']: p for p in table['parts']}
    out = {}

    def solve(name):
        if name in out:
            return out[name]
        p = by_name[name]
        rot = pose.get(name, p['rest'].get('rotation', 0))
        if p['parent'] is None:
            rest = p['rest']
            m = joint(ORIGIN_X + rest.get('x', 0), ORIGIN_Y - rest.get('y', 0), rot, *p['pivot'])
        else:
            m = mul(solve(p['parent']), joint(*p['attach'], rot, *p['pivot']))
        out[name] = m
        return m

    for n in by_name:
        solve(n)
    return out


def inline(path, prefix):
    """The body of a part SVG, its ids prefixed so that several files can share one document."""
    src = open(path).read()
    body = re.sub(r'^.*?<svg[^>]*>', '', src, count=1, flags=re.S)
    body = body[:body.rfind('</svg>')]
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    return re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', body)


def assemble(table, skin_dir, pose, scale, marks, swaps=None):
    size = CANVAS * scale
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size:g}" height="{size:g}" '
             f'viewBox="0 0 {CANVAS} {CANVAS}">']
    lines += figure(table, skin_dir, pose, marks, swaps)
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


def assemble_clip(table, skin_dir, clip, scale, marks):
    """The key poses of one clip side by side, each in its own canvas-sized cell."""
    keys = table['key_poses'][clip]['keys']
    w = CANVAS * len(keys)
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * scale:g}" height="{CANVAS * scale:g}" '
             f'viewBox="0 0 {w} {CANVAS}">']
    for i, key in enumerate(keys):
        dx, dy = key.get('offset', [0, 0])
        lines.append(f'<g transform="translate({i * CANVAS + dx} {-dy})">')
        lines += figure(table, skin_dir, key['rotations'], marks, key.get('swap'), f'k{i}_')
        lines.append('</g>')
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


def figure(table, skin_dir, pose, marks, swaps, prefix=''):
    ms = matrices(table, pose)
    lines = []
    for p in sorted(table['parts'], key=lambda p: p['order']):
        m = ms[p['name']]
        mat = ' '.join(f'{v:.4f}' for v in m)
        lines.append(f'<g transform="matrix({mat})">')
        file = p.get('alternates', {}).get((swaps or {}).get(p['name']), p['file'])
        lines.append(inline(os.path.join(CHAR_DIR, skin_dir, file), f'{prefix}{skin_dir}_{p["name"]}_'))
        lines.append('</g>')
    if marks:
        for p in table['parts']:
            x, y = apply(ms[p['name']], *p['pivot'])
            lines.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="0.9" fill="#ff00ff"/>')
        lines.append(f'<line x1="0" y1="{ORIGIN_Y}" x2="{CANVAS}" y2="{ORIGIN_Y}" stroke="#00c0ff" stroke-width="0.5"/>')
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--skin', default='bo1', help='skin folder: bo1, bo2 or bo3')
    ap.add_argument('--pose', default='{}', help='JSON object: part name -> rotation in degrees')
    ap.add_argument('--scale', type=float, default=2, help='output pixels per figure pixel')
    ap.add_argument('--swap', default='{}', help='JSON object: part name -> alternate name, e.g. {"head": "hit"}')
    ap.add_argument('--clip', help='draw the key poses of this clip side by side')
    ap.add_argument('--marks', action='store_true', help='draw the pivots and the ground line')
    ap.add_argument('-o', '--out', help='output SVG')
    ap.add_argument('--previews', action='store_true', help='rewrite the three preview SVGs')
    args = ap.parse_args()

    table = load_table()
    skins = list(table['skins'].values()) if args.previews else [args.skin]
    bad = [msg for s in skins for msg in check(table, s)]
    if bad:
        print('\n'.join(bad), file=sys.stderr)
        return 1
    if args.previews:
        for s in skins:
            with open(os.path.join(CHAR_DIR, f'preview_{s}.svg'), 'w') as f:
                f.write(assemble(table, s, {}, 2, False))
        return 0
    if args.clip:
        if args.clip not in table.get('key_poses', {}):
            print(f'no key poses for clip {args.clip}', file=sys.stderr)
            return 1
        svg = assemble_clip(table, args.skin, args.clip, args.scale, args.marks)
    else:
        svg = assemble(table, args.skin, json.loads(args.pose), args.scale, args.marks, json.loads(args.swap))
    if args.out:
        with open(args.out, 'w') as f:
            f.write(svg)
    else:
        sys.stdout.write(svg)
    return 0


if __name__ == '__main__':
    sys.exit(main())
