# The replay of Play 17 (tests/replays/level17.txt), written by plan_replay. It takes no start
# offer: it wins on the level's own bullets.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until, clear, beat, jump_at

WAITS = (30, 60, 90, 120, 150, 180)
p = Plan(17)
p.press("right")
clear(p, 10.0, waits=WAITS)


def star_jump(x, w, shoot):
    def v(q):
        q.release("right"); q.after(w); q.press("right"); q.until_x(x); q.jump(); q.until_grounded()
        if shoot:
            q.fire()
    return v
choose(p, [star_jump(x, w, s) for s in (False, True) for w in (0, 30, 60, 90, 120, 150) for x in (15.0, 15.5, 16.0, 16.5, 17.0, 17.5)],
       lambda q: q.at().stars == 1 and unhurt_until(q, q.frame + 90))
clear(p, 64.0, waits=WAITS)
beat(p, [jump_at(x, air=a) for a in (16, 20, 24) for x in [p.at().x + 0.25 * i for i in range(12)]])
p.until_grounded(); p.until_x(68.4); p.release("right")
p.jump("the air jump from the block for the high star"); p.after(40); p.jump()
p.until_grounded(); p.press("right")
clear(p, 84.0, waits=WAITS)


def ledge(x, a):
    def v(q):
        q.release("right"); q.press("left"); q.until_x_below(x)
        q.release("left"); q.press("right"); q.jump(); q.after(a); q.jump()
        q.until_x(88.3); q.release("right"); q.until_grounded(); q.press("right")
    return v
choose(p, [ledge(x, a) for x in (84.0, 83.7, 83.4, 84.3) for a in (20, 16, 24)],
       lambda q: q.at().stars == 3 and unhurt_until(q, q.frame + 30))
clear(p, 96.0, waits=WAITS)
p.finish("""Play 17: no start offer taken: past the three armoured walkers on the level's own bullets and
jumps, the star over the middle one from a jump; the spider's passage, the checkpoint and the
pickup, the crawler, the hurting spikes; onto the block and its watcher with the air jump and the
air jump from there for the high star; the bouncer and the armoured walker, the second
checkpoint, back a step and onto the ledge for the third star; the walker and the goal. Where to
jump, shoot or wait was found by tools/levels/plan_replay.py, stretch by stretch.""")
