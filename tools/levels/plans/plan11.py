# The replay of Play 11 (tests/replays/level11.txt), written by plan_replay.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from plan_replay import Plan, show


def thrown_to(p, x, low, above):
    """Waits for the landing on a spring (below `low`) and its throw (above `above`), then runs
    right to x and stops there."""
    p.until(lambda s: s.y < low, 400, "on the spring")
    p.until(lambda s: s.y > above, 400, "thrown")
    p.press("right")
    p.until_x(x)
    p.release("right")


def thrown_up(p, low, above, top):
    """Waits for the throw, and air-jumps `top` frames later, straight up."""
    p.until(lambda s: s.y < low, 400, "on the spring")
    p.until(lambda s: s.y > above, 400, "thrown")
    p.after(top)
    p.jump()


p = Plan(11)
p.press("right")
p.until_x(6.5); p.jump("hop onto the first spring, then drift onto the ledge on the way up")
p.until_x(8.4); p.release("right")
thrown_to(p, 11.6, 3.0, 6.0)
p.until_grounded(); p.press("right", "along the ledge for its star and off its end")
p.until_x(17.4); p.release("right"); p.until_grounded(); p.press("right")
p.until_x(20.3); p.jump("onto the pit's first spring, then from spring to spring")
p.until_x(24.3); p.release("right")
thrown_to(p, 31.4, 4.0, 5.5)
thrown_to(p, 38.4, 5.0, 6.5)
thrown_up(p, 6.0, 7.5, 55)
p.press("right", "the air jump at the top of the third spring's throw, for the star")
p.until_x(45.4); p.release("right")
thrown_to(p, 50.0, 5.0, 6.5)
p.until_grounded(); p.press("right", "the checkpoint and the pickup, and up the wall on two springs")
p.until_x(54.4); p.jump()
p.until_x(56.4); p.release("right")
thrown_to(p, 60.4, 3.0, 6.0)
thrown_to(p, 64.5, 9.0, 11.0)
p.until_grounded(); p.press("right", "along the high shelf and down beyond the wall to the goal")
p.until_x(72.5); p.release("right"); p.until_grounded(); p.press("right")
p.finish("""Play 11: hop onto the spring by the start and stop over the ledge for its star; along it and
down for the star in plain sight; jump onto the pit's first spring and from each spring's throw
stop over the next one; at the top of the third one's throw air-jump straight up for the high
star; the checkpoint and the pickup, up the wall on the two springs to the high shelf, and down
beyond the wall to the goal.""")
