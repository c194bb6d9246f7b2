#!/usr/bin/env python3
"""Draws the nine enemy creatures, their frames and frames.json.

Run from anywhere:  python3 assets/art/enemies/draw_enemies.py [--sheet /tmp/enemies.svg]
(--sheet also writes one picture of every frame at 2x, pivots and boxes in magenta, the throw,
probe and thread points in green; rasterize it with rsvg-convert to look at it.)
Every creature faces +x. Shapes follow the look of the rest of the art: a #2b2340 outline,
a darker tone on the lower back side, a light streak on the upper front.
"""
import json
import math
import re
import sys
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OL = "#2b2340"

# metal of the spikes, as on the spike tiles
MET, MET_SH, RED = "#e4e8f2", "#9aa3b8", "#ff5a4e"


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Svg:
    def __init__(self, w, h, comment):
        self.w, self.h, self.comment = w, h, comment
        self.defs, self.body, self.n = [], [], 0
        self.stack = []

    def uid(self, p="c"):
        self.n += 1
        return "%s%d" % (p, self.n)

    def add(self, s):
        self.body.append(s)

    def open(self, transform):
        self.add('<g transform="%s">' % transform)

    def close(self):
        self.add("</g>")

    def text(self):
        d = "<defs>%s</defs>\n" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                "  <!-- %s -->\n%s%s\n</svg>\n" % (self.w, self.h, self.w, self.h, self.comment, d,
                                                   "\n".join(self.body)))


def el(tag, **a):
    return "<%s %s/>" % (tag, " ".join('%s="%s"' % (k.replace("_", "-"), f(v) if isinstance(v, float) else v)
                                       for k, v in a.items()))


def shaded(s, tag, geo, fill, shade, dx=3.0, dy=-3.0, sw=3.0, light=None, opacity=None):
    """A shape in two tones: the shade shows on the lower back (left) side, outline on top."""
    cid = s.uid()
    s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, el(tag, **geo)))
    op = {} if opacity is None else {"opacity": opacity}
    s.add(el(tag, fill=shade, **geo, **op))
    s.add('<g clip-path="url(#%s)"><g transform="translate(%s %s)">%s</g></g>'
          % (cid, f(dx), f(dy), el(tag, fill=fill, **geo, **op)))
    if light:
        s.add(light)
    if sw:
        s.add(el(tag, fill="none", stroke=OL, stroke_width=sw, stroke_linejoin="round", **geo))


def streak(d, color, w=2.5):
    return el("path", d=d, fill="none", stroke=color, stroke_width=w, stroke_linecap="round")


def plain(s, tag, geo, fill, sw=3.0):
    s.add(el(tag, fill=fill, stroke=OL, stroke_width=sw, stroke_linejoin="round", **geo))


