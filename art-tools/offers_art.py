"""The offers' art: the lucky wheel (its five-sector disc, the pointer and the hub cap), the
boost window's backgrounds and item-card plates by tier, and the piggy bank's pig that can
(on) and cannot (off) be broken open.

The wheel's sector i is centred i x 72 degrees counter-clockwise from the top, where the
pointer sits: the screen places slot i's prize there."""

import math

from svgkit import *
import icons_general as IG

OW = 6
WHEEL = 720
SECTORS = [("#ef5350", "#c62828"), ("#42a5f5", "#1565c0"), ("#66bb6a", "#2e7d32"), ("#ffca28", "#f9a825"),
           ("#ab47bc", "#6a1b9a")]
TIERS = {
    # window top, window bottom, frame, card top, card bottom
    "starter": ("#2f80ed", "#173f7a", "#8fd3ff", "#1f3b63", "#12233c"),
    "expert": ("#9b51e0", "#4a1f78", "#e0b3ff", "#3a2257", "#221334"),
    "hero": ("#f2994a", "#8a3d0f", "#ffe08a", "#57331a", "#33200f"),
}


def screen_pt(cx, cy, r, ccw_from_top):
    """A point at `ccw_from_top` degrees counter-clockwise from the top, in SVG's y-down space."""
    a = math.radians(90 + ccw_from_top)
    return (cx + r * math.cos(a), cy - r * math.sin(a))


def wheel_disc():
    c, r = WHEEL / 2, WHEEL / 2 - 40
    a = Art(WHEEL, WHEEL)
    a.add(circle(c, c, r + 30, fill=INK, stroke=None))
    a.add(circle(c, c, r + 24, fill=GOLD, stroke=INK, sw=OW))
    for i, (fill, shade) in enumerate(SECTORS):
        p0 = screen_pt(c, c, r, i * 72 - 36)
        p1 = screen_pt(c, c, r, i * 72 + 36)
        # counter-clockwise on screen is sweep 0 in SVG's y-down space
        d = "M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (n(c), n(c), n(p0[0]), n(p0[1]), n(r), n(r), n(p1[0]), n(p1[1]))
        a.add(path(d, fill=fill, stroke=INK, sw=OW))
        q0 = screen_pt(c, c, r * 0.92, i * 72 - 30)
        q1 = screen_pt(c, c, r * 0.92, i * 72 + 30)
        a.add(path("M%s,%s A%s,%s 0 0 0 %s,%s" % (n(q0[0]), n(q0[1]), n(r * 0.92), n(r * 0.92), n(q1[0]), n(q1[1])),
                   stroke=shade, sw=10, op=0.6))
    for k in range(20):
        x, y = screen_pt(c, c, r + 12, k * 18)
        a.add(circle(x, y, 8, fill=WHITE if k % 2 == 0 else GOLD_L, stroke=INK, sw=3))
    return a


def wheel_shadow():
    a = Art(WHEEL, WHEEL)
    # Solid: the screen's tint makes it see-through.
    a.add(circle(WHEEL / 2, WHEEL / 2, WHEEL / 2 - 6, fill=INK, stroke=None))
    return a


def wheel_hub():
    a = Art(160, 160)
    a.add(circle(80, 80, 66, fill=GOLD, stroke=INK, sw=OW), circle(80, 80, 44, fill=GOLD_D, stroke=INK, sw=4))
    a.add(poly(star_points(80, 80, 30, 13), fill=GOLD_L, stroke=INK, sw=3))
    return a


def wheel_pointer():
    a = Art(120, 150)
    a.add(path("M60,144 L18,50 C10,20 40,6 60,6 C80,6 110,20 102,50 Z", fill=RED, stroke=INK, sw=OW))
    a.add(circle(60, 46, 16, fill=GOLD, stroke=INK, sw=4))
    a.add(path("M30,46 C32,28 44,18 58,16", stroke=WHITE, sw=6, op=0.45))
    return a


def boost_bg(tier):
    top, bottom, frame, _, _ = TIERS[tier]
    a = Art(700, 430)
    gid = "bg_" + tier
    a.defs.append(lin_grad(gid, [(0, top), (1, bottom)], 0, 0, 0, 1))
    a.add(path(rounded_rect_path(4, 4, 692, 422, 30), fill="url(#%s)" % gid, stroke=INK, sw=OW))
    a.add(path(rounded_rect_path(16, 16, 668, 398, 22), fill=None, stroke=frame, sw=4, op=0.8))
    for k in range(9):
        x0 = 350 + (k - 4) * 90
        a.add(poly([(350, 120), (x0 - 30, 430), (x0 + 30, 430)], fill=WHITE, stroke=None, op=0.05))
    return a


def boost_card(tier):
    _, _, frame, top, bottom = TIERS[tier]
    a = Art(240, 340)
    gid = "card_" + tier
    a.defs.append(lin_grad(gid, [(0, top), (1, bottom)], 0, 0, 0, 1))
    a.add(path(rounded_rect_path(4, 4, 232, 332, 22), fill="url(#%s)" % gid, stroke=INK, sw=OW))
    a.add(path(rounded_rect_path(14, 14, 212, 312, 14), fill=None, stroke=frame, sw=4))
    return a


def piggy(on):
    a = IG.piggy_bank()
    if on:
        glow = Art(128, 128)
        glow.add(circle(64, 64, 60, fill=GOLD_L, stroke=None, op=0.45))
        glow.add(*a.body)
        glow.defs = a.defs
        return glow
    # The pig that cannot be broken open yet: the same pig in greys (no group opacity: the
    # SVG reader draws none).
    greys = {"#f48fb1": "#b8c0c6", "#d96a92": "#8f999f", GOLD: "#c9ced2", GOLD_D: "#9aa3a9"}
    grey = Art(128, 128)
    grey.defs = a.defs
    body = []
    for item in a.body:
        for colour, shade in greys.items():
            item = item.replace(colour, shade)
        body.append(item)
    grey.add(*body)
    return grey


def all_offers():
    out = {"wheel_disc": wheel_disc(), "wheel_shadow": wheel_shadow(), "wheel_hub": wheel_hub(),
           "wheel_pointer": wheel_pointer()}
    for tier in TIERS:
        out["boost_bg_" + tier] = boost_bg(tier)
        out["boost_card_" + tier] = boost_card(tier)
    return out


def all_offer_icons():
    return {"piggy_on": piggy(True), "piggy_off": piggy(False)}
