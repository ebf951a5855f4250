"""The screens' general icons: 128 x 128 sticker style (flat fill, one shine, bold ink outline)."""

from svgkit import *

S = 128
OW = 6  # outline width of icons


def icon(*items, defs=None):
    a = Art(S, S, defs=defs)
    a.add(*items)
    return a


def shine(d, op=0.45):
    return path(d, fill=WHITE, stroke=None, op=op)


def up_arrow(cx, cy, size=22, fill=GREEN):
    s = size
    return poly([(cx, cy - s), (cx + s * 0.9, cy), (cx + s * 0.38, cy), (cx + s * 0.38, cy + s),
                 (cx - s * 0.38, cy + s), (cx - s * 0.38, cy), (cx - s * 0.9, cy)], fill=fill, sw=4.5)


def down_arrow(cx, cy, size=22, fill=RED):
    s = size
    return poly([(cx, cy + s), (cx + s * 0.9, cy), (cx + s * 0.38, cy), (cx + s * 0.38, cy - s),
                 (cx - s * 0.38, cy - s), (cx - s * 0.38, cy), (cx - s * 0.9, cy)], fill=fill, sw=4.5)


def plus_sign(cx, cy, r, fill=GREEN, sw=4.5):
    t = r * 0.38
    return poly([(cx - t, cy - r), (cx + t, cy - r), (cx + t, cy - t), (cx + r, cy - t), (cx + r, cy + t), (cx + t, cy + t),
                 (cx + t, cy + r), (cx - t, cy + r), (cx - t, cy + t), (cx - r, cy + t), (cx - r, cy - t), (cx - t, cy - t)],
                fill=fill, sw=sw)


# ---- shapes reused by several icons ---------------------------------------------------

def coin_shape(cx=64, cy=64, r=50, sw=OW):
    return [circle(cx, cy + r * 0.08, r, fill=GOLD_D, stroke=INK, sw=sw),
            circle(cx, cy, r, fill=GOLD, stroke=INK, sw=sw),
            circle(cx, cy, r * 0.72, fill=None, stroke=GOLD_D, sw=sw * 0.7),
            poly(star_points(cx, cy, r * 0.45, r * 0.2), fill=GOLD_L, stroke=GOLD_D, sw=sw * 0.5),
            shine("M%s,%s A%s,%s 0 0 1 %s,%s" % (n(cx - r * 0.7), n(cy - r * 0.1), n(r * 0.75), n(r * 0.75),
                                                 n(cx - r * 0.05), n(cy - r * 0.72)) + " L%s,%s Z" % (n(cx - r * 0.5), n(cy - r * 0.5)), 0.5)]


def gem_shape(cx=64, cy=64, r=50, sw=OW, colour="#2ad4f0"):
    top = cy - r * 0.55
    mid = cy - r * 0.15
    d = darker(colour, 0.3)
    l = lighter(colour, 0.5)
    return [poly([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r * 0.85), (cx - r, mid)],
                 fill=colour, sw=sw),
            poly([(cx - r * 0.55, top), (cx - r * 0.2, mid), (cx - r, mid)], fill=l, stroke=None),
            poly([(cx - r * 0.2, mid), (cx + r * 0.2, mid), (cx, cy + r * 0.85)], fill=l, stroke=None, op=0.6),
            poly([(cx + r * 0.55, top), (cx + r, mid), (cx + r * 0.2, mid)], fill=d, stroke=None),
            poly([(cx + r * 0.2, mid), (cx + r, mid), (cx, cy + r * 0.85)], fill=d, stroke=None, op=0.7),
            path("M%s,%s L%s,%s M%s,%s L%s,%s L%s,%s L%s,%s" % (
                n(cx - r), n(mid), n(cx + r), n(mid), n(cx - r * 0.55), n(top), n(cx - r * 0.2), n(mid),
                n(cx), n(cy + r * 0.85), n(cx + r * 0.2), n(mid)), stroke=INK, sw=sw * 0.45),
            path("M%s,%s L%s,%s" % (n(cx + r * 0.2), n(mid), n(cx + r * 0.55), n(top)), stroke=INK, sw=sw * 0.45),
            poly([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r * 0.85), (cx - r, mid)],
                 fill=None, sw=sw)]


def bolt_shape(cx=64, cy=64, s=1.0, fill=FIRE_Y, sw=OW):
    p = [(12, -52), (-30, 8), (-4, 8), (-14, 52), (30, -10), (4, -10), (16, -52)]
    return [poly([(cx + x * s, cy + y * s) for x, y in p], fill=fill, sw=sw),
            poly([(cx + x * s, cy + y * s) for x, y in [(10, -44), (-20, 2), (-8, 2), (8, -44)]],
                 fill=WHITE, stroke=None, op=0.5)]


def heart_path(cx=64, cy=64, s=1.0):
    def P(x, y):
        return "%s,%s" % (n(cx + x * s), n(cy + y * s))
    return "M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        P(0, 44), P(-14, 32), P(-50, 10), P(-50, -16), P(-50, -40), P(-18, -50), P(0, -26),
        P(18, -50), P(50, -40), P(50, -16), P(50, 10), P(14, 32), P(0, 44))


def heart_shape(cx=64, cy=64, s=1.0, fill=RED, sw=OW):
    return [path(heart_path(cx, cy, s), fill=fill, sw=sw),
            shine("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
                n(cx - 38 * s), n(cy - 14 * s), n(cx - 40 * s), n(cy - 34 * s), n(cx - 22 * s), n(cy - 40 * s),
                n(cx - 10 * s), n(cy - 30 * s), n(cx - 22 * s), n(cy - 30 * s), n(cx - 32 * s), n(cy - 24 * s),
                n(cx - 38 * s), n(cy - 14 * s)), 0.5)]


def helmet_glyph(cx=64, cy=64, s=1.0, fill=STEEL_M, sw=OW):
    def P(x, y):
        return "%s,%s" % (n(cx + x * s), n(cy + y * s))
    d = "M%s C%s %s %s C%s %s %s L%s L%s L%s C%s %s %s L%s Z" % (
        P(-44, 30), P(-46, -16), P(-24, -44), P(2, -44), P(30, -44), P(46, -18), P(46, 6),
        P(14, 6), P(14, 16), P(30, 22), P(30, 34), P(20, 44), P(0, 44), P(-30, 44))
    return [path(d, fill=fill, sw=sw),
            shine("M%s C%s %s %s L%s Z" % (P(-34, 6), P(-34, -20), P(-20, -34), P(-4, -36), P(-24, -4)), 0.4)]