def spike(s, x, y, ang, length, width, sw=2.2):
    """A metal spike with a red tip, its base centred at (x, y), pointing at ang degrees
    (0 = up, positive = clockwise on screen)."""
    w2 = width / 2.0
    s.add('<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y), f(ang)))
    s.add(el("path", d="M%s,0 L0,%s L%s,0 Z" % (f(-w2), f(-length), f(w2)), fill=MET, stroke=OL,
             stroke_width=sw, stroke_linejoin="round"))
    s.add(el("path", d="M0,%s L%s,-0.8 L0,-0.8 Z" % (f(-length + 2), f(w2 - 1.2)), fill=MET_SH))
    t = length * 0.3
    s.add(el("path", d="M%s,%s L0,%s L%s,%s Z" % (f(-w2 * 0.3), f(-length + t), f(-length), f(w2 * 0.3),
                                                   f(-length + t)),
             fill=RED, stroke=OL, stroke_width=1.4, stroke_linejoin="round"))
    s.add("</g>")


def eye(s, cx, cy, rx, ry, look=1.0, lid=None, pupil=OL, iris=None, sw=2.0):
    """A white eye with a pupil toward the front; lid = angle of an angry lid (degrees)."""
    s.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#ffffff", stroke=OL, stroke_width=sw))
    px, py = cx + look * rx * 0.35, cy + ry * 0.1
    if iris:
        s.add(el("ellipse", cx=px, cy=py, rx=rx * 0.62, ry=ry * 0.62, fill=iris))
    s.add(el("ellipse", cx=px, cy=py, rx=rx * 0.42, ry=ry * 0.5, fill=pupil))
    s.add(el("circle", cx=px + rx * 0.15, cy=py - ry * 0.22, r=max(0.8, rx * 0.16), fill="#ffffff"))
    if lid is not None:
        cid = s.uid()
        s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry)))
        a = math.radians(lid)
        # a lid over the top part, sloping down toward the front when lid > 0
        x0, x1 = cx - rx - 1, cx + rx + 1
        y0 = cy - ry * 0.35 - math.tan(a) * rx
        y1 = cy - ry * 0.35 + math.tan(a) * rx
        s.add('<g clip-path="url(#%s)">%s</g>' % (cid, el("path", d="M%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(x0), f(y0), f(x1), f(y1), f(x1), f(cy - ry - 2), f(x0), f(cy - ry - 2)), fill=lid_color[0])))
        s.add(el("line", x1=x0 + 1, y1=y0 + 0.4, x2=x1 - 1, y2=y1 - 0.4, stroke=OL, stroke_width=2.2,
                 stroke_linecap="round"))
        s.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="none", stroke=OL, stroke_width=sw))


lid_color = ["#000"]


def xeye(s, cx, cy, r, w=2.4):
    s.add(el("path", d="M%s,%s L%s,%s M%s,%s L%s,%s" % (f(cx - r), f(cy - r), f(cx + r), f(cy + r),
                                                        f(cx - r), f(cy + r), f(cx + r), f(cy - r)),
             stroke=OL, stroke_width=w, stroke_linecap="round", fill="none"))


def swirl(s, cx, cy, r, w=2.0):
    s.add(el("path", d="M%s,%s a%s,%s 0 1 1 %s,%s a%s,%s 0 1 1 %s,%s" % (
        f(cx), f(cy), f(r * 0.5), f(r * 0.5), f(r * 0.5), f(0), f(r), f(r), f(-r * 1.5), f(0)),
        stroke=OL, stroke_width=w, stroke_linecap="round", fill="none"))


def stars_dazed(s, cx, cy, rx, phase=0.0):
    """Three little stars circling over a dazed head."""
    for k in range(3):
        a = phase + k * 2 * math.pi / 3
        x, y = cx + rx * math.cos(a), cy + rx * 0.3 * math.sin(a)
        s.add(star_path(x, y, 3.6, 1.6, fill="#ffd23f", sw=1.3))


def star_path(cx, cy, ro, ri, fill, sw=2.0, stroke=OL, rot=0.0):
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot - 90 + k * 36)
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return el("path", d="M" + " L".join(pts) + " Z", fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round")


def mouth(s, d, w=2.0):
    s.add(el("path", d=d, fill="none", stroke=OL, stroke_width=w, stroke_linecap="round",
             stroke_linejoin="round"))


# ---------------------------------------------------------------------------------------------
# E1: the plain walker, a purple-capped mushroom on two stubby feet. Soft, round: safe to stomp.

E1_CAP, E1_CAP_SH, E1_CAP_LT = "#9b7bff", "#7b5cff", "#c9b8ff"
STEM, STEM_SH = "#fff6e0", "#f0d2a8"


def e1(state, k):
    s = Svg(72, 72, "Walker (e1) %s frame %d: a mushroom on two feet, facing +x." % (state, k))
    bob, lf, rf, squash, facing = 0.0, 0.0, 0.0, 1.0, 1.0
    if state == "run":
        bob = [0, -2, 0, -2][k]
        lf = [-5, 0, 5, 0][k]
        rf = -lf
    if state == "turn":
        facing = [0.35, -0.2][k]
    if state == "die":
        squash = [0.62, 0.5][k]
    s.open("translate(36 70) scale(1 %s) translate(-36 -70)" % f(squash))
    # feet
    for fx, col, lift in ((28 + lf, "#7d4628", 0 if lf <= 0 else -2), (44 + rf, "#9a5a30", 0 if rf <= 0 else -2)):
        shaded(s, "ellipse", dict(cx=fx, cy=65 + lift, rx=7.5, ry=4.5), col, "#5c321c", dx=1.5, dy=-1.5, sw=2.5)
    s.open("translate(0 %s)" % f(bob))
    # stem / face
    shaded(s, "rect", dict(x=20, y=30, width=32, height=32, rx=13), STEM, STEM_SH, dx=3, dy=-2)
    fx = 3 * facing
    if state == "die":
        xeye(s, 37 + fx, 43, 3.2)
        xeye(s, 47 + fx, 43, 3.2)
        mouth(s, "M%s,53 q3,-3 6,0" % f(38 + fx))
    else:
        lid_color[0] = STEM
        eye(s, 37 + fx, 43, 3.6, 5.0, look=facing, lid=8)
        eye(s, 46.5 + fx, 43, 3.4, 4.8, look=facing, lid=8)
        mouth(s, "M%s,54 q3.5,-2.5 7,0" % f(37 + fx))
    s.add(el("ellipse", cx=30 + fx * 0.5, cy=51, rx=3.2, ry=2, fill="#ff8a98", opacity=0.6))
    # cap
    cap = "M6,34 Q6,8 36,7 Q66,8 66,34 Q66,40 58,39 L14,39 Q6,40 6,34 Z"
    shaded(s, "path", dict(d=cap), E1_CAP, E1_CAP_SH, dx=4, dy=-3,
           light=streak("M40,12 Q55,14 60,26", E1_CAP_LT, 3))
    for cx, cy, r in ((24, 20, 5.5), (45, 24, 4.5), (56, 16, 3), (13, 31, 3.2), (33, 12, 2.8)):
        plain(s, "circle", dict(cx=cx, cy=cy, r=r), STEM, sw=2)
    s.close()
    s.close()
    if state == "die":
        stars_dazed(s, 36, 22, 14, phase=k * 1.0)
    return s


# ---------------------------------------------------------------------------------------------
# E2: the armoured walker, a slate hedgehog with a back of red-tipped metal spikes: never stomp.

E2_B, E2_SH, E2_LT = "#5b78b0", "#3f5890", "#9fb4e0"
SNOUT, SNOUT_SH = "#f2c27f", "#d18f48"


def e2(state, k):
    s = Svg(88, 74, "Armoured walker (e2) %s frame %d: a hedgehog with a spiked back, facing +x." % (state, k))
    s.open("translate(6 0)")
    bob, lf, rf, facing, squash = 0.0, 0.0, 0.0, 1.0, 1.0
    if state == "run":
        bob = [0, -1.5, 0, -1.5][k]
        lf = [-5, 0, 5, 0][k]
        rf = -lf
    if state == "turn":
        facing = [0.3, -0.3][k]
    if state == "die":
        squash = [0.75, 0.65][k]
    s.open("translate(40 70) scale(1 %s) translate(-40 -70)" % f(squash))
    for fx, col in ((30 + lf, "#3c2f6a"), (50 + rf, "#2b2340")):
        shaded(s, "ellipse", dict(cx=fx, cy=65, rx=6.5, ry=4.2), "#5f6a80", "#3d4558", dx=1.2, dy=-1.2, sw=2.5)
    s.open("translate(0 %s)" % f(bob))
    # spikes fan over the back, from the tail round to the brow
    for i, ang in enumerate(range(-100, 45, 18)):
        a = math.radians(ang)
        cx, cy = 38 + 22 * math.sin(a), 44 - 20 * math.cos(a)
        spike(s, cx, cy, ang, 19 - abs(ang + 30) * 0.04, 10.5)
    body = "M10,52 Q8,26 36,23 Q58,22 64,40 Q70,46 72,50 Q72,60 60,61 L18,61 Q10,60 10,52 Z"
    shaded(s, "path", dict(d=body), E2_B, E2_SH, dx=4, dy=-3, light=streak("M30,28 Q44,26 52,32", E2_LT, 3))
    # pale face and snout toward +x
    fx = 0 if facing > 0.9 else -8 + 8 * facing
    shaded(s, "path", dict(d="M%s,40 Q%s,36 %s,40 Q%s,44 %s,49 Q%s,58 %s,59 Q%s,58 %s,40 Z" % (
        f(48 + fx), f(60 + fx), f(64 + fx), f(70 + fx), f(75 + fx), f(75 + fx), f(62 + fx), f(48 + fx), f(48 + fx))),
        SNOUT, SNOUT_SH, dx=2, dy=-2, sw=2.5)
    s.add(el("circle", cx=74 + fx, cy=49.5, r=3, fill=OL))
    s.add(el("circle", cx=74.6 + fx, cy=48.5, r=0.9, fill="#ffffff"))
    if state == "die":
        xeye(s, 58 + fx, 45, 3)
        mouth(s, "M%s,55 q3,-2.5 6,0" % f(62 + fx))
    else:
        lid_color[0] = SNOUT
        eye(s, 58 + fx, 45, 3.6, 4.6, look=facing, lid=18)
        mouth(s, "M%s,55 l3,-1.5 l3,1.5" % f(62 + fx))
    s.add(el("ellipse", cx=53 + fx, cy=52, rx=2.8, ry=1.8, fill="#ff8a98", opacity=0.6))
    s.close()
    s.close()
    if state == "die":
        stars_dazed(s, 50, 24, 14, phase=k * 1.0)
    s.close()
    return s



def limb(s, x1, y1, x2, y2, w, fill, sw=2.5, mid=None):
    """A rounded limb drawn as an outlined thick stroke, straight or through a bend point."""
    d = "M%s,%s " % (f(x1), f(y1)) + ("Q%s,%s " % (f(mid[0]), f(mid[1])) if mid else "L") + "%s,%s" % (f(x2), f(y2))
    s.add(el("path", d=d, fill="none", stroke=OL, stroke_width=w + 2 * sw, stroke_linecap="round",
             stroke_linejoin="round"))
    s.add(el("path", d=d, fill="none", stroke=fill, stroke_width=w, stroke_linecap="round",
             stroke_linejoin="round"))


# ---------------------------------------------------------------------------------------------
# E3: the crawler, an orange slug under a plum shell bristling with spikes: never stomp.

E3_B, E3_SH, E3_LT = "#ff9a4a", "#e0702e", "#ffd0a0"
SHELL, SHELL_SH, SHELL_LT = "#6a5a8a", "#4a3d66", "#a091c0"


def e3(state, k):
    s = Svg(88, 58, "Crawler (e3) %s frame %d: a slug under a spiked shell, facing +x; the sole is the bottom edge." % (state, k))
    s.open("translate(4 0)")
    wave = [0, 1, 2, 1][k] if state == "run" else 0
    dead = state == "die"
    stretch = wave * 1.5
    # foot and raised head toward +x
    foot = ("M4,54 Q3,45 14,44 L52,44 Q56,26 %s,24 Q%s,24 %s,36 L%s,50 Q%s,54 %s,54 Z" % (
        f(64 + stretch), f(75 + stretch), f(76 + stretch), f(77 + stretch), f(77 + stretch), f(72 + stretch)))
    if dead:
        foot = "M4,54 Q3,47 14,46 L56,46 Q70,44 76,50 Q78,54 72,54 Z"
    shaded(s, "path", dict(d=foot), E3_B, E3_SH, dx=2, dy=-2.5,
           light=None if dead else streak("M%s,28 Q%s,28 %s,34" % (f(62 + stretch), f(70 + stretch), f(73 + stretch)), E3_LT, 2.5))
    # ripples along the sole
    for i in range(4):
        x = 12 + i * 11 + (k % 2) * 4
        s.add(el("path", d="M%s,52 q2,-3 4,0" % f(x), fill="none", stroke=E3_SH, stroke_width=1.6, stroke_linecap="round"))
    hx = 64 + stretch
    if not dead:
        # eye stalks
        sway = [0, 1.5, 0, -1.5][k] if state == "run" else 0
        for bx, tx, ty, r in ((hx + 2, hx - 1 + sway, 10, 4.6), (hx + 8, hx + 10 + sway, 13, 4.2)):
            limb(s, bx, 28, tx, ty + 3, 2.6, E3_B, sw=2)
            lid_color[0] = E3_B
            eye(s, tx, ty, r, r, look=1.0, lid=20, sw=2)
        mouth(s, "M%s,40 q3,2 6,-1" % f(hx + 5))
        s.add(el("ellipse", cx=hx + 2, cy=36, rx=2.6, ry=1.6, fill="#ff8a98", opacity=0.6))
    else:
        xeye(s, 68, 49, 2.6)
        xeye(s, 74, 49, 2.6)
    # shell with spikes
    sx = 32 + (0 if dead else -wave * 0.7)
    sy = 32 if not dead else 36
    for ang in (-62, -31, 0, 31, 62):
        a = math.radians(ang)
        spike(s, sx + 19 * math.sin(a), sy + 4 - 17 * math.cos(a), ang, 17, 11)
    shell = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(sx - 24), f(sy + 14), f(sx - 22), f(sy - 16), f(sx), f(sy - 16), f(sx + 24), f(sy - 16), f(sx + 24), f(sy + 14))
    shaded(s, "path", dict(d=shell), SHELL, SHELL_SH, dx=4, dy=-3,
           light=streak("M%s,%s Q%s,%s %s,%s" % (f(sx - 4), f(sy - 10), f(sx + 10), f(sy - 11), f(sx + 16), f(sy - 3)), SHELL_LT, 3))
    # armour bands
    for dxx in (-8, 8):
        s.add(el("path", d="M%s,%s Q%s,%s %s,%s" % (f(sx + dxx), f(sy - 13), f(sx + dxx * 1.6), f(sy), f(sx + dxx * 1.3), f(sy + 13)),
                 fill="none", stroke=OL, stroke_width=2, stroke_linecap="round"))
    s.add(el("rect", x=sx - 25, y=sy + 11, width=50, height=6, rx=3, fill="#ffd23f", stroke=OL, stroke_width=2.5))
    if dead:
        stars_dazed(s, 70, 38, 8, phase=k * 1.0)
    s.close()
    return s


