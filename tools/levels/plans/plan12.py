# The replay of Play 12 (tests/replays/level12.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show, choose, unhurt_until

p = Plan(12)
p.press("right")
p.until_x(17.3); p.release("right"); p.after(10)
p.jump("under the first room's lid: break a box, then up through the hole")
p.after(70)
p.jump(); p.after(40); p.jump(); p.after(8); p.press("right")
p.after(30); p.release("right")
p.until_grounded(); p.press("right", "on through the room's far wall; stomp the walker on the plateau")

def stomp_at(x):
    def v(q):
        q.until_x(x); q.jump()
        q.after(150)
    return v
base = p.score if hasattr(p, "score") else 0
choose(p, [stomp_at(x) for x in (26.0, 27.0, 28.0, 29.0, 30.0, 31.0, 25.0)],
       lambda q: unhurt_until(q, q.frame) and q.at().score >= 100)
p.until_x(46.4); p.release("right"); p.until_grounded()
p.press("left", "back under the plateau's end for the star in its tunnel")
p.until_x_below(41.3); p.release("left"); p.press("right")
p.until_x(56.4); p.release("right"); p.after(6)
p.jump("under the second room's lid: break its box, up through the hole, and the air jump from the lid for the star")
p.after(70)
p.jump(); p.after(40); p.jump(); p.after(8); p.press("right"); p.after(12); p.release("right")
p.until_grounded(); p.press("left"); p.after(3); p.release("left"); p.after(5)
p.jump(); p.after(40); p.jump()
p.until_grounded(); p.press("right", "on to the second plateau: shoot the armoured walker")
p.until_x(64.0); p.fire()
p.after(60); p.fire()
p.until_x(79.5); p.release("right"); p.until_grounded(); p.press("right")
p.finish("""Play 12: stop under the first room's lid and jump to break a box, then jump and air-jump up
through the hole; take the star of the room above and run out onto the plateau, stomping its
walker; off its end and back into the tunnel beneath for the second star; under the second
room's box, up through it the same way, and jump with the air jump from the lid for the high
star; out onto the second plateau, shoot the armoured walker, and down to the goal.""")