def shield_glyph(cx=64, cy=64, s=1.0, fill=STEEL_M, sw=OW, trim=None):
    def P(x, y):
        return "%s,%s" % (n(cx + x * s), n(cy + y * s))
    d = "M%s L%s L%s C%s %s %s C%s %s %s Z" % (P(-40, -46), P(40, -46), P(40, -4), P(40, 26), P(18, 42), P(0, 52),
                                               P(-18, 42), P(-40, 26), P(-40, -4))
    out = [path(d, fill=fill, sw=sw)]
    if trim:
        out.append(path("M%s L%s" % (P(0, -40), P(0, 44)), stroke=trim, sw=sw * 1.4))
    out.append(shine("M%s L%s L%s L%s Z" % (P(-32, -38), P(-6, -38), P(-6, -14), P(-32, -8)), 0.4))
    return out


def armor_glyph(cx=64, cy=64, s=1.0, fill=STEEL_M, sw=OW):
    def P(x, y):
        return "%s,%s" % (n(cx + x * s), n(cy + y * s))
    d = ("M%s L%s C%s %s %s L%s L%s L%s C%s %s %s L%s C%s %s %s L%s L%s L%s C%s %s %s Z" % (
        P(-18, -50), P(18, -50), P(22, -40), P(30, -38), P(36, -42), P(50, -30), P(40, -6), P(32, -10),
        P(32, 20), P(30, 44), P(0, 50), P(0, 50), P(-30, 44), P(-32, 20), P(-32, -10), P(-40, -6), P(-50, -30),
        P(-36, -42), P(-30, -38), P(-22, -40), P(-18, -50)))
    return [path(d, fill=fill, sw=sw),
            path("M%s C%s %s %s" % (P(-18, -50), P(-14, -36), P(14, -36), P(18, -50)), fill=darker(fill, 0.2), sw=sw * 0.8),
            path("M%s L%s" % (P(0, -34), P(0, 46)), stroke=darker(fill, 0.3), sw=sw * 0.6),
            shine("M%s L%s L%s L%s Z" % (P(-24, -26), P(-8, -30), P(-8, 16), P(-24, 24)), 0.35)]


def spear_glyph(cx=64, cy=64, s=1.0, fill=STEEL, shaft=WOOD, sw=OW, rot=-45):
    body = [rect(-52, -6, 80, 12, rx=6, fill=shaft, stroke=INK, sw=sw),
            path("M22,0 C30,-16 46,-16 58,0 C46,16 30,16 22,0 Z", fill=fill, sw=sw),
            path("M28,0 L52,0", stroke=STEEL_D, sw=sw * 0.45),
            rect(14, -10, 12, 20, rx=3, fill=GOLD, stroke=INK, sw=sw * 0.8)]
    return group(body, "translate(%s,%s) rotate(%s) scale(%s)" % (n(cx), n(cy), n(rot), n(s)))


def puzzle_path(cx=64, cy=64, s=1.0):
    """A jigsaw piece (the equipment 'pieces' upgrades use): knobs on top and right, a socket on the left."""
    def P(x, y):
        return "%s,%s" % (n(cx + x * s), n(cy + y * s))
    cmds = [
        "M" + P(-44, -36),
        "L" + P(-12, -36),
        "C" + " ".join([P(-20, -52), P(-8, -62), P(0, -62)]),
        "C" + " ".join([P(8, -62), P(20, -52), P(12, -36)]),
        "L" + P(44, -36),
        "L" + P(44, -8),
        "C" + " ".join([P(60, -16), P(70, -4), P(70, 4)]),
        "C" + " ".join([P(70, 12), P(60, 24), P(44, 16)]),
        "L" + P(44, 48),
        "L" + P(-44, 48),
        "L" + P(-44, 16),
        "C" + " ".join([P(-30, 24), P(-20, 12), P(-20, 4)]),
        "C" + " ".join([P(-20, -4), P(-30, -16), P(-44, -8)]),
        "Z"]
    return " ".join(cmds)


# ---- currencies ----------------------------------------------------------------------------

def coin():
    return icon(coin_shape())


def gem():
    return icon(gem_shape(64, 62, 54))


def stamina():
    return icon(bolt_shape(64, 64, 1.12, fill="#ffcc33"))


def exp():
    return icon(circle(64, 64, 50, fill="#43c46b", stroke=INK, sw=OW),
                circle(64, 64, 38, fill="#7be08f", stroke=None),
                poly(star_points(64, 66, 30, 13), fill=WHITE, sw=OW * 0.8),
                shine("M26,48 C30,34 42,24 56,20 C46,30 38,40 34,52 Z", 0.5))


def coin_pile():
    a = icon()
    for x, y, r in ((40, 84, 30), (88, 84, 30), (64, 60, 32), (64, 96, 28)):
        a.add(coin_shape(x, y, r, sw=5))
    return a


def gem_pile():
    a = icon()
    for x, y, r, c in ((38, 80, 30, "#2ad4f0"), (90, 80, 30, "#2ad4f0"), (64, 56, 36, "#46e0ff"), (64, 96, 26, "#2ad4f0")):
        a.add(gem_shape(x, y, r, sw=5, colour=c))
    return a


# ---- chests -------------------------------------------------------------------------------

def chest(body, body_d, band, band_d, open_=False):
    a = icon()
    if open_:
        a.add(W_rays(64, 58, 34, 62, 9, GOLD_L))
        # the lid thrown back: we see its dark inside above the chest
        a.add(path("M10,16 L118,16 L110,56 L18,56 Z", fill=darker(body_d, 0.35), stroke=INK, sw=OW))
        a.add(path("M10,16 L118,16 L116,26 L12,26 Z", fill=body_d, stroke=INK, sw=4))
        a.add(path("M32,18 L30,54 M96,18 L98,54", stroke=INK, sw=12), path("M32,18 L30,54 M96,18 L98,54", stroke=band_d, sw=6))
        a.add(ellipse(64, 58, 40, 14, fill="#fff1b3", stroke=None, op=0.9))
        a.add(coin_shape(44, 56, 13, sw=3.5), coin_shape(84, 56, 13, sw=3.5), gem_shape(64, 50, 16, sw=3.5))
    else:
        a.add(path("M14,60 L14,44 C14,24 34,16 64,16 C94,16 114,24 114,44 L114,60 Z", fill=body, sw=OW))
        a.add(shine("M22,46 C22,32 34,24 54,22 C40,28 32,36 30,48 Z", 0.35))
        a.add(path("M32,58 L32,20 M96,58 L96,20", stroke=INK, sw=14), path("M32,58 L32,20 M96,58 L96,20", stroke=band, sw=8))
    a.add(rect(14, 62, 100, 50, rx=6, fill=body, stroke=INK, sw=OW))
    a.add(path("M20,104 L108,104", stroke=body_d, sw=5))
    a.add(path("M32,64 L32,110 M96,64 L96,110", stroke=INK, sw=14), path("M32,64 L32,110 M96,64 L96,110", stroke=band, sw=8))
    a.add(rect(50, 58 if not open_ else 64, 28, 30, rx=6, fill=band, stroke=INK, sw=OW))
    ky = 70 if not open_ else 76
    a.add(path("M64,%s L64,%s" % (n(ky + 2), n(ky + 12)), stroke=INK, sw=5))
    a.add(circle(64, ky, 4, fill=INK, stroke=None))
    return a