# ---------------------------------------------------------------------------------------------
# E4: the thrower, a brown monkey that hurls nuts.

FUR, FUR_SH, FUR_LT = "#a8692f", "#7d4628", "#d18f48"
FACE, FACE_SH = "#f2c27f", "#d9a062"
NUT, NUT_SH, NUT_LT, CAP = "#c27b45", "#9a5a30", "#e9aa5e", "#7d4628"


def nut(s, cx, cy, r, rot=0.0, sw=2.2):
    """An acorn-like nut, cap up, centred at (cx, cy)."""
    s.open("translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(rot)))
    shaded(s, "ellipse", dict(cx=0, cy=r * 0.22, rx=r * 0.78, ry=r * 0.82), NUT, NUT_SH, dx=r * 0.2, dy=-r * 0.2, sw=sw,
           light=streak("M%s,%s q%s,%s %s,%s" % (f(r * 0.25), f(-r * 0.05), f(r * 0.25), f(r * 0.1), f(r * 0.25), f(r * 0.5)), NUT_LT, max(1.4, r * 0.18)))
    s.add(el("path", d="M%s,%s Q0,%s %s,%s Q%s,%s 0,%s Q%s,%s %s,%s Z" % (
        f(-r * 0.9), f(-r * 0.15), f(-r * 1.0), f(r * 0.9), f(-r * 0.15), f(r * 0.7), f(r * 0.05), f(-r * 0.05),
        f(-r * 0.7), f(r * 0.05), f(-r * 0.9), f(-r * 0.15)), fill=CAP, stroke=OL, stroke_width=sw, stroke_linejoin="round"))
    s.add(el("path", d="M0,%s q%s,%s %s,%s" % (f(-r * 0.62), f(r * 0.1), f(-r * 0.4), f(r * 0.35), f(-r * 0.45)),
             fill="none", stroke=OL, stroke_width=sw, stroke_linecap="round"))
    s.close()


E4_HAND = {"attack": [(42, 17), (24, 20), (67, 40), (58, 58)]}


def e4(state, k):
    s = Svg(80, 82, "Thrower (e4) %s frame %d: a monkey with a nut, facing +x." % (state, k))
    bob, lf, rf, facing, squash = 0.0, 0.0, 0.0, 1.0, 1.0
    hand_f, hand_b = (56, 62), (24, 62)
    holding = False
    if state == "idle":
        bob = [0, 1][k]
        hand_f, hand_b = (54, 63 + bob), (26, 63 + bob)
    if state == "run":
        bob = [0, -2, 0, -2][k]
        lf = [-6, 0, 6, 0][k]
        rf = -lf
        hand_f = (54 - lf * 0.8, 60 + bob)
        hand_b = (26 + lf * 0.8, 60 + bob)
    if state == "turn":
        facing = [0.3, -0.3][k]
    if state == "attack":
        hand_f = E4_HAND["attack"][k]
        hand_b = [(22, 56), (24, 52), (30, 60), (26, 62)][k]
        holding = k < 2
        bob = [1, -1, 0, 1][k]
    dead = state == "die"
    if dead:
        squash = [0.8, 0.7][k]
        hand_f, hand_b = (62, 30), (18, 32)
    s.open("translate(40 78) scale(1 %s) translate(-40 -78)" % f(squash))
    # tail curling behind
    tail = "M26,62 Q8,64 8,48 Q8,36 18,38 Q24,40 20,46"
    s.add(el("path", d=tail, fill="none", stroke=OL, stroke_width=9, stroke_linecap="round"))
    s.add(el("path", d=tail, fill="none", stroke=FUR_SH, stroke_width=4, stroke_linecap="round"))
    # legs
    for hx, off, col in ((34, lf, FUR_SH), (46, rf, FUR)):
        limb(s, hx, 64 + bob, hx + off, 72, 7, col)
        shaded(s, "ellipse", dict(cx=hx + off + 3, cy=74.5, rx=6, ry=3.5), FACE, FACE_SH, dx=1, dy=-1, sw=2.5)
    s.open("translate(0 %s)" % f(bob))
    # back arm
    limb(s, 32, 50, hand_b[0], hand_b[1] - bob, 6.5, FUR_SH)
    plain(s, "circle", dict(cx=hand_b[0], cy=hand_b[1] - bob, r=4.2), FACE_SH, sw=2.5)
    # body and belly
    shaded(s, "ellipse", dict(cx=40, cy=56, rx=15, ry=13), FUR, FUR_SH, dx=3, dy=-2)
    shaded(s, "ellipse", dict(cx=44, cy=58, rx=8.5, ry=8.5), FACE, FACE_SH, dx=1.5, dy=-1.5, sw=2)
    behind = state == "attack" and k in (0, 1)
    if behind:
        # the wind-up: the arm swings back behind the head
        limb(s, 46, 50, hand_f[0], hand_f[1] - bob, 6.5, FUR)
        plain(s, "circle", dict(cx=hand_f[0], cy=hand_f[1] - bob, r=4.4), FACE, sw=2.5)
        nut(s, hand_f[0] - 3, hand_f[1] - bob - 6, 7.5, rot=-20)
    # head
    fx = 4 * facing
    plain(s, "circle", dict(cx=27 + fx * 0.2, cy=28, r=6.5), FUR_SH, sw=2.5)
    s.add(el("circle", cx=27 + fx * 0.2, cy=28, r=3.2, fill=FACE_SH))
    shaded(s, "circle", dict(cx=42, cy=30, r=16), FUR, FUR_SH, dx=3, dy=-3, light=streak("M38,17 Q48,15 54,22", FUR_LT, 3))
    s.add(el("path", d="M%s,18 q3,-6 1,-9 q5,2 3,9" % f(41 + fx * 0.3), fill=FUR, stroke=OL, stroke_width=2, stroke_linejoin="round"))
    face = "M%s,25 Q%s,18 %s,22 Q%s,18 %s,25 Q%s,34 %s,40 Q%s,46 %s,40 Q%s,34 %s,25 Z" % (
        f(34 + fx), f(40 + fx), f(45 + fx), f(50 + fx), f(56 + fx), f(60 + fx), f(56 + fx), f(45 + fx), f(34 + fx), f(31 + fx), f(34 + fx))
    shaded(s, "path", dict(d=face), FACE, FACE_SH, dx=1.5, dy=-1.5, sw=2.5)
    if dead:
        xeye(s, 41 + fx, 28, 3)
        xeye(s, 51 + fx, 28, 3)
        s.add(el("ellipse", cx=47 + fx, cy=38, rx=3.5, ry=2.5, fill=OL))
    else:
        lid_color[0] = FACE
        eye(s, 41 + fx, 28.5, 3.4, 4.4, look=facing, lid=14)
        eye(s, 50.5 + fx, 28.5, 3.4, 4.4, look=facing, lid=14)
        s.add(el("ellipse", cx=48 + fx, cy=34, rx=1.6, ry=1, fill=OL))
        if state == "attack" and k == 2:
            s.add(el("ellipse", cx=48 + fx, cy=39, rx=3.2, ry=2.4, fill=OL))
        else:
            mouth(s, "M%s,38.5 q4,2 8,-1" % f(43 + fx))
    s.add(el("ellipse", cx=37 + fx, cy=35, rx=2.6, ry=1.6, fill="#ff8a98", opacity=0.6))
    # front arm
    if not behind:
        limb(s, 46, 50, hand_f[0], hand_f[1] - bob, 6.5, FUR)
        plain(s, "circle", dict(cx=hand_f[0], cy=hand_f[1] - bob, r=4.4), FACE, sw=2.5)
        if holding:
            nut(s, hand_f[0] + 2, hand_f[1] - bob - 6, 7.5, rot=15)
    s.close()
    s.close()
    if dead:
        stars_dazed(s, 42, 14, 13, phase=k * 1.0)
    return s


# ---------------------------------------------------------------------------------------------
# E5: the flyer, a round bee that bobs along its line.

BEE, BEE_SH, BEE_LT = "#ffd23f", "#f0a020", "#fff3a0"
WING = "#e8f6ff"


def e5(state, k):
    s = Svg(72, 72, "Flyer (e5) %s frame %d: a round bee, facing +x; pivot at the body's centre." % (state, k))
    s.open("translate(0 8)")
    dead = state == "die"
    facing = [0.3, -0.3][k] if state == "turn" else 1.0
    wing = {"run": [-38, -8, 18], "turn": [-20, 5], "die": [40, 48]}[state][k]
    bob = [0, -1, 1][k] if state == "run" else 0
    s.open("translate(0 %s)" % f(bob))
    # back wing
    for wx, ang, op in ((28, wing - 14, 0.75), (36, wing, 0.9)):
        s.add('<g transform="translate(%s 22) rotate(%s)">' % (f(wx), f(ang)))
        s.add(el("ellipse", cx=-2, cy=-10, rx=8, ry=13, fill=WING, opacity=op, stroke=OL, stroke_width=2.5))
        s.add(streak("M-5,-18 Q-3,-12 -3,-6", "#ffffff", 2))
        s.add("</g>")
    # stinger
    s.add(el("path", d="M14,38 L4,41 L14,45 Z", fill=OL, stroke=OL, stroke_width=2, stroke_linejoin="round"))
    cid = s.uid()
    body = dict(cx=35, cy=38, rx=21, ry=17)
    s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, el("ellipse", **body)))
    s.add(el("ellipse", fill=BEE_SH, **body))
    s.add('<g clip-path="url(#%s)">' % cid)
    s.add(el("ellipse", cx=38, cy=35, rx=21, ry=17, fill=BEE))
    for x in (17, 28):
        s.add(el("rect", x=x, y=18, width=6.5, height=40, fill=OL, transform="rotate(12 %s 38)" % f(x)))
    s.add("</g>")
    s.add(streak("M36,25 Q46,23 52,29", BEE_LT, 3))
    s.add(el("ellipse", fill="none", stroke=OL, stroke_width=3, **body))
    # antennae
    fx = 5 * facing
    for bx, tx in ((44, 46), (49, 55)):
        s.add(el("path", d="M%s,23 Q%s,12 %s,10" % (f(bx + fx * 0.3), f(tx + fx * 0.3 - 2), f(tx + fx * 0.3)),
                 fill="none", stroke=OL, stroke_width=2.2, stroke_linecap="round"))
        s.add(el("circle", cx=tx + fx * 0.3, cy=10, r=2.6, fill=OL))
    if dead:
        xeye(s, 44 + fx, 36, 3)
        xeye(s, 53 + fx, 36, 3)
        mouth(s, "M%s,46 q3,-2 6,0" % f(46 + fx))
    else:
        lid_color[0] = BEE
        eye(s, 44 + fx, 35, 3.8, 5, look=facing, lid=16)
        eye(s, 53 + fx, 35, 3.6, 4.8, look=facing, lid=16)
        mouth(s, "M%s,45 q3,2 6,-0.5" % f(46 + fx))
    s.add(el("ellipse", cx=40 + fx * 0.5, cy=43, rx=2.6, ry=1.6, fill="#ff8a98", opacity=0.6))
    # little legs
    for lx in (28, 36, 44):
        s.add(el("path", d="M%s,54 q-1,4 -3,5" % f(lx), fill="none", stroke=OL, stroke_width=2.2, stroke_linecap="round"))
    s.close()
    if dead:
        stars_dazed(s, 38, 14, 13, phase=k * 1.0)
    s.close()
    return s


