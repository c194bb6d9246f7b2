#!/usr/bin/env python3
"""Draws the effects (fx/), the thrower's nut, and the extra menu pieces (new files in ui/).

Run from anywhere:  python3 assets/art/fx/draw_fx.py
The outfit cards copy the drawing of character/preview_bo*.svg; run this again after the
previews change.
"""
import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ART, "enemies"))
from draw_enemies import OL, Svg, el, f, nut, plain, shaded, star_path, streak  # noqa: E402

UI = os.path.join(ART, "ui")


def write(folder, name, s):
    with open(os.path.join(folder, name), "w") as fh:
        fh.write(s.text())


# ---------------------------------------------------------------------------------------------
# The thrown nut and its break-up

def nuts():
    for k in range(4):
        s = Svg(28, 28, "The thrower's nut, spin frame %d (a quarter turn each)." % k)
        nut(s, 14, 14.5, 10.5, rot=k * 90, sw=2.5)
        write(HERE, "nut_%d.svg" % k, s)
    # pieces: (start angle of flight in degrees, spin per frame, kind)
    pieces = [(-140, -50, "cap"), (-30, 60, "half_r"), (160, -70, "half_l"), (70, 40, "crumb"),
              (110, -30, "crumb"), (-85, 80, "crumb"), (20, 20, "crumb")]
    for k in range(4):
        s = Svg(64, 64, "The nut breaking up, frame %d: shell pieces fly apart." % k)
        op = [1, 1, 0.8, 0.45][k]
        s.add('<g opacity="%s">' % f(op))
        # a little dust ring
        r = [7, 13, 19, 24][k]
        s.add(el("circle", cx=32, cy=32, r=r, fill="none", stroke="#f2dfbd", stroke_width=[5, 4, 3, 2][k],
                 opacity=[0.9, 0.7, 0.5, 0.3][k]))
        for ang, spin, kind in pieces:
            dist = [3, 10, 17, 23][k] * (0.8 if kind == "crumb" else 1.0)
            a = math.radians(ang)
            x, y = 32 + dist * math.cos(a), 32 + dist * math.sin(a) + [0, 0, 1.5, 4][k]
            s.add('<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y), f(spin * k)))
            if kind == "cap":
                s.add(el("path", d="M-7,2 Q-7,-6 0,-6 Q7,-6 7,2 Q0,0 -7,2 Z", fill="#7d4628", stroke=OL,
                         stroke_width=2.2, stroke_linejoin="round"))
                s.add(el("path", d="M0,-6 q1,-3 3,-4", fill="none", stroke=OL, stroke_width=2.2, stroke_linecap="round"))
            elif kind.startswith("half"):
                sg = 1 if kind == "half_r" else -1
                s.add(el("path", d="M0,-6 Q%s,-6 %s,2 Q%s,8 0,7 L%s,3 L0,0 L%s,-3 Z" % (
                    f(sg * 8), f(sg * 7), f(sg * 5), f(sg * 2), f(sg * 2)), fill="#c27b45", stroke=OL,
                    stroke_width=2.2, stroke_linejoin="round"))
                s.add(streak("M%s,-3 q%s,2 %s,5" % (f(sg * 4), f(sg * 1.5), f(sg * 1.5)), "#e9aa5e", 1.6))
            else:
                s.add(el("path", d="M-2.5,-2 L2.5,-2.5 L2,2.5 L-2.5,2 Z", fill="#e9aa5e", stroke=OL,
                         stroke_width=1.6, stroke_linejoin="round"))
            s.add("</g>")
        s.add("</g>")
        write(HERE, "nut_break_%d.svg" % k, s)


# ---------------------------------------------------------------------------------------------
# The spider's thread: 8 px wide, repeats every 64 px down.

def thread():
    s = Svg(8, 64, "The spider's thread; repeats vertically (tile or stretch along the line).")
    s.add(el("rect", x=2.25, y=0, width=3.5, height=64, fill=OL, opacity=0.55))
    s.add(el("rect", x=3.1, y=0, width=1.8, height=64, fill="#f6f2ff"))
    for y in (16, 48):
        s.add(el("ellipse", cx=4, cy=y, rx=2.6, ry=1.8, fill="#f6f2ff", stroke=OL, stroke_width=1, stroke_opacity=0.55))
    write(HERE, "thread.svg", s)


# ---------------------------------------------------------------------------------------------
# The kill poof and the hit spark

def cloud(s, cx, cy, r, fill="#ffffff", shade="#e3dcf2", sw=2.5):
    lobes = [(0, 0, 1.0), (-0.8, 0.25, 0.7), (0.8, 0.25, 0.72), (-0.4, -0.55, 0.7), (0.45, -0.5, 0.68)]
    for dx, dy, rr in lobes:
        s.add(el("circle", cx=cx + dx * r, cy=cy + dy * r, r=rr * r + sw / 2, fill=OL))
    for dx, dy, rr in lobes:
        s.add(el("circle", cx=cx + dx * r, cy=cy + dy * r, r=rr * r - sw / 2, fill=shade))
    for dx, dy, rr in lobes:
        s.add(el("circle", cx=cx + dx * r + r * 0.08, cy=cy + dy * r - r * 0.1, r=rr * r * 0.85 - sw / 2, fill=fill))


def poof():
    for k in range(4):
        s = Svg(96, 96, "The kill poof, frame %d: a white puff that grows and breaks apart." % k)
        op = [1, 1, 0.85, 0.5][k]
        s.add('<g opacity="%s">' % f(op))
        if k == 0:
            cloud(s, 48, 50, 14)
        elif k == 1:
            cloud(s, 48, 49, 22)
        else:
            dist = [0, 0, 26, 34][k]
            rr = [0, 0, 13, 8][k]
            for i in range(6):
                a = math.radians(i * 60 + 30 * (k - 2))
                cloud(s, 48 + dist * math.cos(a), 48 + dist * math.sin(a), rr, sw=2.2)
        # sparkles
        for i in range(4):
            a = math.radians(45 + i * 90 + k * 12)
            d = [20, 32, 38, 42][k]
            s.add(star_path(48 + d * math.cos(a), 48 + d * math.sin(a), [4, 5.5, 5, 3.5][k], [1.8, 2.4, 2.2, 1.5][k],
                            fill="#ffd23f", sw=1.5))
        s.add("</g>")
        write(HERE, "poof_%d.svg" % k, s)


def spark():
    for k in range(3):
        s = Svg(48, 48, "The hit spark, frame %d." % k)
        ro = [12, 20, 16][k]
        ri = [5, 7, 4][k]
        op = [1, 1, 0.6][k]
        s.add('<g opacity="%s">' % f(op))
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            r0, r1 = [9, 14, 18][k], [15, 22, 23][k]
            s.add(el("line", x1=24 + r0 * math.cos(a), y1=24 + r0 * math.sin(a), x2=24 + r1 * math.cos(a),
                     y2=24 + r1 * math.sin(a), stroke="#ff8a3d", stroke_width=[3, 3, 2][k], stroke_linecap="round"))
        s.add(star_path(24, 24, ro, ri, fill="#fff3a0", sw=2.5, rot=[0, 10, 20][k]))
        s.add(star_path(24, 24, ro * 0.5, ri * 0.6, fill="#ffffff", sw=0, stroke="none", rot=[0, 10, 20][k]))
        s.add("</g>")
        write(HERE, "spark_%d.svg" % k, s)


# ---------------------------------------------------------------------------------------------
# Extra menu pieces in ui/

def score_popup():
    s = Svg(96, 40, "Plate behind a score popup's text; nine-slice with 20 px sides.")
    s.add(el("rect", x=2, y=5, width=92, height=33, rx=16.5, fill="#3c2f6a", opacity=0.35))
    s.add(el("rect", x=2, y=2, width=92, height=33, rx=16.5, fill="#3c2f6a", opacity=0.6, stroke="#fff6e0", stroke_width=2.5))
    s.add(streak("M14,9 H34", "#ffffff", 2.5).replace("/>", ' opacity="0.5"/>'))
    write(UI, "score_popup.svg", s)


STAR = "M24,3.5 L29.6,16 L43.3,17.3 L33,26.6 L36,40 L24,33.1 L12,40 L15,26.6 L4.7,17.3 L18.4,16 Z"


def big_star(full):
    s = Svg(96, 96, "Rating prompt star, %s." % ("lit" if full else "empty"))
    cid = s.uid()
    s.open("translate(0 2) scale(2)")
    s.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, STAR))
    if full:
        s.add(el("path", d=STAR, fill="#ffd23f"))
        s.add('<g clip-path="url(#%s)"><path d="M24,24 L48,17 V48 H24 Z M24,24 V48 H0 V44 Z" fill="#f5a623"/></g>' % cid)
        s.add(el("path", d=STAR, fill="none", stroke=OL, stroke_width=1.75, stroke_linejoin="round"))
        s.add(streak("M21,12.5 L23.5,7.5", "#fff7c2", 1.8))
        s.add(el("circle", cx=16.5, cy=19.5, r=1.2, fill="#fff7c2"))
    else:
        s.add(el("path", d=STAR, fill="#b9bfd0"))
        s.add('<g clip-path="url(#%s)"><path d="M24,24 L48,17 V48 H24 Z M24,24 V48 H0 V44 Z" fill="#9aa3b8"/></g>' % cid)
        s.add(el("path", d=STAR, fill="none", stroke=OL, stroke_width=1.75, stroke_linejoin="round"))
        s.add(streak("M21,12.5 L23.5,7.5", "#e4e8f2", 1.8))
    s.close()
    write(UI, "rate_star_%s.svg" % ("full" if full else "empty"), s)


