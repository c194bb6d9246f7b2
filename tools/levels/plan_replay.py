#!/usr/bin/env python3
"""Helps write a level's replay (tests/replays/level<n>.txt): a plan says what to do where
("run right; at x 23.5 jump; when grounded again jump twice"), and each step is placed on the
frame where its condition first holds, by playing the script so far with tr_level_trace.

    from plan_replay import Plan
    p = Plan(12)
    p.press("right")
    p.until_x(23.5); p.jump()
    p.after(16); p.jump()          # the air jump, 16 frames later
    p.until(lambda s: s.grounded)
    p.finish("comment lines")     # plays it to the win and writes the script

Run from the build folder's parent (the worktree); the trace tool is build/release/tools/levels.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
TRACE = os.path.join(ROOT, "build", "release", "tools", "levels", "tr_level_trace")
REPLAYS = os.path.join(ROOT, "tests", "replays")
FIELDS = ["frame", "x", "y", "state", "hp", "grounded", "bullets", "coins", "stars", "score",
          "timescale", "won", "lost"]


class State:
    def __init__(self, line):
        parts = line.split()
        for name, value in zip(FIELDS, parts):
            setattr(self, name, value if name == "state" else float(value) if name in ("x", "y", "timescale") else int(value))

    def __repr__(self):
        return "f%d x%.2f y%.2f %s hp%d g%d b%d c%d s%d ts%.0f%s" % (
            self.frame, self.x, self.y, self.state, self.hp, self.grounded, self.bullets, self.coins,
            self.stars, self.timescale, " WON" if self.won else " LOST" if self.lost else "")


class Plan:
    def __init__(self, level, horizon=6000):
        self.level, self.horizon = level, horizon
        self.events = []  # (frame, "press"/"release", name, comment)
        self.frame = 0    # the last frame whose outcome the plan has decided
        self._cache = None

    # --- events at the next frame
    def press(self, name, comment=None):
        self._add(self.frame + 1, "press", name, comment)

    def release(self, name, comment=None):
        self._add(self.frame + 1, "release", name, comment)

    def tap(self, name, hold=4, comment=None):
        """Press now and release `hold` frames later (the plan's frame stays)."""
        self._add(self.frame + 1, "press", name, comment)
        self._add(self.frame + 1 + hold, "release", name, None)

    def jump(self, comment=None):
        self.tap("jump", 4, comment)

    def fire(self, comment=None):
        self.tap("fire", 2, comment)

    def ok(self, comment=None):
        self.tap("ok", 2, comment)

    def _add(self, frame, kind, name, comment):
        self.events.append((frame, kind, name, comment))
        self._cache = None

    # --- moving the plan's frame on
    def after(self, n):
        self.frame += n

    def trace(self):
        if self._cache is None:
            script = self.script()
            path = "/tmp/plan_replay_%d.txt" % self.level
            with open(path, "w") as f:
                f.write(script)
            out = subprocess.run([TRACE, "Play %d" % self.level, path, str(self.horizon)],
                                 capture_output=True, text=True, check=True).stdout
            self._cache = [State(l) for l in out.splitlines()]
        return self._cache

    def at(self, frame=None):
        frame = self.frame if frame is None else frame
        t = self.trace()
        return t[min(max(frame, 1), len(t)) - 1]

    def until(self, pred, limit=3000, what="condition"):
        for s in self.trace()[self.frame:self.frame + limit]:
            if pred(s):
                self.frame = s.frame
                return s
        raise RuntimeError("level %d: %s not met after frame %d; now %r" % (self.level, what, self.frame, self.at()))

    def until_x(self, x, limit=3000):
        return self.until(lambda s: s.x >= x, limit, "x >= %s" % x)

    def until_x_below(self, x, limit=3000):
        return self.until(lambda s: s.x <= x, limit, "x <= %s" % x)

    def until_grounded(self, limit=600):
        self.after(2)
        return self.until(lambda s: s.grounded, limit, "grounded")

    def until_y(self, y, limit=600):
        return self.until(lambda s: s.y >= y, limit, "y >= %s" % y)

    def until_paused(self, limit=600):
        return self.until(lambda s: s.timescale == 0, limit, "hint shown")

    # --- checks and output
    def hurts(self):
        t, out, hp = self.trace(), [], 3
        for s in t:
            if s.hp < hp:
                out.append(s)
            hp = s.hp
        return out

    def end(self):
        for s in self.trace():
            if s.won or s.lost:
                return s
        return self.trace()[-1]

    def script(self, header=""):
        lines = [header.rstrip("\n")] if header else []
        for frame, kind, name, comment in sorted(self.events, key=lambda e: e[0]):
            if comment:
                lines.append("# " + comment)
            lines.append("%d %s %s" % (frame, kind, name))
        return "\n".join(lines) + "\n"

    def report(self):
        e = self.end()
        print("end:", e)
        for h in self.hurts():
            print("  heart lost:", h)
        return e

    def finish(self, description, spare=60):
        """Writes the script once the plan wins; the run is `spare` frames longer than the win."""
        e = self.report()
        if not e.won:
            raise RuntimeError("level %d is not won: %r" % (self.level, e))
        header = "".join("# " + l + "\n" for l in description.strip().split("\n"))
        header += "# frames %d\n" % (e.frame + spare)
        with open(os.path.join(REPLAYS, "level%d.txt" % self.level), "w") as f:
            f.write(self.script(header))
        print("wrote level%d.txt: %d frames, %d stars, %d coins, hp %d" % (self.level, e.frame + spare, e.stars, e.coins, e.hp))


def show(p, frames=300, step=10):
    """Prints the character's state every `step` frames from the plan's frame on."""
    for f in range(p.frame, p.frame + frames, step):
        print(p.at(f))


def choose(p, variants, good):
    """Tries each variant (a function that takes a copy of the plan and carries it on) and keeps
    the first whose copy `good` accepts; the plan becomes that copy. Returns its index."""
    import copy
    for i, variant in enumerate(variants):
        q = copy.deepcopy(p)
        q._cache = None
        try:
            variant(q)
        except RuntimeError:
            continue
        if good(q):
            p.__dict__.update(q.__dict__)
            return i
    raise RuntimeError("level %d: no variant works at frame %d" % (p.level, p.frame))


def unhurt_until(p, frame):
    """True when the character has lost no heart up to `frame`."""
    return all(s.hp >= 3 for s in p.trace()[:frame]) if frame else True


def get_past(p, x_to, moves, window=90, score_gain=0):
    """Tries the `moves` (functions that act on a copy of the plan, e.g. a jump at some x) and
    keeps the first after which the character gets past x_to with no heart lost, `window` frames
    further on, and the score up by at least `score_gain`."""
    score = p.at().score

    def wrap(move):
        def v(q):
            move(q)
            q.until_x(x_to, 900)
            q.after(window)
        return v

    choose(p, [wrap(m) for m in moves],
           lambda q: unhurt_until(q, q.frame) and q.at().score >= score + score_gain)
    p.after(-window)


def jump_at(x, air=None, stop=None):
    def m(q):
        q.until_x(x); q.jump()
        if air is not None:
            q.after(air); q.jump()
    return m


def fire_at(x, then=None):
    def m(q):
        q.until_x(x); q.fire()
        if then:
            then(q)
    return m


def beat(p, moves, gain=100, window=100):
    """Keeps the first of the `moves` after which, `window` frames on, the score is up by `gain`
    and no heart is lost; the plan's frame stays where the move left it."""
    score = p.at().score
    return choose(p, moves, lambda q: unhurt_until(q, q.frame + window) and q.at(q.frame + window).score >= score + gain)


def clear(p, x_to, hop=5.0, window=40, fire=True, waits=()):
    """Runs right to x_to, a stretch of `hop` tiles at a time: for each stretch it keeps the first
    of running on, a jump, or a shot (at a few points ahead) that gets the character over it with
    no heart lost, `window` frames beyond. Right must be held."""
    import copy
    while p.at().x < x_to - 0.05:
        x0 = p.at().x
        goal = min(x0 + hop, x_to)
        marks = [x0 + 0.25 * i for i in range(int(hop / 0.25))]
        moves = [lambda q: None]
        for x in marks:
            moves.append(jump_at(x))
        if fire:
            for x in marks[::2]:
                moves.append(fire_at(x))
        for x in marks[::2]:
            moves.append(jump_at(x, air=20))
        for w in waits:
            def wait_then(q, w=w):
                q.release("right"); q.after(w); q.press("right")
            moves.append(wait_then)

        def wrap(move):
            def v(q):
                move(q)
                q.until_x(goal, 600)
                q.until(lambda s: s.grounded, 300, "grounded")
            return v
        try:
            choose(p, [wrap(m) for m in moves], lambda q: unhurt_until(q, q.frame + window))
        except RuntimeError:
            raise RuntimeError("level %d: no way past x %.2f found at %r" % (p.level, goal, p.at()))


def gap(p, edge, past, air=None, waits=range(0, 400, 10)):
    """Stops at `edge`, waits, jumps right (with the air jump `air` frames later) and lands past
    `past` unhurt: the first wait that works. Right is held again afterwards."""
    p.until_x(edge); p.release("right")

    def after(w):
        def v(q):
            q.after(w); q.press("right"); q.jump()
            if air is not None:
                q.after(air); q.jump()
            q.until_x(past, 400)
            q.until(lambda s: s.grounded, 300, "grounded")
        return v
    choose(p, [after(w) for w in waits], lambda q: unhurt_until(q, q.frame + 20))
