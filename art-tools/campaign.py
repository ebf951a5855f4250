"""The chapter carousel's cards (240 x 300, rounded, framed) and the checkpoint map's backdrop."""

from svgkit import *
import parts_gear as G

CW, CH, CR = 240, 300, 26   # card size and corner radius
FRAME = 7                   # the gold frame's width


def card_ground(profile, fill, r=CR):
    """A band of land from a height profile down to the card's rounded bottom (no clip paths:
    the outline follows the corners itself)."""
    d = "M0,%s " % n(profile[0][1])
    d += " ".join("L%s,%s" % (n(x), n(y)) for x, y in profile[1:])
    d += " L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
        n(CW), n(CH - r), n(r), n(r), n(CW - r), n(CH), n(r), n(CH), n(r), n(r), n(0), n(CH - r))
    return path(d, fill=fill, stroke=None)


def wave(y0, amp, k, ph, step=12):
    return [(x, y0 + amp * math.sin(k * x / CW * 2 * math.pi + ph)) for x in range(0, CW + 1, step)]


def card(sky_id, sky_stops, body):
    a = Art(CW, CH)
    a.defs.append(lin_grad(sky_id, sky_stops, 0, 0, 0, 1))
    a.add(path(rounded_rect_path(0, 0, CW, CH, CR), fill="url(#%s)" % sky_id, stroke=None))
    a.add(*body)
    # The frame: gold inside an ink line, over the picture's edge.
    inset = FRAME / 2 + 2
    a.add(path(rounded_rect_path(inset, inset, CW - 2 * inset, CH - 2 * inset, CR - inset), fill=None, stroke=GOLD,
               sw=FRAME))
    a.add(path(rounded_rect_path(1.5, 1.5, CW - 3, CH - 3, CR - 1.5), fill=None, stroke=INK, sw=3))
    return a


def chapter_sparta():
    """Sunset over bronze-age hills: a temple on the ridge and a great Spartan helm."""
    body = [circle(168, 96, 34, fill="#ffe9a8", stroke=None, op=0.95),
            circle(168, 96, 52, fill="#ffe0a0", stroke=None, op=0.35)]
    body.append(card_ground(wave(168, 10, 1, 0.8), "#b8587a"))
    # The temple on the far ridge.
    tx, ty = 40, 150
    body.append(poly([(tx - 4, ty), (tx + 30, ty - 16), (tx + 64, ty)], fill="#8c3f5c", stroke=None))
    body.append(rect(tx, ty, 60, 5, fill="#8c3f5c", stroke=None))
    for i in range(5):
        body.append(rect(tx + 3 + i * 12.5, ty + 5, 5, 22, fill="#8c3f5c", stroke=None))
    body.append(card_ground(wave(196, 12, 1.5, 2.2), "#7d3a5a"))
    body.append(card_ground(wave(246, 8, 2, 0.3), "#c98a3e"))
    body.append(card_ground(wave(262, 5, 3, 1.4), "#a86a2c"))
    helm = G.HERO_HELMETS["eq2"](RARITY[0])
    body.append(group(helm.body, transform="translate(46,78) scale(1.25)"))
    return card("sparta_sky", [(0, "#ff9a5a"), (0.55, "#ffc178"), (1, "#ffe3a6")], body)


def pine(x, base, h, fill, shade):
    w = h * 0.42
    out = [rect(x - 3, base - 8, 6, 12, fill=WOOD_D, stroke=None)]
    for i, (ty, tw) in enumerate(((0.0, 1.0), (0.28, 0.8), (0.52, 0.58))):
        top = base - h + ty * h
        bot = base - 6 - (2 - i) * h * 0.12
        out.append(poly([(x, top), (x + w * tw, bot), (x - w * tw, bot)], fill=fill, stroke=INK, sw=2.5))
        out.append(poly([(x, top), (x + w * tw, bot), (x, bot)], fill=shade, stroke=None, op=0.5))
    return out


