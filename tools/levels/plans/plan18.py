# The replay of Play 18 (tests/replays/level18.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until, clear, beat, jump_at

WAITS = (30, 60, 90, 120, 150, 180)
p = Plan(18, 5000)
p.press("right")
clear(p, 25.0, waits=WAITS)


def star_jump(x, w):
    def v(q):
        q.release("right"); q.after(w); q.press("right")
        q.until_x(x); q.jump(); q.until_grounded()
    return v
choose(p, [star_jump(x, w) for w in (0, 40, 80, 120, 160, 200) for x in (26.5, 26.8, 27.1, 27.4, 27.7, 26.2)],
       lambda q: q.at().stars == 1 and unhurt_until(q, q.frame + 30))
clear(p, 51.0, waits=WAITS)
p.until_x(52.4); p.jump("onto the spring and the ledge over the hurting spikes")
p.until_x(54.4); p.release("right")
p.until(lambda s: s.y < 3.0); p.until(lambda s: s.y > 6.0)
p.press("right"); p.until_x(57.6); p.release("right"); p.until_grounded(); p.press("right")
p.until_x(63.2); p.until_grounded()
clear(p, 90.0, waits=WAITS)
p.until_x(93.4); p.release("right")
p.jump("under the boxes: butt the middle one to crush the walker on top, then up through the hole")
p.after(80); p.jump(); p.after(40); p.jump()
p.until_grounded(); p.press("right")
clear(p, 152.0, waits=WAITS)


def ledge(x, a):
    def v(q):
        q.until_grounded(); q.release("right"); q.press("left"); q.until_x_below(x)
        q.release("left"); q.press("right"); q.jump(); q.after(a); q.jump()
        q.until_x(157.3); q.release("right"); q.until_grounded(); q.press("right")
    return v
choose(p, [ledge(x, a) for x in (152.6, 152.9, 152.3, 153.2) for a in (20, 16, 24)],
       lambda q: q.at().stars == 3 and unhurt_until(q, q.frame + 30))
clear(p, 184.0, waits=WAITS)
p.finish("""Play 18: the long level, stretch by stretch past its seven checkpoints: the pits and the
walker, the star over the second pit from the jump across it; the hopper; onto the spring and
the ledge over the hurting spikes; the armoured walker and the flyer over the pit; under the
boxes, butting the middle one to crush the walker on top, up through its hole with the air jump
for the high star; the bouncer, the watcher, the spiders' pit with its post, the crawler, the
thrower, the armoured walker and the low flyer; back a step and onto the ledge for the third
star; the last pit, the hopper, the walker and the goal. Where to jump, shoot or wait was found
by tools/levels/plan_replay.py, stretch by stretch.""")
