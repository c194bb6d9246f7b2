"""A small helper for drawing a level in code: a grid of '.' with fill and put, printed as the
DRAWING of a level<n>.py file."""


class Grid:
    def __init__(self, width, height, floor_rows=2):
        self.w, self.h = width, height
        self.g = [["."] * width for _ in range(height)]
        self.fill(0, width - 1, height - floor_rows, height - 1)

    def fill(self, c0, c1, r0, r1, ch="#"):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.g[r][c] = ch

    def put(self, c, r, ch):
        self.g[r][c] = ch

    def row(self, r, c0, text):
        for i, ch in enumerate(text):
            if ch != " ":
                self.g[r][c0 + i] = ch

    def __str__(self):
        return "\n".join("".join(r) for r in self.g)
