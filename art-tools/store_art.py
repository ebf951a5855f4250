"""The shop's art (sprites/store/): the chest view's chest in parts for its skeleton (body,
lid closed and thrown open, the light inside, the pieces that jump out, the small chests of
the five-chest offer), the offer pictures of the gem and coin packs and the five chests, and
the shop's backdrop glow and the chest view's rays.

The chest parts are drawn at 100 px a skeleton unit, centred on their canvas (the skeleton
places each part's centre)."""

import math

from svgkit import *
import icons_general as IG

OW = 6
METALS = {
    # body, body shade, bands, band shade
    "silver": ("#5d7fa3", "#3f5f80", STEEL, STEEL_M),
    "gold": ("#b23a2e", "#7f241c", GOLD, GOLD_D),
}


def band_pair(xs, y0, y1, band, sw_out=26, sw_in=16):
    d = " ".join("M%s,%s L%s,%s" % (n(x), n(y0), n(x), n(y1)) for x in xs)
    return [path(d, stroke=INK, sw=sw_out), path(d, stroke=band, sw=sw_in)]


def chest_body(metal):
    body, body_d, band, band_d = METALS[metal]
    a = Art(320, 170)
    # the inner rim, seen when the lid is open
    a.add(rect(14, 4, 292, 26, rx=6, fill=darker(body_d, 0.45), stroke=INK, sw=OW))
    a.add(rect(10, 18, 300, 146, rx=14, fill=body, stroke=INK, sw=OW))
    a.add(path("M22,146 L298,146", stroke=body_d, sw=8))
    a.add(path("M24,34 L140,34", stroke=WHITE, sw=6, op=0.3))
    a.add(band_pair([70, 250], 20, 162, band))
    # the lock
    a.add(rect(134, 12, 52, 62, rx=10, fill=band, stroke=INK, sw=OW))
    a.add(circle(160, 36, 8, fill=INK, stroke=None), path("M160,40 L160,58", stroke=INK, sw=7))
    a.add(rect(20, 24, 8, 8, rx=2, fill=band_d, stroke=None), rect(292, 24, 8, 8, rx=2, fill=band_d, stroke=None))
    return a


def chest_lid(metal):
    body, body_d, band, band_d = METALS[metal]
    a = Art(340, 120)
    a.add(path("M14,110 L14,70 C14,30 80,10 170,10 C260,10 326,30 326,70 L326,110 Z", fill=body, stroke=INK, sw=OW))
    a.add(path("M30,66 C34,40 80,24 140,20 C96,30 60,44 50,70 Z", fill=WHITE, stroke=None, op=0.35))
    a.add(band_pair([80, 260], 18, 108, band))
    a.add(rect(8, 92, 324, 22, rx=8, fill=band, stroke=INK, sw=OW))
    a.add(path("M18,104 L322,104", stroke=band_d, sw=4))
    return a


def chest_lid_open(metal):
    body, body_d, band, band_d = METALS[metal]
    a = Art(340, 110)
    # the lid thrown back: its dark inside faces us above the body
    a.add(path("M16,96 L324,96 L300,12 L40,12 Z", fill=darker(body_d, 0.35), stroke=INK, sw=OW))
    a.add(path("M40,12 L300,12 L306,30 L34,30 Z", fill=body_d, stroke=INK, sw=4))
    a.add(path("M86,14 L80,94 M254,14 L260,94", stroke=INK, sw=20), path("M86,14 L80,94 M254,14 L260,94", stroke=band_d, sw=11))
    a.add(rect(8, 88, 324, 18, rx=7, fill=band, stroke=INK, sw=OW))
    return a


def chest_light():
    a = Art(360, 300, defs=[rad_grad("glow", [(0, "#fff8d0", 0.95), (0.45, "#ffe27a", 0.6), (1, "#ffd23f", 0)],
                                     0.5, 0.85, 0.6)])
    a.add(ellipse(180, 250, 170, 120, fill="url(#glow)", stroke=None))
    for i in range(9):
        ang = math.radians(-160 + i * 17.5)
        x0, y0 = 180 + 30 * math.cos(ang), 280 + 30 * math.sin(ang)
        x1, y1 = 180 + 270 * math.cos(ang - 0.05), 280 + 270 * math.sin(ang - 0.05)
        x2, y2 = 180 + 270 * math.cos(ang + 0.05), 280 + 270 * math.sin(ang + 0.05)
        a.add(poly([(x0, y0), (x1, y1), (x2, y2)], fill="#fff3b0", stroke=None, op=0.55))
    return a


def sparkle(cx, cy, r, colour="#fff7c2"):
    return poly(star_points(cx, cy, r, r * 0.3, k=4), fill=colour, stroke=INK, sw=2.5)


def chest_pieces():
    a = Art(260, 200)
    for cx, cy, s, rot in ((70, 120, 0.55, -18), (190, 110, 0.6, 14), (130, 70, 0.7, 4), (110, 160, 0.45, 30)):
        a.add(group([path(IG.puzzle_path(0, 0, s), fill=IG.PIECE_FILL, stroke=INK, sw=5)],
                    "translate(%s,%s) rotate(%s)" % (n(cx), n(cy), n(rot))))
    a.add(sparkle(30, 50, 18), sparkle(228, 44, 16), sparkle(220, 170, 12), sparkle(40, 176, 12))
    return a


