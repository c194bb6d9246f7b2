# The replay of Play 19 (tests/replays/level19.txt), written by plan_replay. No heart is lost.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until, clear, beat, jump_at, gap

WAITS = (30, 60, 90, 120, 150, 180)


def climb(p, kicks, first="left"):
    d = first
    for _ in range(kicks):
        p.until(lambda s: s.state == "clamp", 400, "clamped")
        p.after(3)
        p.jump()
        p.release("right" if d == "left" else "left")
        p.press(d)
        p.after(10)
        d = "right" if d == "left" else "left"


p = Plan(19, 5000)
p.press("right")
clear(p, 12.0, waits=WAITS)


def star_jump(x, w, a):
    def v(q):
        q.release("right"); q.after(w); q.press("right")
        q.until_x(x); q.jump(); q.after(a); q.jump(); q.until_grounded()
    return v
choose(p, [star_jump(x, w, a) for w in (0, 40, 80, 120) for a in (12, 20) for x in (13.0, 13.5, 14.0, 14.5, 15.0, 15.5)],
       lambda q: q.at().stars == 1 and unhurt_until(q, q.frame + 20))
clear(p, 49.0, waits=WAITS)
gap(p, 52.4, 64.0, air=30)
p.until_x(68.0); p.jump("into the shaft and up it, four kicks, the air jump at the top of the last for the star")
climb(p, 4)
p.after(22); p.jump()
p.until_grounded()
clear(p, 94.0, waits=WAITS)
p.until_x(96.9); p.release("right"); p.until_grounded()
p.press("left", "back into the tunnel under the plateau's end for the third star")
p.until_x_below(89.3); p.release("left"); p.press("right")
clear(p, 100.0, waits=WAITS)
p.until_x(101.0)


def butt(w):
    def v(q):
        q.until_x(105.4); q.release("right"); q.after(w); q.jump(); q.after(60)
    return v
beat(p, [butt(w) for w in range(0, 200, 10)], gain=200, window=60)
p.press("right")
clear(p, 158.5, waits=WAITS)
p.finish("""Play 19: the finale, won with no heart lost. Past the walker, the air jump over the hopper for
the star in plain sight, the low flyer, the crawler and the armoured walker; the checkpoint and
the pickup; the spiked gap when its spiders are up; four kicks up the shaft and the air jump at
the top of the last for the high star, onto the plateau past its watcher and thrower; off its end
and back into the tunnel for the third star; the checkpoint, under the boxes to butt the one
beneath the armoured walker; the bouncer, the last checkpoint and the pickup, and the last pack:
walker, hopper, flyer, the spider under the ledge, bouncer and watcher, then the goal. Where to
jump, shoot or wait among the enemies was found by tools/levels/plan_replay.py, stretch by
stretch.""")