def chest(open_):
    s = Svg(128, 128, "Daily reward chest, %s." % ("open, coins shining out" if open_ else "closed"))
    wood, wood_sh, wood_lt = "#e9aa5e", "#c27f3d", "#f2c27f"
    gold, gold_sh = "#ffd23f", "#f0a020"
    s.add(el("ellipse", cx=64, cy=118, rx=50, ry=6, fill="#3c2f6a", opacity=0.25))
    if open_:
        # glow and coins
        for i in range(9):
            a = math.radians(-90 + (i - 4) * 20)
            s.add(el("path", d="M64,62 L%s,%s L%s,%s Z" % (
                f(64 + 56 * math.cos(a - 0.07)), f(62 + 56 * math.sin(a - 0.07)),
                f(64 + 56 * math.cos(a + 0.07)), f(62 + 56 * math.sin(a + 0.07))), fill="#fff3a0", opacity=0.7))
        # open lid behind
        shaded(s, "path", dict(d="M18,58 L24,20 Q64,10 104,20 L110,58 Z"), wood, wood_sh, dx=3, dy=-3)
        s.add(el("path", d="M26,52 L30,26 Q64,18 98,26 L102,52 Z", fill="#7d4628", stroke=OL, stroke_width=2.5))
        for cx, cy in ((46, 56), (64, 50), (82, 56), (55, 60), (73, 60)):
            s.add(el("ellipse", cx=cx, cy=cy, rx=10, ry=6.5, fill=gold, stroke=OL, stroke_width=2.5))
            s.add(el("ellipse", cx=cx, cy=cy - 0.5, rx=5, ry=3, fill=gold_sh))
        s.add(star_path(44, 34, 6, 2.5, fill="#fff7c2", sw=1.8))
        s.add(star_path(86, 30, 4.5, 2, fill="#fff7c2", sw=1.5))
    # box
    shaded(s, "rect", dict(x=16, y=62, width=96, height=52, rx=6), wood, wood_sh, dx=4, dy=-3,
           light=streak("M26,70 H70", wood_lt, 3))
    for x in (44, 84):
        s.add(el("line", x1=x, y1=64, x2=x, y2=112, stroke=wood_sh, stroke_width=2.5))
    # gold bands
    for x in (18, 100):
        plain(s, "rect", dict(x=x, y=62, width=10, height=52, rx=2), gold, sw=2.5)
    if not open_:
        # closed lid
        shaded(s, "path", dict(d="M14,64 L14,44 Q14,26 64,26 Q114,26 114,44 L114,64 Z"), wood, wood_sh, dx=4, dy=-3,
               light=streak("M28,38 Q50,31 80,32", wood_lt, 3))
        for x in (16, 102):
            plain(s, "path", dict(d="M%s,64 V44 Q%s,30 %s,29 V64 Z" % (f(x), f(x), f(x + 10)) if x < 64 else
                                   "M%s,64 V29 Q%s,30 %s,44 V64 Z" % (f(x), f(x + 10), f(x + 10))), gold, sw=2.5)
        plain(s, "rect", dict(x=12, y=60, width=104, height=8, rx=3), gold_sh, sw=2.5)
    else:
        plain(s, "rect", dict(x=12, y=58, width=104, height=8, rx=3), gold_sh, sw=2.5)
    # lock plate
    plain(s, "rect", dict(x=54, y=60 if not open_ else 66, width=20, height=22, rx=4), gold, sw=2.5)
    s.add(el("circle", cx=64, cy=69 if not open_ else 75, r=3, fill=OL))
    s.add(el("rect", x=62.5, y=69 if not open_ else 75, width=3, height=7, rx=1.5, fill=OL))
    write(UI, "chest_%s.svg" % ("open" if open_ else "closed"), s)


