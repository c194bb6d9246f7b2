# The replay of Play 16 (tests/replays/level16.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until, get_past, jump_at, fire_at, beat, clear

def ahead(p, d0, n, step=0.3):
    x = p.at().x
    return [x + d0 + step * i for i in range(n)]


p = Plan(16)
p.press("right")
clear(p, 52.0)
beat(p, [jump_at(x, air=a) for a in (16, 20, 24) for x in ahead(p, 0.0, 12, 0.25)])
p.until_grounded(); p.until_x(56.4); p.release("right")
p.jump("the air jump from the block for the high star"); p.after(40); p.jump()
p.until_grounded(); p.press("right")
clear(p, 66.0)


def ledge(x, a):
    def v(q):
        q.until_grounded(); q.release("right"); q.press("left"); q.until_x_below(x)
        q.release("left"); q.press("right"); q.jump(); q.after(a); q.jump()
        q.until_x(72.3); q.release("right"); q.until_grounded(); q.press("right")
    return v
choose(p, [ledge(x, a) for x in (67.6, 67.9, 67.3, 68.2, 67.0) for a in (20, 16, 24)],
       lambda q: q.at().stars == 3 and unhurt_until(q, q.frame + 30))
clear(p, 103.5, waits=(30, 60, 90, 120, 150, 180))
p.finish("""Play 16: stomp the walker and the hopper for the first star; shoot the armoured walker and
stomp the flyer; past the checkpoint and the pickup, onto the block and its watcher with the air
jump, and the air jump from there for the high star; the bouncer and the walker; onto the ledge
for the third star; the standing thrower, the hopper and the spider; the second checkpoint, the
second armoured walker and flyer, and the goal. Where to jump or shoot was found by
tools/levels/plan_replay.py, stretch by stretch, as the first move that loses no heart.""")