# ---------------------------------------------------------------------------------------------
# E6: the watcher, a teal owl that stands its ground and turns to face the player.

OWL, OWL_SH, OWL_LT = "#2fa6a0", "#1f7c7a", "#8fe0d8"
OWL_DISC = "#bff0e8"
BEAK, BEAK_SH = "#ffb13d", "#f07a20"


def e6(state, k):
    s = Svg(104, 82, "Watcher (e6) %s frame %d: an owl on its post, facing +x." % (state, k))
    s.open("translate(16 0)")
    dead = state == "die"
    wing = 0.0
    blink = state == "idle" and k == 1
    screech = state == "turn" and k in (1, 2)
    if state == "turn":
        wing = [18, 60, 70, 20][k]
    squash, shrink, op = 1.0, 1.0, 1.0
    if dead:
        squash = [0.8, 0.55, 0.4][k]
        shrink = [1.0, 0.9, 0.7][k]
        op = [1.0, 1.0, 0.6][k]
    s.open("translate(36 78) scale(%s %s) translate(-36 -78)" % (f(shrink), f(squash * shrink)))
    if op < 1:
        s.add('<g opacity="%s">' % f(op))
    # feet
    for fx in (28, 42):
        s.add(el("path", d="M%s,72 l-3,5 M%s,72 l0,6 M%s,72 l3,5" % (f(fx), f(fx), f(fx)), stroke=OL,
                 stroke_width=5.5, stroke_linecap="round", fill="none"))
        s.add(el("path", d="M%s,72 l-3,5 M%s,72 l0,6 M%s,72 l3,5" % (f(fx), f(fx), f(fx)), stroke=BEAK,
                 stroke_width=2.5, stroke_linecap="round", fill="none"))
    # wings (back one behind the body)
    def wing_shape(px, sign, ang, col, sh):
        s.add('<g transform="translate(%s 42) rotate(%s)">' % (f(px), f(-sign * ang)))
        shaded(s, "path", dict(d="M0,0 Q%s,10 %s,26 Q%s,22 %s,6 Z" % (f(sign * 10), f(sign * 4), f(sign * -2), f(sign * -2))),
               col, sh, dx=sign * 1.5, dy=-1.5, sw=2.5)
        s.add("</g>")
    wing_shape(16, -1, wing, OWL_SH, "#155e5c")
    # body
    body = "M36,16 Q62,16 62,48 Q62,74 36,74 Q10,74 10,48 Q10,16 36,16 Z"
    shaded(s, "path", dict(d=body), OWL, OWL_SH, dx=4, dy=-3, light=streak("M42,20 Q54,22 58,34", OWL_LT, 3))
    # ear tufts
    for d in ("M16,26 L12,8 L26,18 Z", "M56,26 L62,8 L46,18 Z"):
        plain(s, "path", dict(d=d), OWL, sw=2.5)
    # belly with chevrons
    shaded(s, "ellipse", dict(cx=38, cy=58, rx=15, ry=13), "#fff6e0", "#e8d6b8", dx=1.5, dy=-1.5, sw=2.2)
    for cy in (52, 58, 64):
        for cx in (32, 40):
            s.add(el("path", d="M%s,%s l2.5,2.5 l2.5,-2.5" % (f(cx), f(cy)), fill="none", stroke=OWL_SH,
                     stroke_width=1.6, stroke_linecap="round", stroke_linejoin="round"))
    # face discs and eyes, looking a little toward +x
    for cx in (28, 46):
        s.add(el("circle", cx=cx, cy=36, r=10.5, fill=OWL_DISC, stroke=OL, stroke_width=2.2))
    if dead:
        swirl(s, 28, 36, 6)
        swirl(s, 46, 36, 6)
    elif blink:
        for cx in (28, 46):
            mouth(s, "M%s,37 q6,4 12,0" % f(cx - 6), w=2.5)
    else:
        for cx in (28, 46):
            r = 8.5 if screech else 7.5
            s.add(el("circle", cx=cx, cy=36, r=r, fill="#ffd23f", stroke=OL, stroke_width=2))
            s.add(el("circle", cx=cx + 2.2, cy=36.5, r=4.2 if not screech else 3.2, fill=OL))
            s.add(el("circle", cx=cx + 3.2, cy=34.6, r=1.5, fill="#ffffff"))
        # stern brows
        mouth(s, "M18,25 L32,29 M56,25 L42,29" if not screech else "M17,23 L32,28 M57,23 L42,28", w=3)
    # beak
    if screech:
        plain(s, "path", dict(d="M33,43 L43,43 L38,50 Z"), BEAK_SH, sw=2.2)
        plain(s, "path", dict(d="M32,41 Q38,37 44,41 L38,46 Z"), BEAK, sw=2.2)
    else:
        plain(s, "path", dict(d="M33,41 Q38,38 43,41 L38,49 Z"), BEAK, sw=2.2)
    # front wing
    wing_shape(58, 1, wing, OWL, OWL_SH)
    if op < 1:
        s.add("</g>")
    s.close()
    if dead and k < 2:
        stars_dazed(s, 36, 62 - 40 * squash, 14, phase=k * 1.0)
    s.close()
    return s


