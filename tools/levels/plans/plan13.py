# The replay of Play 13 (tests/replays/level13.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until

p = Plan(13)
p.press("left", "back behind the start for the star there")
p.until_x_below(0.8); p.release("left"); p.press("right")
p.until_x(11.0); p.release("right")


def shoot_after(w):
    def v(q):
        q.after(w); q.fire(); q.after(90)
    return v

score = p.at().score
choose(p, [shoot_after(w) for w in range(0, 300, 10)], lambda q: q.at().score >= score + 100 and unhurt_until(q, q.frame))
p.press("right"); p.until_x(12.6); p.jump("over the slab and its star")
p.until_x(28.5); p.release("right")


def butt_after(w):
    def v(q):
        q.after(w); q.jump(); q.after(100)
    return v

score = p.at().score
choose(p, [butt_after(w) for w in range(0, 400, 8)], lambda q: q.at().score >= score + 200 and unhurt_until(q, q.frame))
p.jump("onto the wall with the air jump, then off its left edge with the air jump for the high star")
p.after(40); p.jump(); p.after(4); p.press("right"); p.after(30); p.release("right")
p.until_grounded(); p.press("left"); p.after(1); p.jump(); p.after(36); p.jump()
p.until_grounded(); p.release("left"); p.press("right")
p.after(6); p.jump(); p.after(40); p.jump()
p.until_grounded()
p.until_x(39.5); p.release("right")


def shoot_crawler(p, why):
    score = p.at().score
    choose(p, [shoot_after(w) for w in range(0, 300, 10)],
           lambda q: q.at().score >= score + 100 and unhurt_until(q, q.frame))
    p.press("right", why)


shoot_crawler(p, "the first of the pair shot from below, over its slab")
p.until_x(41.4); p.jump()
p.until_x(48.0); p.release("right")
shoot_crawler(p, "the second shot the same way, over its slab")
p.until_x(49.4); p.jump()
p.until_grounded()
p.until_x(73.0); p.jump("under the free block, past the checkpoint, over the first spike")
p.until_x(75.0); p.release("right"); p.until_grounded()
shoot_crawler(p, "the crawler of the slab between the spikes, over the slab and the second spike")
p.after(6); p.jump()
p.until_grounded()
p.finish("""Play 13: back behind the start for a star; shoot the crawler under the first slab while it hangs
underneath and jump the slab for its star; wait under the box beside the wall until its crawler
is on top and break it; up the wall with the air jump, and off its left edge with the air jump
for the high star; back onto the wall and down, past the checkpoint and the pickup; shoot each of
the pair of crawlers from below and jump their slabs; under the free block and over a spike, shoot
the last crawler between the spikes, jump its slab and the second spike, and run to the goal.""")
