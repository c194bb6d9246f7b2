# The replay of Play 15 (tests/replays/level15.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until


def gap(p, edge, past, why, air=None, waits=range(0, 400, 10)):
    """Stops at `edge`, waits, jumps (and air-jumps `air` frames later) right and is past `past`
    unhurt: the first wait that works."""
    p.until_x(edge); p.release("right")

    def after(w):
        def v(q):
            q.after(w); q.press("right"); q.jump()
            if air is not None:
                q.after(air); q.jump()
            q.until_x(past, 400)
            q.until_grounded()
            q.after(30)
        return v
    choose(p, [after(w) for w in waits], lambda q: unhurt_until(q, q.frame))
    p.after(-30)


p = Plan(15)
p.press("right")
gap(p, 13.8, 21.0, "the first gap, under its spider, through the star")
p.until_x(35.6); p.release("right")


def over_the_post(w1, w2):
    def v(q):
        q.after(w1); q.press("right"); q.jump()
        q.until_x(41.4); q.release("right"); q.until_grounded()
        q.jump(); q.after(40); q.jump()
        q.until_grounded()
        q.after(w2); q.press("right"); q.jump()
        q.until_x(47.5, 300); q.until_grounded(); q.after(30)
    return v
choose(p, [over_the_post(w1, w2) for w1 in range(0, 300, 15) for w2 in (0, 40, 80, 120)],
       lambda q: unhurt_until(q, q.frame) and q.at().stars >= 2)
p.after(-30)
p.until_x(55.5); p.jump("up onto the ledge with the air jump for its star"); p.after(20); p.jump()
p.until_x(60.3); p.release("right"); p.until_grounded(); p.press("right"); p.until_x(63.8); p.release("right"); p.until_grounded(); p.press("right")
gap(p, 64.5, 73.5, "the gap with two spiders")
gap(p, 78.8, 86.5, "the last gap")
p.finish("""Play 15: wait at each spiked gap until its spiders are out of the way, then jump it: the first
with the star at the top of the jump; run under the spider over the flat while it rests up; past
the checkpoint onto the post in the wide gap, the air jump from it for the high star, and on over
its second half; the pickup and onto the ledge with the air jump for its star; the gap with two
spiders, the second checkpoint, the last gap and the goal.""")