# ---------------------------------------------------------------------------------------------
# E7: the spider, a plum spider with an armoured, spiked back, hanging from its thread: never stomp.

SPI, SPI_SH, SPI_LT = "#4a3a78", "#33285a", "#8a78c0"


def e7(state, k):
    s = Svg(84, 88, "Spider (e7) %s frame %d: an armoured spider hanging from its thread, facing +x; pivot at the body's centre." % (state, k))
    s.open("translate(6 4)")
    dead = state == "die"
    facing = [0.3, -0.3][k] if state == "turn" else 1.0
    wig = {"idle": [0, 3], "run": [-5, 5], "turn": [0, 0], "die": [0, 0]}[state][k]
    # legs, four on each side, each a bent line
    for side in (-1, 1):
        for i in range(4):
            bx, by = 36 + side * 9, 36 + i * 4.5
            if dead:
                kx, ky = bx + side * 10, by - 8 + i * 2
                tx, ty = bx + side * 6, by - 12 + i * 3
            else:
                spread = [-14, -5, 5, 14][i]
                w = wig * (1 if (i + (side > 0)) % 2 else -1)
                kx, ky = bx + side * (15 - abs(spread) * 0.15), by - 10 + spread * 0.6 + w * 0.5
                tx, ty = bx + side * 25, by + 6 + spread * 1.2 + w
            d = "M%s,%s L%s,%s L%s,%s" % (f(bx), f(by), f(kx), f(ky), f(tx), f(ty))
            s.add(el("path", d=d, fill="none", stroke=OL, stroke_width=6.5, stroke_linecap="round", stroke_linejoin="round"))
            s.add(el("path", d=d, fill="none", stroke=SPI_LT if i % 2 else SPI, stroke_width=2.6, stroke_linecap="round",
                     stroke_linejoin="round"))
    # spikes on the back (top)
    for ang in (-60, -30, 0, 30, 60):
        a = math.radians(ang)
        spike(s, 36 + 15 * math.sin(a), 42 - 15 * math.cos(a), ang, 11, 8.5, sw=2)
    # body
    shaded(s, "ellipse", dict(cx=36, cy=42, rx=18, ry=16), SPI, SPI_SH, dx=3, dy=-3,
           light=streak("M36,30 Q46,29 50,36", SPI_LT, 3))
    # armour plate
    s.add(el("path", d="M22,36 Q36,28 50,36", fill="none", stroke=OL, stroke_width=2, stroke_linecap="round"))
    fx = 4 * facing
    if dead:
        xeye(s, 31 + fx, 44, 3.2)
        xeye(s, 42 + fx, 44, 3.2)
        s.add(el("path", d="M%s,52 q3,-2 6,0" % f(33 + fx), fill="none", stroke="#ffffff", stroke_width=2, stroke_linecap="round"))
    else:
        lid_color[0] = SPI
        eye(s, 31 + fx, 44, 4.2, 5, look=facing, lid=18)
        eye(s, 42 + fx, 44, 4.2, 5, look=facing, lid=18)
        s.add(el("circle", cx=27 + fx, cy=37.5, r=1.6, fill="#ff5a4e"))
        s.add(el("circle", cx=46 + fx, cy=37.5, r=1.6, fill="#ff5a4e"))
        # fangs
        for x in (33, 39):
            s.add(el("path", d="M%s,51 l1.5,4.5 l1.5,-4.5 Z" % f(x + fx), fill="#ffffff", stroke=OL, stroke_width=1.6, stroke_linejoin="round"))
    if dead:
        stars_dazed(s, 36, 18, 13, phase=k * 1.0)
    s.close()
    return s


