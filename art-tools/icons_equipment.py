"""Item icons (128 x 128, transparent): the item itself, large, with bolder outlines."""

import re

from svgkit import *
import parts_gear as G
import parts_weapons as W

ICON = 128


def bolder(markup, factor):
    """Thickens every stroke (the part is drawn smaller in the icon than in battle)."""
    return re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % n(float(m.group(1)) * factor), markup)


def place(art, cx, cy, s, rot=0, sx=None, sy=None, factor=1.0):
    sx = s if sx is None else sx
    sy = s if sy is None else sy
    body = [bolder(b, factor) for b in art.body]
    t = "translate(%s,%s) rotate(%s) scale(%s,%s) translate(%s,%s)" % (
        n(cx), n(cy), n(rot), n(sx), n(sy), n(-art.w / 2.0), n(-art.h / 2.0))
    return Art(ICON, ICON, [group(body, t)], art.defs)


def helmet_icon(fn, colour):
    part = fn(colour)
    under = Art(part.w, part.h, [circle(G.HX - 5, G.HY - 5, G.HR, fill=SKIN, stroke=INK, sw=3)] + part.body, part.defs)
    return place(under, 64, 64, 1.0, factor=1.15)


def shield_icon(fn, colour):
    return place(fn(colour), 64, 64, 0.98, factor=1.2)


def armor_icon(fn, colour):
    return place(fn(colour), 64, 64, 0.86, factor=1.3)


def spear_icon(fn, colour):
    # drawn along the diagonal, a little fatter than true so the head reads at 64 px
    return place(fn(colour), 64, 64, 0.7, rot=-45, sx=0.63, sy=1.25, factor=1.25)


def icon_for(eid, cat, colour):
    if cat == "helmet":
        return helmet_icon(G.HERO_HELMETS[eid], colour)
    if cat == "shield":
        return shield_icon(G.HERO_SHIELDS[eid], colour)
    if cat == "armor":
        return armor_icon(G.HERO_ARMORS[eid], colour)
    return spear_icon(W.HERO_SPEARS[eid], colour)