def padlock():
    s = Svg(64, 64, "A padlock: a locked outfit or feature.")
    d = "M20,30 V21 Q20,8 32,8 Q44,8 44,21 V30"
    s.add(el("path", d=d, fill="none", stroke=OL, stroke_width=10, stroke_linecap="round"))
    s.add(el("path", d=d, fill="none", stroke="#b9bfd0", stroke_width=4.5, stroke_linecap="round"))
    s.add(streak("M23,21 Q23,12 30,11", "#e4e8f2", 2))
    shaded(s, "rect", dict(x=11, y=27, width=42, height=32, rx=7), "#ffd23f", "#f0a020", dx=3, dy=-3,
           light=streak("M17,33 H33", "#fff3a0", 2.6))
    s.add(el("circle", cx=32, cy=40, r=4.2, fill=OL))
    s.add(el("rect", x=30, y=40, width=4, height=10, rx=2, fill=OL))
    write(UI, "padlock.svg", s)


def preview_body(bo):
    text = open(os.path.join(ART, "character", "preview_%s.svg" % bo)).read()
    m = re.search(r"<svg\b[^>]*>", text)
    body = text[m.end():text.rindex("</svg>")]
    return body.replace('id="', 'id="card_').replace("url(#", "url(#card_")


CARD_COL = {"bo1": ("#ff5a4e", "#d83a42", "#ffb0a6"), "bo2": ("#5cc45a", "#3c9a45", "#9be86a"),
            "bo3": ("#44a6ff", "#2a73d8", "#a8dcff")}