# ---------------------------------------------------------------------------------------------
# E8: the hopper, a blue frog that waits, jumps straight up and drifts forward in the air.

FROG, FROG_SH, FROG_LT = "#44a6ff", "#2a73d8", "#a8dcff"


def e8(state, k):
    s = Svg(72, 72, "Hopper (e8) %s frame %d: a frog, facing +x." % (state, k))
    dead = state == "die"
    # lift of the body above its sitting place, tilt (nose up is negative), throat puff
    lift, tilt, puff, legs = 0.0, 0.0, 0.0, "sit"
    if state == "idle":
        puff = [0.0, 1.0][k]
    elif state == "jumpup":
        lift, tilt, legs = [6, 12][k], [-8, -14][k], ["push", "stretch"][k]
    elif state == "run":
        lift, tilt, legs = [12, 10][k], [0, 4][k], ["kick", "tuck"][k]
    sq = 0.62 if dead and k == 1 else (0.75 if dead else 1.0)
    s.open("translate(36 62) scale(1 %s) translate(-36 -62)" % f(sq))
    s.open("translate(0 %s) rotate(%s 36 52)" % (f(-lift), f(tilt)))
    body = "M12,60 Q6,58 8,48 Q10,34 26,30 Q40,26 52,31 Q64,36 64,46 Q64,56 54,59 Q40,62 12,60 Z"
    cid = s.uid()
    s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, el("path", d=body)))
    s.add(el("path", d=body, fill=FROG_SH))
    s.add('<g clip-path="url(#%s)"><g transform="translate(3 -3)">%s</g>%s</g>' % (
        cid, el("path", d=body, fill=FROG), el("ellipse", cx=44, cy=62, rx=20, ry=8, fill="#fff6e0")))
    s.add(streak("M26,34 Q38,30 48,33", FROG_LT, 3))
    s.add(el("path", d=body, fill="none", stroke=OL, stroke_width=3, stroke_linejoin="round"))
    for cx, cy, r in ((18, 42, 3), (27, 37, 2.2), (14, 52, 2)):
        s.add(el("circle", cx=cx, cy=cy, r=r, fill=FROG_SH))
    # throat puff under the chin
    if puff:
        shaded(s, "ellipse", dict(cx=56, cy=55, rx=7, ry=5), "#fff6e0", "#e8d6b8", dx=1, dy=-1, sw=2)
    # eye bumps on top of the head, the far one a little behind
    for cx, cy, far in ((44, 29, True), (53, 31, False)):
        plain(s, "circle", dict(cx=cx, cy=cy, r=6.8), FROG_SH if far else FROG, sw=2.5)
        if dead:
            xeye(s, cx, cy, 2.8)
        else:
            lid_color[0] = FROG_SH if far else FROG
            eye(s, cx + 0.5, cy, 4.4, 4.4, look=1.0, lid=10, sw=2)
    # the wide mouth along the front
    if dead:
        mouth(s, "M46,45 Q56,47 63,43")
        s.add(el("path", d="M55,46 q1,6 5,3 q0,-2 -1,-3.5", fill="#ff8a98", stroke=OL, stroke_width=1.8, stroke_linejoin="round"))
    else:
        mouth(s, "M46,44 Q56,49 63.5,42")
    s.add(el("ellipse", cx=49, cy=40, rx=2.6, ry=1.6, fill="#ff8a98", opacity=0.6))
    # back thigh folded while sitting
    if legs in ("sit", "tuck"):
        shaded(s, "ellipse", dict(cx=22, cy=51, rx=11, ry=8.5), FROG, FROG_SH, dx=2, dy=-2)
        s.add(streak("M16,46 Q22,43 28,45", FROG_LT, 2.2))
        plain(s, "path", dict(d="M10,63 Q8,58 16,58 L34,59 Q38,61 34,64 Z"), FROG_SH, sw=2.5)
    s.close()
    # the near back leg, stretched out while it leaves the ground or flies
    if legs in ("push", "stretch", "kick"):
        hip, knee, foot, ang = {"push": ((24, 47), (10, 52), (18, 60), 0),
                                "stretch": ((24, 41), (15, 52), (11, 61), 55),
                                "kick": ((22, 42), (12, 46), (9, 52), 100)}[legs]
        limb(s, knee[0], knee[1], foot[0], foot[1], 5.5, FROG_SH)
        s.add('<g transform="translate(%s %s) rotate(%s)">' % (f(foot[0]), f(foot[1]), f(ang)))
        plain(s, "path", dict(d="M-4,-3 L8,-2.5 Q11,0 8,2.5 L-4,3 Q-7,0 -4,-3 Z"), FROG_SH, sw=2.2)
        s.add("</g>")
        limb(s, hip[0], hip[1], knee[0], knee[1], 8, FROG)
    # front arm
    if legs in ("sit", "push"):
        sh = (50, 54 - lift)
        hand = (52, 61)
    elif legs == "stretch":
        sh, hand = (50, 52 - lift), (58, 58 - lift * 0.5)
    else:
        sh, hand = (50, 54 - lift), (60, 56 - lift)
    limb(s, sh[0], sh[1], hand[0], hand[1], 4.5, FROG_SH)
    plain(s, "ellipse", dict(cx=hand[0] + 2, cy=hand[1] + 0.5, rx=4.5, ry=2.4), FROG_SH, sw=2.2)
    s.close()
    if dead:
        stars_dazed(s, 46, 62 - 40 * sq, 12, phase=k * 1.0)
    return s