def W_rays(cx, cy, r0, r1, k, colour):
    out = []
    for i in range(k):
        ang = math.radians(-180 + (i + 0.5) * 180.0 / k)
        out.append(path("M%s,%s L%s,%s" % (n(cx + r0 * math.cos(ang)), n(cy + r0 * math.sin(ang)),
                                           n(cx + r1 * math.cos(ang)), n(cy + r1 * math.sin(ang))),
                        stroke=colour, sw=5, op=0.9))
    return out


def chest_silver():
    return chest("#5d7fa3", "#3f5f80", "#d5dde2", "#a7b6bf")


def chest_silver_open():
    return chest("#5d7fa3", "#3f5f80", "#d5dde2", "#a7b6bf", True)


def chest_gold():
    return chest("#b23a2e", "#7f241c", GOLD, GOLD_D)


def chest_gold_open():
    return chest("#b23a2e", "#7f241c", GOLD, GOLD_D, True)


# ---- pieces and categories --------------------------------------------------------------

PIECE_FILL = "#f2994a"


def piece(glyph):
    return icon(path(puzzle_path(58, 68, 0.95), fill=PIECE_FILL, sw=OW),
                path("M24,44 L42,44", stroke=WHITE, sw=5, op=0.45),
                glyph)


def piece_helmet():
    return piece(helmet_glyph(58, 72, 0.5, fill=WHITE, sw=4.5))


def piece_shield():
    return piece(shield_glyph(58, 70, 0.5, fill=WHITE, sw=4.5))


def piece_armor():
    return piece(armor_glyph(58, 72, 0.5, fill=WHITE, sw=4.5))


def piece_weapon():
    return piece(spear_glyph(58, 70, 0.62, fill=WHITE, shaft=WHITE, sw=5))


def category_helmet():
    return icon(helmet_glyph(64, 64, 1.05))


def category_shield():
    return icon(shield_glyph(64, 62, 1.05, trim=None))


def category_armor():
    return icon(armor_glyph(64, 64, 1.05))


def category_weapon():
    return icon(spear_glyph(64, 64, 1.0))


# ---- rarity frames (card backgrounds the item icons sit on) ----------------------------------

def frame(colour, gid):
    g = rad_grad(gid, [(0, lighter(colour, 0.78)), (0.75, lighter(colour, 0.5)), (1, lighter(colour, 0.3))],
                 0.5, 0.4, 0.7)
    return icon(rect(4, 4, 120, 120, rx=20, fill=darker(colour, 0.3), stroke=INK, sw=4),
                rect(8, 8, 112, 112, rx=17, fill=colour, stroke=None),
                rect(17, 17, 94, 94, rx=11, fill="url(#%s)" % gid, stroke=darker(colour, 0.4), sw=3),
                path("M22,12 L106,12", stroke=WHITE, sw=3, op=0.45),
                defs=[g])


def frames():
    return {"frame_" + name: frame(c, "f" + name) for name, c in zip(RARITY_NAMES, RARITY)}


# ---- mana skills ------------------------------------------------------------------------------

def skill_badge(colour, *items):
    return icon(circle(64, 64, 56, fill=darker(colour, 0.2), stroke=INK, sw=OW),
                circle(64, 64, 46, fill=colour, stroke=None),
                shine("M22,52 C26,34 40,20 58,16 C44,26 34,38 30,56 Z", 0.35),
                *items)


def snowflake_glyph(cx, cy, r, sw=OW, fill=WHITE):
    out = []
    for k in range(6):
        a = math.radians(-90 + k * 60)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        bx, by = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
        for side in (-1, 1):
            b = a + side * math.radians(40)
            out.append(("M%s,%s L%s,%s" % (n(bx), n(by), n(bx + r * 0.3 * math.cos(b)), n(by + r * 0.3 * math.sin(b)))))
        out.append("M%s,%s L%s,%s" % (n(cx), n(cy), n(x), n(y)))
    d = " ".join(out)
    return [path(d, stroke=INK, sw=sw + 6), path(d, stroke=fill, sw=sw)]


FLAME = [("M", (0, 46)), ("C", (-26, 46), (-40, 26), (-36, 4)), ("C", (-32, -16), (-16, -22), (-14, -44)),
         ("C", (-2, -34), (4, -22), (2, -10)), ("C", (12, -18), (16, -30), (14, -40)),
         ("C", (32, -24), (40, 6), (34, 24)), ("C", (28, 40), (14, 46), (0, 46)), ("Z",)]
FLAME_CORE = [("M", (0, 40)), ("C", (-14, 40), (-20, 28), (-18, 16)), ("C", (-16, 4), (-6, 0), (-4, -10)),
              ("C", (4, -2), (8, 4), (8, 10)), ("C", (14, 8), (16, 2), (16, -2)),
              ("C", (24, 10), (24, 28), (18, 34)), ("C", (14, 38), (8, 40), (0, 40)), ("Z",)]


def flame_glyph(cx, cy, s=1.0, outer=FIRE, inner=FIRE_Y, sw=OW):
    return [path(pathd(FLAME, cx, cy, s), fill=outer, sw=sw), path(pathd(FLAME_CORE, cx, cy, s), fill=inner, stroke=None)]


def skill_freeze():
    return skill_badge("#4fb3e0", snowflake_glyph(64, 64, 34, 6))


def skill_fire():
    return skill_badge("#ff7043", flame_glyph(64, 62, 0.9))


def skill_lightning():
    return skill_badge("#8e5fe0", bolt_shape(64, 64, 0.82, fill=FIRE_Y))


def skill_bounce():
    a = skill_badge("#43a047")
    d = "M24,34 Q42,62 54,92 Q70,60 96,44"
    a.add(path("M30,96 L80,96", stroke=INK, sw=11), path("M30,96 L80,96", stroke="#c8e6c9", sw=5))
    a.add(path(d, stroke=INK, sw=15), path(d, stroke=WHITE, sw=7))
    a.add(poly([(104, 36), (100, 58), (86, 44)], fill=WHITE, sw=4.5))
    a.add(path("M46,100 L40,108 M62,100 L68,108", stroke=INK, sw=4))
    return a


def small_spear(x, y, rot, s=1.0):
    body = [rect(-38, -5, 56, 10, rx=5, fill=WOOD, stroke=INK, sw=4.5),
            path("M14,0 C20,-12 30,-12 40,0 C30,12 20,12 14,0 Z", fill=WHITE, sw=4.5)]
    return group(body, "translate(%s,%s) rotate(%s) scale(%s)" % (n(x), n(y), n(rot), n(s)))