def cards():
    for bo, (c, sh, lt) in CARD_COL.items():
        s = Svg(200, 260, "Outfit card for the menu: the %s outfit standing on a spotlight." % bo)
        s.add(el("rect", x=4, y=10, width=192, height=246, rx=22, fill="#3c2f6a", opacity=0.4))
        s.add(el("rect", x=4, y=4, width=192, height=246, rx=22, fill=c, stroke=OL, stroke_width=4))
        s.add(el("rect", x=16, y=16, width=168, height=182, rx=14, fill="#fff6e0", stroke=OL, stroke_width=3))
        s.add(el("circle", cx=100, cy=104, r=72, fill=lt, opacity=0.55))
        s.add(el("circle", cx=100, cy=104, r=52, fill="#ffffff", opacity=0.5))
        s.add(el("ellipse", cx=100, cy=184, rx=44, ry=8, fill="#3c2f6a", opacity=0.25))
        # the standing figure, 2x on its 96 px canvas: feet at (46, 94) of it
        scale = 1.75
        x0, y0 = 100 - 46 * scale, 186 - 94 * scale
        s.add('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 96 96" overflow="visible">%s</svg>' % (
            f(x0), f(y0), f(96 * scale), f(96 * scale), preview_body(bo)))
        # plate for the name or price, drawn by the game over it
        s.add(el("rect", x=24, y=208, width=152, height=32, rx=16, fill=sh, stroke=OL, stroke_width=3))
        s.add(streak("M36,216 H80", lt, 3))
        s.add(streak("M14,30 Q14,14 30,14", lt, 4))
        for cx, cy in ((12, 12), (188, 12)):
            s.add(el("circle", cx=cx, cy=cy, r=5, fill="#ffd23f", stroke=OL, stroke_width=2))
        write(UI, "outfit_card_%s.svg" % bo, s)
    s = Svg(200, 260, "Marker over the worn outfit's card: a gold frame with a tick.")
    s.add(el("rect", x=3, y=3, width=194, height=248, rx=23, fill="none", stroke="#ffd23f", stroke_width=6))
    s.add(el("rect", x=0.5, y=0.5, width=199, height=253, rx=25, fill="none", stroke=OL, stroke_width=1.5))
    s.add(el("rect", x=6.5, y=6.5, width=187, height=241, rx=20, fill="none", stroke=OL, stroke_width=1.5))
    plain(s, "circle", dict(cx=170, cy=34, r=20), "#5cc45a", sw=3)
    s.add(el("path", d="M160,34 L167,42 L181,26", fill="none", stroke=OL, stroke_width=8, stroke_linecap="round", stroke_linejoin="round"))
    s.add(el("path", d="M160,34 L167,42 L181,26", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", stroke_linejoin="round"))
    write(UI, "outfit_selected.svg", s)


def emblem(s, cx, cy, r):
    """The game's emblem: a sprout with curling roots in a round badge."""
    s.add(el("circle", cx=cx, cy=cy + 8, r=r, fill="#3c2f6a", opacity=0.35))
    s.add(el("circle", cx=cx, cy=cy, r=r, fill="#7b5cff", stroke=OL, stroke_width=6))
    s.add(el("circle", cx=cx, cy=cy, r=r - 22, fill="#fff6e0", stroke=OL, stroke_width=5))
    s.add(streak("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - r + 12), f(cy - 30), f(r - 12), f(r - 12), f(cx - 30), f(cy - r + 12)),
                 "#b9a6ff", 8))
    cid = s.uid()
    s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, el("circle", cx=cx, cy=cy, r=r - 24)))
    s.add('<g clip-path="url(#%s)"><g transform="translate(%s %s) scale(1.5) translate(%s %s)">' % (
        cid, f(cx), f(cy + 14), f(-cx), f(-cy)))
    # soil mound
    shaded(s, "path", dict(d="M%s,%s Q%s,%s %s,%s V%s H%s Z" % (f(cx - 110), f(cy + 60), f(cx), f(cy - 10), f(cx + 110), f(cy + 60),
                                               f(cy + 160), f(cx - 110))),
           "#c27b45", "#9a5a30", dx=6, dy=-5, sw=5)
    # roots
    for d in ("M{0},{1} q-10,30 -40,36 q-20,4 -26,-8", "M{0},{1} q6,34 34,40 q18,2 24,-10", "M{0},{1} q0,40 -6,62"):
        path = d.format(f(cx), f(cy + 20))
        s.add(el("path", d=path, fill="none", stroke=OL, stroke_width=14, stroke_linecap="round"))
        s.add(el("path", d=path, fill="none", stroke="#e9aa5e", stroke_width=7, stroke_linecap="round"))
    # stem and leaves
    s.add(el("path", d="M%s,%s Q%s,%s %s,%s" % (f(cx), f(cy + 22), f(cx - 6), f(cy - 20), f(cx + 4), f(cy - 50)),
             fill="none", stroke=OL, stroke_width=15, stroke_linecap="round"))
    s.add(el("path", d="M%s,%s Q%s,%s %s,%s" % (f(cx), f(cy + 22), f(cx - 6), f(cy - 20), f(cx + 4), f(cy - 50)),
             fill="none", stroke="#48a83a", stroke_width=8, stroke_linecap="round"))
    for sg in (-1, 1):
        leaf = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(cx + 2), f(cy - 40), f(cx + sg * 30), f(cy - 95), f(cx + sg * 80), f(cy - 70),
            f(cx + sg * 50), f(cy - 20), f(cx + 2), f(cy - 40))
        shaded(s, "path", dict(d=leaf), "#6fcf4a", "#48a83a", dx=sg * 5, dy=-5, sw=5,
               light=streak("M%s,%s Q%s,%s %s,%s" % (f(cx + sg * 14), f(cy - 52), f(cx + sg * 34), f(cy - 78),
                                                     f(cx + sg * 62), f(cy - 72)), "#a6ec75", 5))
    s.add("</g></g>")
    s.add(el("circle", cx=cx, cy=cy, r=r - 22, fill="none", stroke=OL, stroke_width=5))
    for a, rr in ((-40, 16), (200, 12), (150, 9)):
        aa = math.radians(a)
        s.add(star_path(cx + (r - 11) * math.cos(aa), cy + (r - 11) * math.sin(aa), rr, rr * 0.45, fill="#ffd23f", sw=2.5))


