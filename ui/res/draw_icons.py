#!/usr/bin/env python3
"""Draws the watch panel's tool pictures of ZQE as XPM files (the other pictures are SVG, in
svg/).

Run from this directory; the XPM files it writes are kept in the repository."""

PALETTE = {
    '.': 'None', 'k': '#000000', 'w': '#FFFFFF', 'g': '#808080', 'l': '#C8C8C8',
    'b': '#2D2DFF', 'd': '#1A3C8C', 'r': '#D01010', 'R': '#FF6060', 'G': '#20A020',
    'y': '#F0C020', 'Y': '#FFF0A0', 'o': '#C07020', 'c': '#40A0E0',
}


class Canvas:
    def __init__(self, size=18):
        self.n = size
        self.h = size
        self.px = [['.'] * size for _ in range(self.h)]

    def dot(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                on_edge = x in (x0, x1) or y in (y0, y1)
                self.dot(x, y, edge if edge and on_edge else fill)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * s / steps), round(y0 + (y1 - y0) * s / steps), c)

    def polygon(self, pts, c):
        for y in range(self.h):
            for x in range(self.n):
                inside = False
                for i in range(len(pts)):
                    (x0, y0), (x1, y1) = pts[i], pts[i - 1]
                    if (y0 > y + .5) != (y1 > y + .5) and \
                            x + .5 < x0 + (y + .5 - y0) * (x1 - x0) / (y1 - y0):
                        inside = not inside
                if inside:
                    self.dot(x, y, c)

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = [f'"{self.n} {self.h} {len(used)} 1"']
        lines += [f'"{c} c {PALETTE[c]}"' for c in used]
        lines += [f'"{"".join(row)}"' for row in self.px]
        body = ',\n'.join(lines)
        return f'/* XPM */\nstatic const char* const {name}_xpm[] = {{\n{body}}};\n'


def sheet(c, x0=3, y0=1, x1=14, y1=16):
    c.rect(x0, y0, x1, y1, 'w', 'k')
    c.polygon([(x1 - 3, y0), (x1 + 1, y0), (x1 + 1, y0 + 4)], '.')
    c.line(x1 - 4, y0, x1, y0 + 4, 'k')


def text_lines(c, x0, x1, ys, col='g'):
    for y in ys:
        c.line(x0, y, x1, y, col)


def draw():
    pics = {}

    # The watch panel's own tools: add, delete, delete all and hide.
    c = Canvas(); sheet(c); text_lines(c, 5, 12, (4, 6))
    c.rect(8, 8, 9, 15, 'G'); c.rect(5, 11, 12, 12, 'G')
    pics['wlist_insertar'] = c
    c = Canvas(); sheet(c); text_lines(c, 5, 12, (4, 6)); c.rect(5, 11, 12, 12, 'r')
    pics['wlist_borrar'] = c
    c = Canvas(); sheet(c)
    text_lines(c, 5, 12, (4, 6, 8, 10, 12, 14))
    c.line(5, 5, 12, 14, 'r'); c.line(6, 5, 13, 14, 'r')
    c.line(12, 5, 5, 14, 'r'); c.line(13, 5, 6, 14, 'r')
    pics['wlist_borrar_todo'] = c
    c = Canvas(); c.polygon([(3, 6), (15, 6), (9, 13)], 'd'); c.rect(3, 14, 14, 15, 'k')
    pics['wlist_ocultar'] = c

    return pics


if __name__ == '__main__':
    for name, canvas in draw().items():
        with open(f'{name}.xpm', 'w') as f:
            f.write(canvas.xpm(name))