# ---------------------------------------------------------------------------------------------
# E9: the bouncer, a pink jelly that keeps jumping in place.

JEL, JEL_SH, JEL_LT = "#ff7ab8", "#e0508f", "#ffc0dc"


def e9(state, k):
    s = Svg(84, 92, "Bouncer (e9) %s frame %d: a jelly drop, facing +x." % (state, k))
    s.open("translate(10 10)")
    dead = state == "die"
    if state == "run":
        sx, sy = [(1.25, 0.72), (1.0, 1.0), (0.85, 1.18), (1.0, 1.0)][k]
    else:
        sx, sy = [(1.3, 0.55), (1.4, 0.42)][k]
    s.open("translate(0 8)")
    s.open("translate(32 70) scale(%s %s) translate(-32 -70)" % (f(sx), f(sy)))
    body = "M32,18 Q38,26 48,34 Q58,42 58,54 Q58,70 32,70 Q6,70 6,54 Q6,42 16,34 Q26,26 32,18 Z"
    shaded(s, "path", dict(d=body), JEL, JEL_SH, dx=4, dy=-3, light=None)
    s.add(el("ellipse", cx=44, cy=44, rx=4, ry=6.5, fill="#ffffff", opacity=0.7, transform="rotate(-30 44 44)"))
    s.add(el("circle", cx=50, cy=53, r=1.8, fill="#ffffff", opacity=0.7))
    # a sprout on top
    s.add(el("path", d="M32,19 Q30,12 33,8", fill="none", stroke=OL, stroke_width=5, stroke_linecap="round"))
    s.add(el("path", d="M32,19 Q30,12 33,8", fill="none", stroke="#48a83a", stroke_width=2, stroke_linecap="round"))
    plain(s, "path", dict(d="M33,9 Q38,2 45,5 Q41,12 33,9 Z"), "#6fcf4a", sw=2.2)
    s.close()
    # face stays round: draw it over the squash without the scale
    fy = 70 - (70 - 50) * sy
    if dead:
        xeye(s, 34, fy, 3)
        xeye(s, 45, fy, 3)
        mouth(s, "M35,%s q4,-3 8,0" % f(fy + 7))
    else:
        lid_color[0] = JEL
        eye(s, 34, fy, 3.6, 4.6, look=1.0, lid=10)
        eye(s, 45, fy, 3.4, 4.4, look=1.0, lid=10)
        s.add(el("path", d="M35,%s q5,5 10,0 Z" % f(fy + 7), fill=OL, stroke=OL, stroke_width=1.8, stroke_linejoin="round"))
        s.add(el("rect", x=38, y=fy + 7, width=3, height=2.2, fill="#ffffff"))
    s.add(el("ellipse", cx=28, cy=fy + 6, rx=2.6, ry=1.6, fill="#ff4a8a", opacity=0.6))
    if dead:
        stars_dazed(s, 32, fy - 10, 13, phase=k * 1.0)
    s.close()
    s.close()
    return s


KINDS = {}


def write_kind(name, fn, states, meta):
    """states: {state_name: (file_prefix, frame_count, duration, loop)}"""
    d = os.path.join(HERE, name)
    os.makedirs(d, exist_ok=True)
    entry = dict(meta)
    entry["states"] = {}
    size = None
    for st, (prefix, n, dur, loop) in states.items():
        files = []
        for k in range(n):
            s = fn(prefix, k)
            size = [s.w, s.h]
            fn_ = "%s_%d.svg" % (prefix, k)
            with open(os.path.join(d, fn_), "w") as fh:
                fh.write(s.text())
            files.append("enemies/%s/%s" % (name, fn_))
        entry["states"][st] = {"frames": files, "frame_time": dur, "loop": loop}
    entry = {"size": size, **entry}
    KINDS[name] = entry


BOXES = {"e1": [10, 12, 52, 58], "e2": [18, 26, 60, 44], "e3": [10, 22, 70, 32], "e4": [24, 16, 38, 62],
         "e5": [16, 30, 40, 32], "e6": [28, 18, 48, 60], "e7": [26, 32, 32, 28], "e8": [10, 30, 52, 32],
         "e9": [18, 40, 48, 48]}
CLASSES = {"e%d" % i: "E%dControl" % i for i in range(1, 10)}


def units(kind, px):
    """Pixel point of a kind's canvas -> offset from its pivot in world units, y up."""
    pv = KINDS[kind]["pivot"]
    return [round((px[0] - pv[0]) / 64.0, 3), round((pv[1] - px[1]) / 64.0, 3)]