def loading():
    s = Svg(1280, 720, "Loading overlay: the level background, dimmed, with the game's emblem.")
    text = open(os.path.join(ART, "bg", "background.svg")).read()
    m = re.search(r"<svg\b[^>]*>", text)
    body = text[m.end():text.rindex("</svg>")]
    s.add(body.replace('id="', 'id="ld_').replace("url(#", "url(#ld_"))
    s.add(el("rect", width=1280, height=720, fill="#3c2f6a", opacity=0.35))
    # the dots of the loading bar sit under the emblem; the game may light them in turn
    emblem(s, 640, 330, 170)
    for i in range(5):
        s.add(el("circle", cx=560 + i * 40, cy=590, r=11, fill="#fff6e0", stroke=OL, stroke_width=4))
    write(UI, "loading_bg.svg", s)
    s = Svg(96, 96, "Loading spinner: eight dots fading round a ring; rotate it in 45 degree steps.")
    for i in range(8):
        a = math.radians(-90 + i * 45)
        s.add(el("circle", cx=48 + 34 * math.cos(a), cy=48 + 34 * math.sin(a), r=4 + i * 0.8, fill="#fff6e0",
                 stroke=OL, stroke_width=2.5, opacity=0.3 + i * 0.1))
    write(UI, "loading_spinner.svg", s)