def skill_double():
    return skill_badge("#26a69a", small_spear(60, 46, -20), small_spear(68, 80, -20))


def skill_multi():
    spears = []
    for ang in (-78, -45, -12):
        x, y = arc_pt(30, 98, 40, ang)
        spears.append(small_spear(x, y, ang, 0.78))
    return skill_badge("#2f80ed", *spears)


# ---- stars and star conditions ---------------------------------------------------------------

def star_filled():
    return icon(poly(star_points(64, 68, 58, 26), fill=GOLD_D, stroke=INK, sw=OW),
                poly(star_points(64, 64, 58, 26), fill=GOLD, stroke=INK, sw=OW),
                poly(star_points(64, 64, 34, 15), fill=GOLD_L, stroke=None),
                shine("M40,52 L56,50 L62,30 Z", 0.6))


def star_empty():
    return icon(poly(star_points(64, 66, 58, 26), fill="#4a555d", stroke=INK, sw=OW),
                poly(star_points(64, 64, 34, 15), fill="#6b7780", stroke=None))


def cond_headshot():
    a = icon(circle(64, 64, 30, fill=SKIN, stroke=INK, sw=OW))
    a.add(circle(64, 64, 48, fill=None, stroke=INK, sw=12), circle(64, 64, 48, fill=None, stroke=RED, sw=6))
    for d in ("M64,6 L64,30", "M64,98 L64,122", "M6,64 L30,64", "M98,64 L122,64"):
        a.add(path(d, stroke=INK, sw=12), path(d, stroke=RED, sw=6))
    a.add(circle(64, 64, 6, fill=RED, stroke=INK, sw=3))
    return a


def cond_rage():
    a = icon(flame_glyph(64, 66, 1.25, outer="#e8412c", inner="#ff9f43"))
    a.add(path("M40,66 L58,74 M88,66 L70,74", stroke=INK, sw=7))
    a.add(circle(52, 82, 5, fill=INK, stroke=None), circle(76, 82, 5, fill=INK, stroke=None))
    return a


def cond_resistant():
    a = icon(shield_glyph(52, 66, 0.95, fill="#5d9cec"))
    # an arrow glancing off the shield's face
    a.add(path("M122,22 L90,50", stroke=INK, sw=11), path("M122,22 L90,50", stroke=WOOD, sw=5))
    a.add(poly([(80, 60), (86, 42), (98, 54)], fill=STEEL, sw=4))
    a.add(poly([(118, 14), (126, 26), (112, 22)], fill=RED, sw=3))
    a.add(W_sparks(82, 58))
    a.add(path("M92,70 C104,76 110,88 110,102", stroke=INK, sw=5, extra='stroke-dasharray="7,6"'))
    a.add(poly([(102, 98), (118, 98), (110, 112)], fill=INK, stroke=None))
    return a


def W_sparks(cx, cy):
    out = []
    for ang in (-170, -120, 60, 110, 160):
        a = math.radians(ang)
        d = "M%s,%s L%s,%s" % (n(cx + 8 * math.cos(a)), n(cy + 8 * math.sin(a)),
                              n(cx + 20 * math.cos(a)), n(cy + 20 * math.sin(a)))
        out.append(path(d, stroke=INK, sw=8))
        out.append(path(d, stroke="#ffcc33", sw=4))
    return out


def cond_attack_count():
    a = icon(heart_shape(64, 64, 1.15))
    a.add(path("M60,26 L70,48 L56,62 L72,78 L62,100", stroke=INK, sw=6))
    return a


def cond_gold():
    a = icon()
    for y in (96, 82, 68):
        a.add(ellipse(52, y, 38, 12, fill=GOLD_D, stroke=INK, sw=5), ellipse(52, y - 6, 38, 12, fill=GOLD, stroke=INK, sw=5))
    a.add(coin_shape(88, 48, 30, sw=5))
    return a


def cond_time():
    a = icon(rect(54, 4, 20, 12, rx=3, fill=STEEL_D, stroke=INK, sw=5),
             path("M96,24 L104,16", stroke=INK, sw=9),
             circle(64, 70, 50, fill=STEEL_D, stroke=INK, sw=OW),
             circle(64, 70, 40, fill=WHITE, stroke=INK, sw=4))
    a.add(path("M64,70 L64,42 M64,70 L84,80", stroke=INK, sw=7))
    for k in range(12):
        x0, y0 = arc_pt(64, 70, 34, k * 30)
        x1, y1 = arc_pt(64, 70, 38, k * 30)
        a.add(path("M%s,%s L%s,%s" % (n(x0), n(y0), n(x1), n(y1)), stroke=INK, sw=3))
    a.add(circle(64, 70, 5, fill=RED, stroke=INK, sw=2.5))
    return a


# ---- buttons' glyphs ------------------------------------------------------------------------

def glyph(d, fill=WHITE, sw=OW, closed=True):
    if closed:
        return path(d, fill=fill, sw=sw)
    return [path(d, stroke=INK, sw=sw + 10), path(d, stroke=fill, sw=sw + 2)]


def play():
    return icon(path("M38,18 L102,58 C108,62 108,66 102,70 L38,110 C32,114 26,110 26,104 L26,24 C26,18 32,14 38,18 Z",
                     fill=WHITE, sw=OW))


def pause():
    return icon(rect(26, 18, 28, 92, rx=8, fill=WHITE, stroke=INK, sw=OW),
                rect(74, 18, 28, 92, rx=8, fill=WHITE, stroke=INK, sw=OW))


def close():
    return icon(glyph("M28,28 L100,100 M100,28 L28,100", closed=False))


def back():
    return icon(path("M16,64 L60,22 L60,46 L108,46 C112,46 114,48 114,52 L114,76 C114,80 112,82 108,82 L60,82 "
                     "L60,106 Z", fill=WHITE, sw=OW))


def settings():
    pts_ = []
    for k in range(8):
        for j, r in enumerate((54, 54, 42, 42)):
            ang = -90 + k * 45 + (-11, 11, 17, 28)[j]
            pts_.append(arc_pt(64, 64, r, ang))
    return icon(poly(pts_, fill=WHITE, sw=OW), circle(64, 64, 18, fill="#5d6d7a", stroke=INK, sw=OW))


def speaker(fill=WHITE):
    return path("M14,48 L38,48 L66,22 C70,18 74,20 74,26 L74,102 C74,108 70,110 66,106 L38,80 L14,80 "
                "C10,80 8,78 8,74 L8,54 C8,50 10,48 14,48 Z", fill=fill, sw=OW)


def sound_on():
    a = icon(speaker())
    a.add(glyph("M88,44 C96,52 96,76 88,84", closed=False), glyph("M100,30 C116,46 116,82 100,98", closed=False))
    return a