def chapter_forest():
    """Dusk in a pine forest: layers of trees and a winding path lit by fireflies."""
    body = [circle(70, 80, 26, fill="#f4f7d8", stroke=None, op=0.9)]
    body.append(card_ground(wave(170, 14, 1, 2.0), "#3f7f63"))
    for x, h in ((20, 70), (60, 90), (104, 64), (150, 96), (200, 76), (236, 88)):
        body += pine(x, 182, h, "#2f6b52", "#24523f")
    body.append(card_ground(wave(222, 8, 1.5, 0.6), "#2f8f4e"))
    for x, h in ((14, 96), (58, 120), (184, 128), (228, 104)):
        body += pine(x, 236, h, "#3fa35a", "#2b7a42")
    body.append(card_ground(wave(250, 5, 2, 1.0), "#4caf50"))
    body.append(path("M96,300 C104,276 150,270 132,252 C116,238 124,226 134,220", fill=None, stroke="#d9b27a", sw=14))
    for x, y in ((40, 200), (90, 150), (170, 190), (206, 140), (120, 120), (60, 250)):
        body.append(circle(x, y, 5, fill="#fff59d", stroke=None, op=0.35))
        body.append(circle(x, y, 2.4, fill="#fffde7", stroke=None))
    return card("forest_sky", [(0, "#1f3b5c"), (0.6, "#4b7d8c"), (1, "#9cc9a8")], body)


def chapter_soon():
    """A misty unknown land behind a big question mark."""
    body = [card_ground(wave(190, 14, 1, 1.2), "#9a8fb8"),
            card_ground(wave(232, 10, 1.5, 2.6), "#7d7199")]
    for x, y, sc in ((60, 70, 1.0), (180, 110, 0.8), (110, 250, 1.1)):
        body += [ellipse(x, y, 48 * sc, 18 * sc, fill=WHITE, stroke=None, op=0.35),
                 ellipse(x - 18 * sc, y - 10 * sc, 24 * sc, 16 * sc, fill=WHITE, stroke=None, op=0.35)]
    q = ("M88,112 C88,72 152,66 156,106 C159,132 132,138 126,154 C123,162 123,168 123,176 "
         "L101,176 C100,160 102,148 112,138 C124,126 134,122 133,107 C132,92 110,90 108,112 Z")
    body.append(path(q, fill=GOLD, stroke=INK, sw=6))
    body.append(path("M96,110 C98,86 130,80 142,96", fill=None, stroke=GOLD_L, sw=5, op=0.8))
    body.append(circle(112, 206, 15, fill=GOLD, stroke=INK, sw=6))
    return card("soon_sky", [(0, "#5d5478"), (0.6, "#8f86ad"), (1, "#c4bfd6")], body)


MW, MH = 1600, 560


def map_backdrop():
    """The map's land: a pale sky, far hills, a meadow and a few trees; wide and low so it
    fills the map's window behind the trail."""
    a = Art(MW, MH)
    a.defs.append(lin_grad("map_sky", [(0, "#8fd0f5"), (0.6, "#cdeefc"), (1, "#eaf8fd")], 0, 0, 0, 1))
    a.add(rect(0, 0, MW, MH, fill="url(#map_sky)", stroke=None))

    def band(base, terms, fill):
        pts_ = [(x, base + sum(amp * math.sin(2 * math.pi * k * x / MW + ph) for k, amp, ph in terms))
                for x in range(0, MW + 1, 20)]
        return poly([(0, MH)] + pts_ + [(MW, MH)], fill=fill, stroke=None)

    a.add(band(210, [(2, 40, 0.3), (5, 18, 1.7)], "#b6d8e4"))
    a.add(band(270, [(3, 34, 2.1), (7, 14, 0.5)], "#9cc9b4"))
    a.add(band(330, [(2, 26, 1.0), (6, 12, 2.4)], "#8fcf78"))
    for x, y, s in ((120, 300, 1.0), (460, 330, 0.8), (840, 296, 1.1), (1180, 322, 0.9), (1500, 300, 1.0)):
        a.add(rect(x - 6 * s, y, 12 * s, 34 * s, fill=WOOD_D, stroke=None))
        a.add(circle(x, y - 8 * s, 30 * s, fill="#5fae57", stroke=None))
        a.add(circle(x - 10 * s, y - 18 * s, 12 * s, fill="#86c97c", stroke=None, op=0.7))
    a.add(band(420, [(2, 16, 0.6), (4, 8, 2.0)], "#7cbf6a"))
    return a


def all_campaign():
    return {"chapter_sparta": chapter_sparta(), "chapter_forest": chapter_forest(),
            "chapter_soon": chapter_soon(), "map_backdrop": map_backdrop()}