def write_json():
    # the bee's wings beat up, middle, down, middle
    bee = KINDS["e5"]["states"]["Run"]["frames"]
    bee.append(bee[1])
    for k, e in KINDS.items():
        e["class"] = CLASSES[k]
        e["box"] = BOXES[k]
        for st in e["states"].values():
            st["duration"] = round(st["frame_time"] * len(st["frames"]), 3)
    th = KINDS["e4"]
    th["throw_point"] = {"frame": "enemies/e4/attack_2.svg", "px": [67, 40], "offset": units("e4", [67, 40])}
    th["states"]["Attack"]["events"] = [{"t": 0.24, "call": "CallBullet"}, {"t": 0.48, "call": "OutAttack"}]
    ow = KINDS["e6"]
    ow["states"]["Turn"]["events"] = [{"t": 0.3, "call": "CallRun"}, {"t": 0.6, "call": "EndTurn"}]
    ow["states"]["Die"]["events"] = [{"t": 0.45, "call": "dest"}]
    KINDS["e3"]["probe_point"] = {"px": [70, 54], "offset": units("e3", [70, 54])}
    KINDS["e7"]["thread_end"] = {"px": [42, 30], "offset": units("e7", [42, 30])}
    KINDS["e8"]["velocity_note"] = "Idle on the ground; JumpUp while rising; Run after a turn in the air"
    doc = {
        "pixels_per_unit": 64,
        "facing": "+x (mirror for -x)",
        "paths": "relative to assets/art; the build makes a PNG of the same name",
        "coordinates": "px: canvas pixels, origin top-left, y down; offset: world units from the pivot, y up",
        "kinds": KINDS,
        "projectile": {
            "class": "BulletMonkey", "size": [28, 28], "pivot": [14, 14], "box": [5, 5, 18, 18],
            "states": {"fly": {"frames": ["fx/nut_%d.svg" % i for i in range(4)], "frame_time": 0.06, "loop": True}},
            "break": {"size": [64, 64], "pivot": [32, 32],
                      "frames": ["fx/nut_break_%d.svg" % i for i in range(4)], "frame_time": 0.06, "loop": False}},
        "thread": {"class": "RosControl", "file": "fx/thread.svg", "size": [8, 64],
                   "note": "repeats vertically; stretch or tile along the line, 8 px wide"},
        "fx": {
            "poof": {"size": [96, 96], "pivot": [48, 48], "frames": ["fx/poof_%d.svg" % i for i in range(4)],
                     "frame_time": 0.07, "loop": False},
            "spark": {"size": [48, 48], "pivot": [24, 24], "frames": ["fx/spark_%d.svg" % i for i in range(3)],
                      "frame_time": 0.05, "loop": False}},
    }
    with open(os.path.join(HERE, "frames.json"), "w") as fh:
        text = json.dumps(doc, indent=1)
        # keep short lists of numbers and of file names on one line
        text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text)
        fh.write(text + "\n")


def contact_sheet(out, marks=True):
    """One SVG with every frame of every kind in a row per kind, at 2x, pivots and boxes marked."""
    rows, y, width = [], 8, 0
    for n, (kind, e) in enumerate(KINDS.items()):
        w, h = e["size"]
        x = 8
        for st in e["states"].values():
            for fr in st["frames"]:
                text = open(os.path.join(os.path.dirname(HERE), fr)).read()
                m = re.search(r"<svg\b[^>]*>", text)
                body = text[m.end():text.rindex("</svg>")]
                tag = "k%d_%d_" % (n, x)
                body = body.replace('id="', 'id="' + tag).replace("url(#", "url(#" + tag)
                g = '<g transform="translate(%d %d) scale(2)"><rect width="%d" height="%d" fill="none" stroke="#9aa3b8" stroke-width="0.5"/>%s' % (
                    x, y, w, h, body)
                if marks:
                    bx = e["box"]
                    g += '<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#ff00ff" stroke-width="0.75"/>' % tuple(bx)
                    g += '<circle cx="%d" cy="%d" r="2" fill="#ff00ff"/>' % tuple(e["pivot"])
                    for key in ("throw_point", "probe_point", "thread_end"):
                        if key in e:
                            g += '<circle cx="%d" cy="%d" r="2" fill="#00a000"/>' % tuple(e[key]["px"])
                rows.append(g + "</g>")
                x += 2 * w + 8
        width = max(width, x)
        y += 2 * h + 8
    with open(out, "w") as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#d8f4ff"/>%s</svg>\n'
                 % (width, y, "".join(rows)))


def main():
    write_kind("e1", e1, {"Run": ("run", 4, 0.12, True), "Turn": ("turn", 2, 0.08, False),
                          "Die": ("die", 2, 0.15, False)},
               {"role": "walker", "pivot": [36, 70], "stompable": True})
    write_kind("e2", e2, {"Run": ("run", 4, 0.12, True), "Turn": ("turn", 2, 0.08, False),
                          "Die": ("die", 2, 0.15, False)},
               {"role": "armoured walker", "pivot": [46, 70], "stompable": False})
    write_kind("e3", e3, {"Run": ("run", 4, 0.12, True), "Die": ("die", 2, 0.15, False)},
               {"role": "crawler", "pivot": [44, 54], "stompable": False})
    write_kind("e4", e4, {"Idle": ("idle", 2, 0.4, True), "Run": ("run", 4, 0.12, True),
                          "Turn": ("turn", 2, 0.08, False), "Attack": ("attack", 4, 0.12, False),
                          "Die": ("die", 2, 0.15, False)},
               {"role": "thrower", "pivot": [40, 78], "stompable": True})
    write_kind("e5", e5, {"Run": ("run", 3, 0.06, True), "Turn": ("turn", 2, 0.08, False),
                          "Die": ("die", 2, 0.15, False)},
               {"role": "flyer", "pivot": [35, 46], "stompable": True})
    write_kind("e6", e6, {"Idle": ("idle", 2, 0.6, True), "Run": ("run", 1, 0.2, True),
                          "Turn": ("turn", 4, 0.15, False), "Die": ("die", 3, 0.15, False)},
               {"role": "watcher", "pivot": [52, 78], "stompable": True})
    write_kind("e7", e7, {"idle": ("idle", 2, 0.4, True), "Run": ("run", 2, 0.15, True),
                          "Turn": ("turn", 2, 0.08, False), "Die": ("die", 2, 0.15, False)},
               {"role": "spider", "pivot": [42, 46], "stompable": False})
    write_kind("e8", e8, {"Idle": ("idle", 2, 0.4, True), "JumpUp": ("jumpup", 2, 0.1, False),
                          "Run": ("run", 2, 0.15, True), "Die": ("die", 2, 0.15, False)},
               {"role": "hopper", "pivot": [36, 62], "stompable": True})
    write_kind("e9", e9, {"Run": ("run", 4, 0.1, True), "Die": ("die", 2, 0.15, False)},
               {"role": "bouncer", "pivot": [42, 88], "stompable": True})
    write_json()
    if len(sys.argv) == 3 and sys.argv[1] == "--sheet":
        contact_sheet(sys.argv[2])


if __name__ == "__main__":
    main()