def sound_off():
    a = icon(speaker("#b0bec5"))
    a.add(path("M86,46 L118,82 M118,46 L86,82", stroke=INK, sw=16), path("M86,46 L118,82 M118,46 L86,82", stroke=RED, sw=8))
    return a


def note(fill=WHITE):
    return [path("M44,92 L44,24 L108,10 L108,80", stroke=INK, sw=18),
            path("M44,92 L44,24 L108,10 L108,80", stroke=fill, sw=8),
            path("M44,30 L108,16", stroke=INK, sw=4),
            ellipse(32, 96, 18, 14, fill=fill, stroke=INK, sw=OW),
            ellipse(96, 84, 18, 14, fill=fill, stroke=INK, sw=OW)]


def music_on():
    return icon(note())


def music_off():
    a = icon(note("#b0bec5"))
    a.add(path("M16,16 L112,112", stroke=INK, sw=18), path("M16,16 L112,112", stroke=RED, sw=9))
    return a


def drop_path(cx=64, cy=64, s=1.0):
    def P(x, y):
        return "%s,%s" % (n(cx + x * s), n(cy + y * s))
    return "M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        P(0, -52), P(12, -30), P(38, -6), P(38, 18), P(38, 40), P(20, 54), P(0, 54),
        P(-20, 54), P(-38, 40), P(-38, 18), P(-38, -6), P(-12, -30), P(0, -52))


def blood_red():
    return icon(path(drop_path(), fill="#d32f2f", sw=OW), shine("M42,40 C40,52 40,64 44,74 C34,64 32,52 42,40 Z", 0.5))


def blood_white():
    return icon(path(drop_path(), fill="#f5f5f5", sw=OW), path("M40,78 C44,90 54,96 64,96", stroke="#cfd8dc", sw=6))


def blood_none():
    a = icon(path(drop_path(), fill="#b0bec5", sw=OW, op=1))
    a.add(circle(64, 64, 56, fill=None, stroke=INK, sw=16), circle(64, 64, 56, fill=None, stroke=RED, sw=8))
    a.add(path("M26,26 L102,102", stroke=INK, sw=16), path("M26,26 L102,102", stroke=RED, sw=8))
    return a


def video_ad():
    return icon(rect(10, 22, 108, 76, rx=14, fill="#5b6ee1", stroke=INK, sw=OW),
                rect(20, 32, 88, 56, rx=8, fill="#8c9bff", stroke=None),
                path("M52,42 L82,60 L52,78 Z", fill=WHITE, sw=5),
                path("M40,98 L30,114 M88,98 L98,114", stroke=INK, sw=7))


def lock():
    return icon(path("M38,56 L38,38 C38,20 50,10 64,10 C78,10 90,20 90,38 L90,56", stroke=INK, sw=20),
                path("M38,56 L38,38 C38,20 50,10 64,10 C78,10 90,20 90,38 L90,56", stroke=STEEL_M, sw=9),
                rect(22, 52, 84, 66, rx=12, fill=GOLD, stroke=INK, sw=OW),
                shine("M30,60 L50,60 L50,110 L30,110 Z", 0.3),
                circle(64, 78, 9, fill=INK, stroke=None), path("M64,80 L64,100", stroke=INK, sw=8))


def tick():
    return icon(glyph("M18,66 L50,98 L110,30", fill="#56d364", closed=False))


def badge_dot():
    return icon(circle(64, 64, 46, fill="#e53935", stroke=WHITE, sw=12), circle(64, 64, 54, fill=None, stroke=INK, sw=3),
                shine("M36,52 C40,40 50,32 62,30 C52,38 46,46 44,56 Z", 0.5))


def shop():
    a = icon(rect(20, 56, 88, 60, rx=6, fill="#f4e3c1", stroke=INK, sw=OW),
             rect(48, 76, 32, 40, rx=4, fill=WOOD, stroke=INK, sw=5))
    awn = "M12,30 L116,30 L116,52 C116,62 100,62 100,52 C100,62 82,62 82,52 C82,62 64,62 64,52 C64,62 46,62 46,52 " \
          "C46,62 28,62 28,52 C28,62 12,62 12,52 Z"
    a.add(path(awn, fill=RED, sw=OW))
    for x in (28, 64, 100):
        a.add(path("M%s,32 L%s,52" % (n(x - 9), n(x - 9)), stroke=WHITE, sw=10, op=0.9))
    a.add(path(awn, fill=None, sw=OW))
    a.add(rect(20, 12, 88, 20, rx=6, fill=GOLD, stroke=INK, sw=5))
    return a


def inventory():
    return icon(path("M44,30 C44,12 84,12 84,30", stroke=INK, sw=14), path("M44,30 C44,12 84,12 84,30", stroke=LEATHER, sw=6),
                rect(18, 28, 92, 88, rx=22, fill="#a1673f", stroke=INK, sw=OW),
                path("M18,62 C40,70 88,70 110,62", stroke=INK, sw=5),
                rect(38, 74, 52, 34, rx=8, fill="#c48a5a", stroke=INK, sw=5),
                rect(56, 66, 16, 18, rx=4, fill=GOLD, stroke=INK, sw=4),
                shine("M26,44 C28,36 34,32 42,32 L34,60 L26,58 Z", 0.3))


def quest():
    a = icon(rect(20, 14, 88, 104, rx=10, fill="#f4e3c1", stroke=INK, sw=OW),
             rect(44, 6, 40, 18, rx=6, fill=STEEL_D, stroke=INK, sw=5))
    for y in (46, 72, 98):
        a.add(path("M34,%s L42,%s L54,%s" % (n(y), n(y + 8), n(y - 8)), stroke="#43a047", sw=6))
        a.add(path("M62,%s L94,%s" % (n(y), n(y)), stroke=INK_SOFT, sw=6))
    return a


def gift():
    return icon(rect(14, 52, 100, 62, rx=6, fill="#e53935", stroke=INK, sw=OW),
                rect(8, 36, 112, 24, rx=6, fill="#ef5350", stroke=INK, sw=OW),
                rect(54, 36, 20, 78, rx=2, fill=GOLD, stroke=INK, sw=5),
                path("M64,36 C50,14 28,14 30,28 C32,38 50,38 64,36 C78,38 96,38 98,28 C100,14 78,14 64,36 Z",
                     fill=GOLD, sw=5))