def coin_pile(s, cx, cy, sc=1.0):
    """Three stacked coins and one standing, for the daily tiles."""
    gold, gold_sh = "#ffd23f", "#f0a020"
    for i in range(3):
        y = cy + 10 * sc - i * 6 * sc
        s.add(el("ellipse", cx=cx - 6 * sc, cy=y + 3 * sc, rx=13 * sc, ry=5 * sc, fill=gold_sh, stroke=OL, stroke_width=2.5))
        s.add(el("ellipse", cx=cx - 6 * sc, cy=y, rx=13 * sc, ry=5 * sc, fill=gold, stroke=OL, stroke_width=2.5))
    s.add(el("ellipse", cx=cx + 10 * sc, cy=cy + 2 * sc, rx=9 * sc, ry=12 * sc, fill=gold, stroke=OL, stroke_width=2.5))
    s.add(el("ellipse", cx=cx + 10 * sc, cy=cy + 2 * sc, rx=5 * sc, ry=7.5 * sc, fill=gold_sh))
    s.add(streak("M%s,%s q-2,4 -1,9" % (f(cx + 5 * sc), f(cy - 6 * sc)), "#fff3a0", 2))


def day_tiles():
    """Tiles of the daily reward ladder: plain, today's, and the collected overlay (120x140)."""
    for name, rim, face, glow in (("day_tile", "#7b5cff", "#fff6e0", None), ("day_tile_today", "#f0a020", "#fff3a0", "#ffd23f")):
        s = Svg(120, 140, "Daily reward day tile%s; the day and the amount are drawn as text over it." % (
            ", today's (gold)" if glow else ""))
        s.add(el("rect", x=4, y=9, width=112, height=128, rx=18, fill="#3c2f6a", opacity=0.35))
        if glow:
            s.add(el("rect", x=2.5, y=2.5, width=115, height=129, rx=19, fill="none", stroke=glow, stroke_width=2.5, opacity=0.8))
        s.add(el("rect", x=5, y=5, width=110, height=126, rx=16, fill=rim, stroke=OL, stroke_width=3.5))
        s.add(el("rect", x=13, y=30, width=94, height=92, rx=10, fill=face, stroke=OL, stroke_width=3))
        s.add(streak("M14,15 H50", "#ffffff" if glow else "#b9a6ff", 3))
        coin_pile(s, 60, 64, 1.3)
        if glow:
            s.add(star_path(28, 46, 6, 2.6, fill="#ffffff", sw=1.8))
            s.add(star_path(94, 96, 4.5, 2, fill="#ffffff", sw=1.5))
        write(UI, name + ".svg", s)
    s = Svg(120, 140, "Overlay over a collected day tile: dimmed, with a green tick.")
    s.add(el("rect", x=5, y=5, width=110, height=126, rx=16, fill="#3c2f6a", opacity=0.55))
    plain(s, "circle", dict(cx=60, cy=72, r=26), "#5cc45a", sw=3.5)
    s.add(el("path", d="M47,72 L56,82 L74,61", fill="none", stroke=OL, stroke_width=10, stroke_linecap="round", stroke_linejoin="round"))
    s.add(el("path", d="M47,72 L56,82 L74,61", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", stroke_linejoin="round"))
    write(UI, "day_tile_collected.svg", s)
    s = Svg(64, 64, "A pile of coins: the daily reward and coin gift amounts.")
    coin_pile(s, 32, 28, 1.4)
    write(UI, "icon_coin_pile.svg", s)


def outfit_locked_and_store():
    s = Svg(200, 260, "Overlay over an outfit card that is not owned: dimmed, with a padlock.")
    s.add(el("rect", x=4, y=4, width=192, height=246, rx=22, fill="#3c2f6a", opacity=0.6))
    s.open("translate(60 70) scale(1.25)")
    d = "M20,30 V21 Q20,8 32,8 Q44,8 44,21 V30"
    s.add(el("path", d=d, fill="none", stroke=OL, stroke_width=10, stroke_linecap="round"))
    s.add(el("path", d=d, fill="none", stroke="#b9bfd0", stroke_width=4.5, stroke_linecap="round"))
    shaded(s, "rect", dict(x=11, y=27, width=42, height=32, rx=7), "#ffd23f", "#f0a020", dx=3, dy=-3,
           light=streak("M17,33 H33", "#fff3a0", 2.6))
    s.add(el("circle", cx=32, cy=40, r=4.2, fill=OL))
    s.add(el("rect", x=30, y=40, width=4, height=10, rx=2, fill=OL))
    s.close()
    write(UI, "outfit_locked.svg", s)
    s = Svg(64, 64, "The store button's icon: a shirt on a hanger.")
    s.add(el("path", d="M32,14 q-4,0 -4,-4 q0,-4 4,-4 q4,0 4,4 q0,3 -4,5 L10,24", fill="none", stroke=OL, stroke_width=3,
             stroke_linecap="round", stroke_linejoin="round"))
    s.add(el("path", d="M32,15 L54,24", stroke=OL, stroke_width=3, stroke_linecap="round"))
    shirt = "M20,20 L32,24 L44,20 L58,30 L52,40 L46,36 V58 H18 V36 L12,40 L6,30 Z"
    shaded(s, "path", dict(d=shirt), "#ff5a4e", "#d83a42", dx=3, dy=-2, light=streak("M24,30 V44", "#ffb0a6", 2.6))
    s.add(el("path", d="M26,21 Q32,28 38,21", fill="none", stroke=OL, stroke_width=2.5, stroke_linecap="round"))
    s.add(star_path(32, 43, 6, 2.6, fill="#ffd23f", sw=2))
    write(UI, "icon_store.svg", s)


def main():
    random.seed(7)
    nuts()
    thread()
    poof()
    spark()
    score_popup()
    big_star(True)
    big_star(False)
    chest(False)
    chest(True)
    padlock()
    day_tiles()
    cards()
    outfit_locked_and_store()
    loading()


if __name__ == "__main__":
    main()
