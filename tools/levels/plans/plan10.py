# The replay of Play 10 (tests/replays/level10.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show


def climb(p, kicks, first="left"):
    """Kicks from wall to wall `kicks` times, turning toward the next wall at each kick."""
    d = first
    for _ in range(kicks):
        p.until(lambda s: s.state == "clamp", 400, "clamped")
        p.after(3)
        p.jump()
        p.release("right" if d == "left" else "left")
        p.press(d)
        p.after(10)
        d = "right" if d == "left" else "left"


p = Plan(10)
p.press("right")
p.until_paused()
p.after(40); p.ok("the hint stops the game at its sign; read it, then close it")
p.until_x(13.0); p.jump("into shaft A and up it, four kicks, the last over the plateau's edge")
climb(p, 4)
p.until_x(35.0)
p.until_grounded()
p.release("right"); p.press("left", "back left into the tunnel for the star under the plateau")
p.until_x_below(27.3)
p.release("left"); p.press("right")
p.until_x(44.0); p.jump("shaft B: four kicks, the air jump at the top of the last for the star above the block")
climb(p, 4)
p.after(22); p.jump()
p.until(lambda s: s.stars == 3, 600, "third star")
p.finish("""Play 10: close the hint on wall jumps; walk in under shaft A's hanging wall and kick up it
to the plateau and its star; drop off its end, go back into the tunnel for the second star; kick
up the taller shaft B and air-jump at the top of the last kick for the third star, land on the block and
run down to the goal.""")