def wheel():
    a = icon()
    cols = ["#e53935", "#fbc02d", "#43a047", "#1e88e5", "#8e24aa", "#fb8c00"]
    for k in range(6):
        a0, a1 = -90 + k * 60, -90 + (k + 1) * 60
        x0, y0 = arc_pt(64, 60, 48, a0)
        x1, y1 = arc_pt(64, 60, 48, a1)
        a.add(path("M64,60 L%s,%s A48,48 0 0 1 %s,%s Z" % (n(x0), n(y0), n(x1), n(y1)), fill=cols[k], stroke=INK, sw=3))
    a.add(circle(64, 60, 48, fill=None, stroke=INK, sw=OW), circle(64, 60, 54, fill=None, stroke=GOLD, sw=5))
    a.add(circle(64, 60, 58, fill=None, stroke=INK, sw=3))
    a.add(circle(64, 60, 10, fill=GOLD, stroke=INK, sw=4))
    a.add(poly([(52, 2), (76, 2), (64, 22)], fill=WHITE, sw=5))
    a.add(path("M48,118 L64,104 L80,118 Z", fill=STEEL_D, sw=5))
    return a


def piggy_bank():
    pink, pink_d = "#f48fb1", "#d96a92"
    return icon(ellipse(60, 72, 46, 36, fill=pink, stroke=INK, sw=OW),
                poly([(30, 44), (34, 22), (50, 38)], fill=pink, sw=5),
                rect(30, 96, 14, 20, rx=5, fill=pink_d, stroke=INK, sw=5),
                rect(72, 96, 14, 20, rx=5, fill=pink_d, stroke=INK, sw=5),
                ellipse(104, 74, 12, 14, fill=pink_d, stroke=INK, sw=5),
                circle(101, 70, 2.5, fill=INK, stroke=None), circle(107, 78, 2.5, fill=INK, stroke=None),
                circle(84, 60, 4.5, fill=INK, stroke=None),
                rect(44, 38, 26, 8, rx=4, fill=INK, stroke=None),
                path("M14,70 C4,66 6,56 12,58", stroke=INK, sw=5),
                coin_shape(57, 24, 16, sw=4),
                shine("M26,66 C28,52 38,44 52,40 C42,48 36,56 34,68 Z", 0.4))


def no_ads():
    a = icon(rect(18, 30, 92, 66, rx=12, fill="#5b6ee1", stroke=INK, sw=OW),
             path("M50,46 L76,63 L50,80 Z", fill=WHITE, sw=5))
    a.add(circle(64, 64, 54, fill=None, stroke=INK, sw=18), circle(64, 64, 54, fill=None, stroke=RED, sw=10))
    a.add(path("M26,26 L102,102", stroke=INK, sw=18), path("M26,26 L102,102", stroke=RED, sw=10))
    return a


def plus():
    return icon(plus_sign(64, 64, 50, fill="#56d364", sw=OW))


def arrow_left():
    return icon(path("M82,12 L32,58 C28,62 28,66 32,70 L82,116 C88,120 94,116 94,110 L94,18 C94,12 88,8 82,12 Z",
                     fill=WHITE, sw=OW))


def arrow_right():
    return icon(path("M46,12 L96,58 C100,62 100,66 96,70 L46,116 C40,120 34,116 34,110 L34,18 C34,12 40,8 46,12 Z",
                     fill=WHITE, sw=OW))


def retry():
    d = "M98,50 A38,38 0 1,0 100,80"
    return icon(path(d, stroke=INK, sw=26), path(d, stroke=WHITE, sw=13),
                poly([(84, 30), (116, 26), (110, 60)], fill=WHITE, sw=OW))


def home():
    return icon(path("M10,62 L64,14 L118,62 L104,62 L104,112 L76,112 L76,82 L52,82 L52,112 L24,112 L24,62 Z",
                     fill=WHITE, sw=OW),
                rect(84, 18, 14, 30, rx=2, fill=WHITE, stroke=INK, sw=5))


def heart():
    return icon(heart_shape(64, 64, 1.2))


# ---- in-run bonuses (slot machine and reward wheel) -------------------------------------------

def bonus_heal():
    return icon(heart_shape(58, 62, 1.05), plus_sign(96, 92, 22, fill="#56d364", sw=5))


def bonus_max_hp():
    return icon(heart_shape(58, 62, 1.05), up_arrow(96, 90, 24))


def bonus_damage_reduction():
    return icon(shield_glyph(56, 60, 0.95, fill="#5d9cec"), down_arrow(96, 90, 24, fill=RED))


def bonus_attack():
    return icon(spear_glyph(56, 64, 1.0, rot=-45), up_arrow(98, 90, 22))


def bonus_attack_speed():
    a = icon(spear_glyph(62, 64, 1.0, rot=-45))
    for d in ("M10,86 L30,66", "M30,108 L46,92", "M14,110 L22,102"):
        a.add(path(d, stroke=INK, sw=11), path(d, stroke="#ffcc33", sw=5))
    return a


def bonus_gold_drop():
    return icon(coin_shape(56, 60, 42), up_arrow(98, 90, 22))


def bonus_piece_drop():
    return icon(path(puzzle_path(52, 62, 0.75), fill=PIECE_FILL, sw=OW), up_arrow(98, 90, 22))


def refill(glyph_items):
    a = icon(glyph_items)
    a.add(circle(98, 96, 24, fill="#56d364", stroke=INK, sw=5))
    a.add(path("M88,96 A10,10 0 1,1 98,106", stroke=WHITE, sw=5), poly([(82, 90), (94, 90), (88, 100)], fill=WHITE, stroke=None))
    return a


def refill_helmet():
    return refill(helmet_glyph(54, 56, 0.9))


def refill_shield():
    return refill(shield_glyph(54, 56, 0.9))


def refill_armor():
    return refill(armor_glyph(54, 58, 0.9))


def random_():
    return icon(rect(10, 10, 108, 108, rx=20, fill="#7e57c2", stroke=INK, sw=OW),
                glyph("M44,46 C44,24 84,24 84,46 C84,62 64,62 64,78", closed=False),
                circle(64, 98, 8, fill=WHITE, stroke=INK, sw=5))


def no_reward():
    return icon(circle(64, 64, 50, fill="#90a4ae", stroke=INK, sw=OW),
                path("M42,42 L86,86 M86,42 L42,86", stroke=WHITE, sw=12))


# ---- stage markers of the battle's progress track ---------------------------------------------

def stage_off():
    return icon(circle(64, 64, 40, fill="#6b7780", stroke=INK, sw=OW), circle(64, 64, 18, fill="#4a555d", stroke=None))


def stage_on():
    return icon(circle(64, 64, 40, fill="#43a047", stroke=INK, sw=OW),
                path("M46,64 L58,76 L82,52", stroke=WHITE, sw=9))


def stage_now():
    return icon(circle(64, 64, 56, fill="#fff1b3", stroke=None, op=0.7),
                circle(64, 64, 40, fill=GOLD, stroke=INK, sw=OW), circle(64, 64, 18, fill=WHITE, stroke=INK, sw=4))