def small_chest(metal="gold"):
    body, body_d, band, band_d = METALS[metal]
    a = Art(200, 170)
    a.add(path("M12,84 L12,62 C12,30 50,14 100,14 C150,14 188,30 188,62 L188,84 Z", fill=body, stroke=INK, sw=OW))
    a.add(band_pair([50, 150], 20, 82, band, 20, 12))
    a.add(rect(12, 84, 176, 76, rx=10, fill=body, stroke=INK, sw=OW))
    a.add(band_pair([50, 150], 86, 158, band, 20, 12))
    a.add(rect(84, 74, 32, 36, rx=7, fill=band, stroke=INK, sw=OW))
    a.add(path("M20,40 C30,28 56,20 80,20", stroke=WHITE, sw=6, op=0.35))
    return a


def offer(*items, defs=None):
    """An offer picture: 256 x 256, the icons' sticker style at twice their size."""
    a = Art(256, 256, defs=defs)
    a.add(*items)
    return a


def scaled(art_items, x, y, s):
    return group(art_items, "translate(%s,%s) scale(%s)" % (n(x), n(y), n(s)))


def chest_gold_x5():
    body = []
    for x, y, s in ((10, 40, 0.7), (116, 40, 0.7), (60, 10, 0.65), (0, 118, 0.75), (110, 118, 0.75)):
        body.append(scaled(small_chest().body, x, y, s))
    return offer(*body)


def sack(contents):
    items = [path("M60,120 C40,150 36,230 80,238 L176,238 C220,230 216,150 196,120 Z", fill=WOOD_L, stroke=INK, sw=OW),
             path("M70,128 C98,112 158,112 186,128", stroke=WOOD_D, sw=8),
             path("M84,236 C70,210 70,170 84,146", stroke=WHITE, sw=8, op=0.3)]
    return items + contents


def gem_sack():
    gems = [scaled(IG.gem_shape(64, 64, 44, sw=6), x, y, 1) for x, y in ((20, 50), (110, 40), (66, 12))]
    return offer(*sack(gems))


def coin_sack():
    coins = [scaled(IG.coin_shape(64, 64, 40, sw=6), x, y, 1) for x, y in ((26, 52), (104, 48), (64, 18))]
    return offer(*sack(coins))


def open_chest(contents):
    body, body_d, band, band_d = METALS["gold"]
    items = [path("M18,52 L238,52 L222,120 L34,120 Z", fill=darker(body_d, 0.35), stroke=INK, sw=OW),
             path("M62,54 L58,118 M194,54 L198,118", stroke=INK, sw=18), path("M62,54 L58,118 M194,54 L198,118", stroke=band_d, sw=10)]
    items += contents
    items += [rect(18, 138, 220, 100, rx=12, fill=body, stroke=INK, sw=OW),
              path("M28,226 L228,226", stroke=body_d, sw=7)]
    items += band_pair([62, 194], 140, 236, band, 22, 13)
    items += [rect(108, 130, 40, 48, rx=8, fill=band, stroke=INK, sw=OW), circle(128, 150, 6, fill=INK, stroke=None)]
    return items


def gem_chest():
    gems = [scaled(IG.gem_shape(64, 64, 40, sw=5), x, y, 1) for x, y in ((14, 78), (64, 64), (112, 78), (40, 40), (92, 40))]
    return offer(*open_chest(gems))


def coin_chest():
    coins = [scaled(IG.coin_shape(64, 64, 36, sw=5), x, y, 1) for x, y in ((16, 80), (64, 68), (112, 80), (40, 44), (90, 44))]
    return offer(*open_chest(coins))


def shop_glow():
    g = rad_grad("shopglow", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.85), (0.7, "#ffffff", 0.25), (1, "#ffffff", 0)], 0.5, 0.0, 0.75)
    a = Art(1920, 420, defs=[g])
    a.add(ellipse(960, 0, 1000, 420, fill="url(#shopglow)", stroke=None))
    return a


def shop_rays():
    a = Art(620, 620)
    for i in range(16):
        ang = math.radians(i * 22.5)
        p1 = (310 + 300 * math.cos(ang - 0.12), 310 + 300 * math.sin(ang - 0.12))
        p2 = (310 + 300 * math.cos(ang + 0.12), 310 + 300 * math.sin(ang + 0.12))
        # opaque white: the screen tints and fades them
        a.add(poly([(310, 310), p1, p2], fill=WHITE, stroke=None, op=1 if i % 2 == 0 else 0.55))
    return a


def all_store():
    out = {
        "chest_light": chest_light(), "chest_pieces": chest_pieces(), "chest_gold_small": small_chest(),
        "chest_gold_x5": chest_gold_x5(), "gem_sack": gem_sack(), "gem_chest": gem_chest(),
        "coin_sack": coin_sack(), "coin_chest": coin_chest(), "shop_glow": shop_glow(), "shop_rays": shop_rays(),
    }
    for metal in METALS:
        out["chest_%s_body" % metal] = chest_body(metal)
        out["chest_%s_lid" % metal] = chest_lid(metal)
        out["chest_%s_lid_open" % metal] = chest_lid_open(metal)
    return out
