"""Tiny helpers for writing flat, outlined SVG that SDL_image's nanosvg renders.

Only paths, basic shapes, solid fills/strokes and linear/radial gradients are
emitted: no text, filters, masks, clip paths, stylesheets or references.
"""

import math

# ---- palette -------------------------------------------------------------
INK = "#263238"          # every outline
INK_SOFT = "#37474f"
WHITE = "#ffffff"

RARITY = ["#9aa3ad", "#4caf50", "#2f80ed", "#9b51e0", "#f2994a"]
RARITY_NAMES = ["common", "uncommon", "special", "rare", "superrare"]

WOOD = "#b9824c"
WOOD_D = "#8a5a2e"
WOOD_L = "#d9a566"
STEEL = "#d5dde2"
STEEL_M = "#a7b6bf"
STEEL_D = "#6f828d"
IRON = "#7d8c95"
IRON_D = "#55646d"
BRONZE = "#d09a4e"
BRONZE_D = "#a06a2a"
GOLD = "#f6c945"
GOLD_D = "#d19a1c"
GOLD_L = "#ffe58a"
LEATHER = "#8d6e63"
LEATHER_D = "#5d4037"
ICE = "#a8e6ff"
ICE_L = "#e6f8ff"
ICE_D = "#4fb3e0"
FIRE = "#ff7a2f"
FIRE_Y = "#ffd23f"
FIRE_R = "#e8412c"
RED = "#e53935"
RED_D = "#b71c1c"
CRIMSON = "#c0392b"      # the enemy army's colour
CRIMSON_D = "#8e2a20"
JADE = "#35c98c"
JADE_D = "#178a5c"
DARK = "#3f3850"
DARK_D = "#2a2438"
PURPLE = "#9b51e0"
GREEN = "#4caf50"
BLUE = "#2f80ed"
ORANGE = "#f2994a"
SKIN = "#2f3640"         # stick-figure ink (heads and limbs)
FUR = "#cfc4b4"
FUR_D = "#a89a86"
IVORY = "#f3ead6"
IVORY_D = "#cbbd9f"


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.28):
    return mix(c, "#000000", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


# ---- number formatting ---------------------------------------------------
def n(v):
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (n(x), n(y)) for x, y in points)


# ---- elements --------------------------------------------------------------
def _style(fill, stroke, sw, op=None, extra=""):
    s = ' fill="%s"' % (fill if fill else "none")
    if stroke and sw:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, n(sw))
    if op is not None:
        s += ' opacity="%s"' % n(op)
    if extra:
        s += " " + extra
    return s


def path(d, fill=None, stroke=INK, sw=3, op=None, extra=""):
    return '<path d="%s"%s/>' % (d, _style(fill, stroke, sw, op, extra))


def poly(points, fill=None, stroke=INK, sw=3, op=None, extra=""):
    return '<polygon points="%s"%s/>' % (pts(points), _style(fill, stroke, sw, op, extra))


def line(points, stroke=INK, sw=3, op=None, extra=""):
    return '<polyline points="%s"%s/>' % (pts(points), _style(None, stroke, sw, op, extra))


def circle(cx, cy, r, fill=None, stroke=INK, sw=3, op=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), _style(fill, stroke, sw, op, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, sw=3, op=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        n(cx), n(cy), n(rx), n(ry), _style(fill, stroke, sw, op, extra))


def rect(x, y, w, h, rx=0, fill=None, stroke=INK, sw=3, op=None, extra=""):
    r = ' rx="%s" ry="%s"' % (n(rx), n(rx)) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        n(x), n(y), n(w), n(h), r, _style(fill, stroke, sw, op, extra))


def group(body, transform=None, op=None):
    attrs = ""
    if transform:
        attrs += ' transform="%s"' % transform
    if op is not None:
        attrs += ' opacity="%s"' % n(op)
    return "<g%s>%s</g>" % (attrs, "".join(body) if isinstance(body, (list, tuple)) else body)


def _gc(v, user):
    # SDL_image's nanosvg reads bare numbers as user-space units even in bounding-box mode,
    # so fractions of the bounding box are always written as percentages.
    return n(v) if user else n(v * 100) + "%"


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        n(o), c, (' stop-opacity="%s"' % n(a)) if a is not None else "")
        for o, c, a in [(st + (None,))[:3] for st in stops])
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
        gid, _gc(x1, user), _gc(y1, user), _gc(x2, user), _gc(y2, user), units, s)


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        n(o), c, (' stop-opacity="%s"' % n(a)) if a is not None else "")
        for o, c, a in [(st + (None,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
        gid, _gc(cx, user), _gc(cy, user), _gc(r, user), units, s)


class Art:
    """One sprite: canvas size, gradient definitions and body markup."""

    def __init__(self, w, h, body=None, defs=None):
        self.w, self.h = w, h
        self.body = list(body or [])
        self.defs = list(defs or [])

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(it)
            else:
                self.body.append(it)
        return self

    def svg(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, d, "\n".join(self.body)))


# ---- geometry helpers ------------------------------------------------------
def star_points(cx, cy, r_out, r_in, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / k)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def reg_poly(cx, cy, r, k, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / k)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / k))) for i in range(k)]


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def rounded_rect_path(x, y, w, h, r):
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
            % (n(x + r), n(y), n(x + w - r), n(r), n(r), n(x + w), n(y + r), n(y + h - r), n(r), n(r),
               n(x + w - r), n(y + h), n(x + r), n(r), n(r), n(x), n(y + h - r), n(y + r), n(r), n(r),
               n(x + r), n(y)))


# ---- sampled outlines (for keeping details inside a shape without clip paths) ---
def bezier(p0, p1, p2, p3, steps=16):
    out = []
    for i in range(1, steps + 1):
        t = i / float(steps)
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


class Outline:
    """A closed outline built from cubic segments; answers its left and right edge at a height."""

    def __init__(self, start):
        self.pts = [start]

    def curve(self, c1, c2, end):
        self.pts += bezier(self.pts[-1], c1, c2, end)
        return self

    def line(self, end):
        self.pts.append(end)
        return self

    def d(self):
        return "M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in self.pts) + " Z"

    def span(self, y):
        xs = []
        p = self.pts
        for i in range(len(p)):
            (x0, y0), (x1, y1) = p[i], p[(i + 1) % len(p)]
            if (y0 <= y < y1) or (y1 <= y < y0):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        if len(xs) < 2:
            return None
        return min(xs), max(xs)


def pathd(segments, cx=0.0, cy=0.0, s=1.0):
    """Path data from segments [("M", p), ("L", p), ("C", c1, c2, p), ("Q", c, p), ("Z",)],
    offset by (cx, cy) and scaled by s."""
    out = []
    for seg in segments:
        op, args = seg[0], seg[1:]
        out.append(op + " ".join("%s,%s" % (n(cx + x * s), n(cy + y * s)) for x, y in args))
    return " ".join(out)