def stage_miniboss():
    a = icon(circle(64, 64, 56, fill="#c0392b", stroke=INK, sw=OW))
    a.add(path("M30,46 C20,36 20,22 26,12 C30,24 38,30 46,34 Z", fill=IVORY, sw=4.5),
          path("M98,46 C108,36 108,22 102,12 C98,24 90,30 82,34 Z", fill=IVORY, sw=4.5))
    a.add(path("M28,86 C26,54 44,34 64,34 C84,34 102,54 100,86 Z", fill=IRON, sw=5))
    a.add(rect(24, 80, 80, 14, rx=6, fill=IRON_D, stroke=INK, sw=5))
    return a


def stage_boss():
    a = icon(circle(64, 64, 56, fill="#6a1b9a", stroke=INK, sw=OW))
    a.add(poly([(22, 90), (22, 40), (42, 62), (64, 26), (86, 62), (106, 40), (106, 90)], fill=GOLD, sw=5))
    a.add(rect(22, 86, 84, 14, rx=4, fill=GOLD_D, stroke=INK, sw=5))
    a.add(circle(64, 70, 8, fill=RED, stroke=INK, sw=4))
    return a


def ladder_step(plate, rim, box, lid, ribbon):
    """A step of the stage-reward ladder: a round plate holding a small gift."""
    gift_parts = [rect(38, 62, 52, 34, rx=4, fill=box, stroke=INK, sw=5),
                  rect(34, 52, 60, 14, rx=4, fill=lid, stroke=INK, sw=5),
                  rect(58, 52, 12, 44, rx=2, fill=ribbon, stroke=INK, sw=4),
                  path("M64,52 C56,38 42,38 44,46 C46,52 56,53 64,52 C72,53 82,52 84,46 C86,38 72,38 64,52 Z",
                       fill=ribbon, sw=4)]
    return icon(circle(64, 64, 56, fill=plate, stroke=INK, sw=OW), circle(64, 64, 47, fill=None, stroke=rim, sw=5),
                *gift_parts)


def ladder_step_on():
    return ladder_step("#fbc02d", "#fff3c4", "#e53935", "#ef5350", GOLD)


def ladder_step_off():
    return ladder_step("#6b7780", "#8a959c", "#8a959c", "#9aa3ad", "#b0bec5")


# ---- plates for buttons and panels ------------------------------------------------------------

PLATES = {"green": "#43a047", "blue": "#1e88e5", "yellow": "#fbc02d", "red": "#e53935", "grey": "#78909c",
          "orange": "#fb8c00", "purple": "#8e24aa"}


def button_plate(colour):
    a = Art(256, 96)
    a.add(rect(4, 10, 248, 82, rx=26, fill=darker(colour, 0.35), stroke=INK, sw=4))
    a.add(rect(4, 4, 248, 78, rx=26, fill=colour, stroke=INK, sw=4))
    a.add(rect(18, 12, 220, 26, rx=13, fill=WHITE, stroke=None, op=0.22))
    return a


def button_round(colour):
    a = Art(128, 128)
    a.add(circle(64, 68, 58, fill=darker(colour, 0.35), stroke=INK, sw=4))
    a.add(circle(64, 62, 58, fill=colour, stroke=INK, sw=4))
    a.add(path("M22,52 C26,28 44,12 64,10 C88,10 102,24 106,40 C90,30 40,28 22,52 Z", fill=WHITE, stroke=None, op=0.25))
    return a


def panel():
    a = Art(512, 512)
    a.add(rect(6, 14, 500, 492, rx=36, fill="#1c2a36", stroke=INK, sw=5))
    a.add(rect(6, 6, 500, 492, rx=36, fill="#34495e", stroke=INK, sw=5))
    a.add(rect(24, 24, 464, 456, rx=24, fill="#f4ead8", stroke=INK, sw=4))
    return a


# ---- the main menu's own buttons ------------------------------------------------------

def market():
    """The daily market: a night stall with a moon on its awning and a lantern."""
    a = icon(rect(20, 58, 88, 58, rx=6, fill="#5e4b8b", stroke=INK, sw=OW),
             rect(30, 74, 30, 26, rx=4, fill=GOLD_L, stroke=INK, sw=4),
             rect(68, 74, 30, 26, rx=4, fill="#7fd1f0", stroke=INK, sw=4))
    awn = "M12,30 L116,30 L116,54 C116,64 99,64 99,54 C99,64 81,64 81,54 C81,64 64,64 64,54 C64,64 47,64 47,54 " \
          "C47,64 29,64 29,54 C29,64 12,64 12,54 Z"
    a.add(path(awn, fill="#3a2f63", sw=OW))
    a.add(path("M56,36 C46,40 46,52 56,56 C50,50 50,42 56,36 Z", fill=GOLD, stroke=INK, sw=3))
    a.add(circle(84, 44, 3, fill=GOLD_L, stroke=None), circle(96, 38, 2.5, fill=GOLD_L, stroke=None))
    a.add(path("M108,58 L108,70", stroke=INK, sw=4), ellipse(108, 80, 9, 11, fill=FIRE_Y, stroke=INK, sw=4))
    a.add(rect(20, 12, 88, 20, rx=6, fill="#8e24aa", stroke=INK, sw=5))
    return a


def rocket(body, trim):
    a = icon()
    a.add(path("M40,96 C26,100 18,114 14,122 C24,120 36,112 42,102 Z", fill=FIRE, stroke=INK, sw=4),
          path("M36,90 C28,96 26,104 28,110 C34,106 40,100 42,94 Z", fill=FIRE_Y, stroke=None))
    a.add(path("M38,74 L22,78 L14,96 L36,92 Z", fill=trim, sw=5), path("M54,90 L50,106 L32,114 L36,92 Z", fill=trim, sw=5))
    a.add(path("M40,88 C34,62 54,30 104,14 C98,64 66,84 40,88 Z", fill=body, sw=OW))
    a.add(circle(76, 50, 11, fill="#7fd1f0", stroke=INK, sw=5))
    a.add(path("M94,18 C98,26 100,30 102,32", stroke=trim, sw=6))
    a.add(shine("M52,70 C56,54 70,38 88,28 C74,42 64,56 58,72 Z", 0.35))
    return a


def boost_starter():
    return rocket("#e53935", GOLD)


def boost_expert():
    return rocket("#8e24aa", GOLD)


def trophy():
    return icon(path("M36,20 L92,20 L88,60 C86,76 76,84 64,84 C52,84 42,76 40,60 Z", fill=GOLD, sw=OW),
                path("M38,28 C18,26 16,52 42,58", stroke=INK, sw=12), path("M38,28 C18,26 16,52 42,58", stroke=GOLD, sw=5),
                path("M90,28 C110,26 112,52 86,58", stroke=INK, sw=12), path("M90,28 C110,26 112,52 86,58", stroke=GOLD, sw=5),
                rect(56, 82, 16, 16, fill=GOLD_D, stroke=INK, sw=5),
                rect(36, 96, 56, 20, rx=5, fill=WOOD, stroke=INK, sw=OW),
                path("M64,32 L68,42 L78,43 L70,50 L73,60 L64,55 L55,60 L58,50 L50,43 L60,42 Z", fill=WHITE, sw=3),
                shine("M44,26 L52,26 L50,58 C48,50 46,40 44,26 Z", 0.45))


