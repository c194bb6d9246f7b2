# The replay of Play 14 (tests/replays/level14.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until


def stomp_from(x, air=None):
    """A jump at x (with the air jump `air` frames later), right held, and a look 150 frames on."""
    def v(q):
        q.until_x(x); q.jump()
        if air is not None:
            q.after(air); q.jump()
        q.after(150)
    return v


def stomp(p, xs, why, air=None):
    score = p.at().score
    choose(p, [stomp_from(x, air) for x in xs],
           lambda q: q.at().score >= score + 100 and unhurt_until(q, q.frame))


p = Plan(14)
p.press("right")
stomp(p, [11.0 + 0.25 * i for i in range(20)], "up onto the first step and onto its thrower", air=20)
stomp(p, [27.0 + 0.25 * i for i in range(20)], "up onto the second step and its thrower", air=24)
p.until_x(42.6); p.release("right"); p.press("left", "back over the first step to the floating ledge and its star")
p.until_x_below(31.4); p.jump()
p.until_grounded(); p.until_x_below(24.2); p.release("left"); p.press("right")
p.jump(); p.until_grounded()
stomp(p, [42.0 + 0.25 * i for i in range(24)], "up onto the top step and its thrower", air=24)
p.until_x(53.3); p.release("right"); p.jump("the air jump from the top step for the high star"); p.after(30); p.jump()
p.until_grounded(); p.press("right"); p.until_x(61.2); p.release("right"); p.until_grounded(); p.press("right")
stomp(p, [64.0 + 0.25 * i for i in range(30)], "the walking thrower on the flat")
p.finish("""Play 14: stomp the first step's thrower from the jump up; the same with the air jump onto the
second step; its star, then back left over the first step to the floating
ledge's star and down again; up onto the top step onto its thrower, the air jump there for the
high star, down past the checkpoint and the pickup, the walking thrower, and the goal.""")