def hand():
    """A pointing hand (the controls overlay's finger), pointing up."""
    return icon(path("M52,64 L52,18 C52,8 68,8 68,18 L68,54 C70,46 84,46 84,56 L84,60 C86,52 100,52 100,62 "
                     "L100,66 C102,58 114,60 114,70 L114,92 C114,112 100,122 82,122 L70,122 C56,122 48,116 40,104 "
                     "L24,80 C18,70 30,62 38,70 Z", fill="#fff3e0", sw=OW),
                path("M68,58 L68,76 M84,60 L84,78 M100,66 L100,80", stroke=INK, sw=4))


# ---- the equipment screens -------------------------------------------------------------

def upgrade():
    """A card's "can be upgraded" mark: a fat green arrow on a white disc."""
    return icon(circle(64, 64, 54, fill=WHITE, stroke=INK, sw=OW),
                poly([(64, 18), (104, 62), (80, 62), (80, 104), (48, 104), (48, 62), (24, 62)], fill="#56d364", sw=OW),
                shine("M60,30 L74,46 L66,46 L66,56 L58,56 Z", 0.55))


def evolve():
    """The Evolve tab: three small stars rising into one big one."""
    a = icon(poly(star_points(64, 44, 36, 16), fill=GOLD, sw=OW))
    for cx in (26, 64, 102):
        a.add(poly(star_points(cx, 100, 16, 7), fill=GOLD_L, sw=4.5))
    a.add(path("M40,88 L52,72 M64,84 L64,70 M88,88 L76,72", stroke=INK, sw=5))
    a.add(shine("M52,34 L60,26 L62,40 Z", 0.55))
    return a


def dismantle():
    """The Craft (dismantle) tab: a hammer over a broken piece."""
    a = icon(path(puzzle_path(54, 86, 0.42), fill=ORANGE, sw=5))
    a.add(path("M58,78 L68,92 M46,92 L58,104", stroke=INK, sw=5))
    a.add(group([rect(58, 20, 14, 78, rx=6, fill=WOOD, stroke=INK, sw=OW),
                 rect(34, 8, 62, 30, rx=8, fill=STEEL_M, stroke=INK, sw=OW),
                 shine("M40,14 L90,14 L90,20 L40,20 Z", 0.5)], transform="rotate(35 64 50)"))
    return a


def category_on():
    """The equipment screen's filter tabs when chosen: the kinds' glyphs in gold."""
    return {"category_helmet_on": icon(helmet_glyph(64, 64, 1.05, fill=GOLD)),
            "category_shield_on": icon(shield_glyph(64, 62, 1.05, fill=GOLD, trim=None)),
            "category_armor_on": icon(armor_glyph(64, 64, 1.05, fill=GOLD)),
            "category_weapon_on": icon(spear_glyph(64, 64, 1.0, fill=GOLD_L))}


def sort():
    """The sort button: bars of three lengths beside a down arrow."""
    a = icon()
    for k, w in enumerate((30, 46, 62)):
        a.add(rect(14, 22 + k * 32, w, 20, rx=8, fill=WHITE, stroke=INK, sw=5))
    a.add(rect(90, 16, 16, 62, rx=6, fill=WHITE, stroke=INK, sw=5))
    a.add(poly([(98, 112), (122, 80), (74, 80)], fill=WHITE, sw=5))
    return a


def all_icons():
    out = {
        "coin": coin(), "gem": gem(), "stamina": stamina(), "exp": exp(), "coin_pile": coin_pile(), "gem_pile": gem_pile(),
        "chest_silver": chest_silver(), "chest_silver_open": chest_silver_open(),
        "chest_gold": chest_gold(), "chest_gold_open": chest_gold_open(),
        "piece_helmet": piece_helmet(), "piece_shield": piece_shield(), "piece_armor": piece_armor(),
        "piece_weapon": piece_weapon(),
        "category_helmet": category_helmet(), "category_shield": category_shield(), "category_armor": category_armor(),
        "category_weapon": category_weapon(),
        "skill_freeze": skill_freeze(), "skill_fire": skill_fire(), "skill_lightning": skill_lightning(),
        "skill_bounce": skill_bounce(), "skill_double": skill_double(), "skill_multi": skill_multi(),
        "star_filled": star_filled(), "star_empty": star_empty(),
        "cond_headshot": cond_headshot(), "cond_rage": cond_rage(), "cond_resistant": cond_resistant(),
        "cond_attack_count": cond_attack_count(), "cond_gold": cond_gold(), "cond_time": cond_time(),
        "play": play(), "pause": pause(), "close": close(), "back": back(), "settings": settings(),
        "sound_on": sound_on(), "sound_off": sound_off(), "music_on": music_on(), "music_off": music_off(),
        "blood_red": blood_red(), "blood_white": blood_white(), "blood_none": blood_none(),
        "video_ad": video_ad(), "lock": lock(), "tick": tick(), "badge_dot": badge_dot(), "shop": shop(),
        "inventory": inventory(), "quest": quest(), "gift": gift(), "wheel": wheel(), "piggy_bank": piggy_bank(),
        "no_ads": no_ads(), "plus": plus(), "arrow_left": arrow_left(), "arrow_right": arrow_right(),
        "retry": retry(), "home": home(), "heart": heart(),
        "bonus_heal": bonus_heal(), "bonus_max_hp": bonus_max_hp(), "bonus_damage_reduction": bonus_damage_reduction(),
        "bonus_attack": bonus_attack(), "bonus_attack_speed": bonus_attack_speed(),
        "bonus_gold_drop": bonus_gold_drop(), "bonus_piece_drop": bonus_piece_drop(),
        "refill_helmet": refill_helmet(), "refill_shield": refill_shield(), "refill_armor": refill_armor(),
        "random": random_(), "no_reward": no_reward(),
        "stage_off": stage_off(), "stage_on": stage_on(), "stage_now": stage_now(),
        "stage_miniboss": stage_miniboss(), "stage_boss": stage_boss(),
        "ladder_step_on": ladder_step_on(), "ladder_step_off": ladder_step_off(),
        "panel": panel(),
        "market": market(), "boost_starter": boost_starter(), "boost_expert": boost_expert(), "trophy": trophy(),
        "hand": hand(),
        "upgrade": upgrade(), "evolve": evolve(), "dismantle": dismantle(), "sort": sort(),
    }
    out.update(frames())
    out.update(category_on())
    for name, c in PLATES.items():
        out["button_" + name] = button_plate(c)
        out["button_round_" + name] = button_round(c)
    return out
