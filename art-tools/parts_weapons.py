"""Spears and the other hand weapons: drawn pointing right, grip at the centre."""

from svgkit import *

SW = 3  # outline width of battle parts (px at 100 px per world unit)

# spear canvas: 240 x 40, grip centre (120, 20), tip to the right
SPEAR_W, SPEAR_H = 240, 40


def shaft(x0=8, x1=166, y=20, t=10, fill=WOOD, dark=WOOD_D, sw=SW):
    """A round-ended shaft with a darker underside and a grain line."""
    out = [rect(x0, y - t / 2, x1 - x0, t, rx=t / 2, fill=fill, stroke=INK, sw=sw)]
    out.append(path("M%s,%s H%s" % (n(x0 + 6), n(y + t / 2 - 2.2), n(x1 - 4)), stroke=dark, sw=2.4, op=0.8))
    out.append(path("M%s,%s H%s" % (n(x0 + 10), n(y - t / 2 + 2.4), n(x1 - 20)), stroke=WHITE, sw=1.6, op=0.35))
    return out


def grip(cx=120, y=20, w=32, t=13, fill=LEATHER_D, sw=SW):
    out = [rect(cx - w / 2, y - t / 2, w, t, rx=3, fill=fill, stroke=INK, sw=sw)]
    for i in range(5):
        x = cx - w / 2 + 5 + i * 6
        out.append(path("M%s,%s L%s,%s" % (n(x), n(y + t / 2 - 1.5), n(x + 4), n(y - t / 2 + 1.5)),
                        stroke=lighter(fill, 0.3), sw=1.8))
    return out


def band(x, w, colour, y=20, t=16, sw=SW, rx=3):
    return [rect(x, y - t / 2, w, t, rx=rx, fill=colour, stroke=INK, sw=sw),
            path("M%s,%s H%s" % (n(x + 2.5), n(y - t / 2 + 3), n(x + w - 2.5)), stroke=WHITE, sw=1.6, op=0.45)]


def leaf_tip(x0=160, x1=236, half=11, fill=STEEL, ridge=STEEL_D, sw=SW):
    mid = x0 + (x1 - x0) * 0.33
    d = "M%s,20 C%s,%s %s,%s %s,20 C%s,%s %s,%s %s,20 Z" % (
        n(x0), n(mid), n(20 - half * 1.25), n(x1 - 26), n(20 - half * 0.75), n(x1),
        n(x1 - 26), n(20 + half * 0.75), n(mid), n(20 + half * 1.25), n(x0))
    hl = "M%s,19 C%s,%s %s,%s %s,19.5 Z" % (n(x0 + 6), n(mid), n(20 - half * 1.05), n(x1 - 26),
                                            n(20 - half * 0.6), n(x1 - 6))
    return [path(d, fill=fill, sw=sw),
            path(hl, fill=WHITE, stroke=None, op=0.45),
            path("M%s,20 L%s,20" % (n(x0 + 8), n(x1 - 10)), stroke=ridge, sw=1.8)]


def spear_frame(rar_colour, tip, shaft_fill=WOOD, shaft_dark=WOOD_D, grip_fill=LEATHER_D,
                extra_back=(), extra_front=(), butt=None, socket=None):
    a = Art(SPEAR_W, SPEAR_H)
    a.add(list(extra_back))
    a.add(shaft(fill=shaft_fill, dark=shaft_dark))
    a.add(grip(fill=grip_fill))
    a.add(tip)
    a.add(socket if socket is not None else band(152, 14, rar_colour))
    a.add(butt if butt is not None else band(4, 14, rar_colour, t=15))
    a.add(list(extra_front))
    return a


# ---- the hero's spears ------------------------------------------------------

def spear_none():
    """The plain wooden spear of a hero with no weapon: sharpened wood, stone point, twine."""
    tip = [path("M160,20 L184,11 L234,20 L184,29 Z", fill="#b8b1a6", sw=SW),
           path("M166,19 L184,13.5 L226,19.5 Z", fill=WHITE, stroke=None, op=0.35),
           path("M184,11 L190,20 L184,29", stroke="#8c857a", sw=1.6)]
    twine = []
    for i in range(4):
        x = 154 + i * 4
        twine.append(path("M%s,13 L%s,27" % (n(x), n(x + 2)), stroke="#d8c69a", sw=2.2))
    a = Art(SPEAR_W, SPEAR_H)
    a.add(shaft(fill=WOOD_L, dark=WOOD))
    a.add(grip(fill="#a0805a"))
    a.add(tip)
    a.add(rect(150, 13, 20, 14, rx=3, fill="#c8b585", stroke=INK, sw=SW), twine)
    a.add(path("M8,15 L4,20 L8,25", fill=WOOD_L, sw=SW))
    return a


def spear_eq22(r):
    return spear_frame(r, leaf_tip())


def spear_eq23(r):
    """Harpoon: a barbed point and a coil of rope."""
    tip = [path("M160,14 L222,17 L238,20 L222,23 L160,26 Z", fill=STEEL, sw=SW),
           path("M200,17.5 L184,5 L190,5 L212,17.5 Z", fill=STEEL_M, sw=SW),
           path("M200,22.5 L184,35 L190,35 L212,22.5 Z", fill=STEEL_M, sw=SW),
           path("M166,16.5 L222,18.5 L232,20 Z", fill=WHITE, stroke=None, op=0.45)]
    rope = []
    for i in range(4):
        rope.append(ellipse(62 + i * 7, 20, 4.5, 9, fill=None, stroke="#e0c98f", sw=3))
    rope.append(path("M60,29 C48,36 40,32 34,36", stroke="#e0c98f", sw=3))
    return spear_frame(r, tip, extra_front=rope)


def ice_tip(x0=160, x1=236, colour=ICE, dark=ICE_D):
    return [path("M%s,20 L%s,8 L%s,13 L%s,20 L%s,27 L%s,32 Z" % (
        n(x0), n(x0 + 26), n(x0 + 40), n(x1), n(x0 + 40), n(x0 + 26)), fill=colour, sw=SW),
        path("M%s,20 L%s,8 L%s,20 L%s,32 Z" % (n(x0), n(x0 + 26), n(x1 - 8), n(x0 + 26)),
             fill=ICE_L, stroke=None, op=0.55),
        path("M%s,20 L%s,20 M%s,8 L%s,20 L%s,32" % (n(x0 + 6), n(x1 - 4), n(x0 + 26), n(x0 + 40), n(x0 + 26)),
             stroke=dark, sw=1.6)]


def snowflake(cx, cy, r, colour=WHITE, sw=2):
    out = []
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        out.append(path("M%s,%s L%s,%s" % (n(cx - dx), n(cy - dy), n(cx + dx), n(cy + dy)), stroke=colour, sw=sw))
    return out


def spear_eq29(r):
    """Winter Spear: a faceted ice point and a frosty wrap."""
    a = spear_frame(r, ice_tip(), shaft_fill="#c9b79c", shaft_dark="#9c8a70", grip_fill="#5b7a92")
    a.add(snowflake(120, 20, 4.5, WHITE, 1.6))
    return a


def feather(x, y, angle, colour, length=24):
    d = "M0,0 C6,-5 %s,-6 %s,0 C%s,6 6,5 0,0 Z" % (n(length - 6), n(length), n(length - 6))
    return group([path(d, fill=colour, sw=2.4),
                  path("M2,0 L%s,0" % n(length - 3), stroke=darker(colour, 0.35), sw=1.4)],
                 transform="translate(%s,%s) rotate(%s)" % (n(x), n(y), n(angle)))


def spear_eq30(r):
    """Amazon Spear: a long slim blade with bright feathers tied under it."""
    tip = leaf_tip(x0=160, x1=238, half=7.5)
    feathers = [feather(154, 26, 166, "#ff8a3d", 28), feather(154, 14, 194, "#2ec4b6", 28)]
    return spear_frame(r, tip, extra_back=feathers)


def spear_eq24(r):
    """Bouncing Spear: a sprung coil behind a rounded point."""
    coil = []
    for i in range(6):
        x = 166 + i * 6
        coil.append(path("M%s,11 C%s,11 %s,29 %s,29" % (n(x), n(x + 5), n(x - 1), n(x + 4)),
                         stroke=INK, sw=5.2))
        coil.append(path("M%s,11 C%s,11 %s,29 %s,29" % (n(x), n(x + 5), n(x - 1), n(x + 4)),
                         stroke=lighter(r, 0.15), sw=2.6))
    tip = [path("M202,20 C202,8 214,8 224,12 L238,20 L224,28 C214,32 202,32 202,20 Z", fill=STEEL, sw=SW),
           path("M207,18 C208,12 216,11 224,14 L232,19 Z", fill=WHITE, stroke=None, op=0.5)]
    return spear_frame(r, coil + tip)


def teardrop(x, y, length, radius, angle=0, fill=FIRE, stroke=INK, sw=2.6):
    """A teardrop with its round head at (x, y) and its point trailing to the left."""
    L, r = float(length), float(radius)
    d = "M0,%s A%s,%s 0 0 1 0,%s Q%s,%s %s,0 Q%s,%s 0,%s Z" % (
        n(-r), n(r), n(r), n(r), n(-L * .45), n(r * .85), n(-L), n(-L * .45), n(-r * .85), n(-r))
    return group([path(d, fill=fill, stroke=stroke, sw=sw)],
                 transform="translate(%s,%s) rotate(%s)" % (n(x), n(y), n(angle)))


def flame(x, y, length, height, angle=0, outer=FIRE, inner=FIRE_Y, sw=2.6):
    """A trailing flame: three tongues streaming to the left of (x, y), each with a bright core."""
    h = height / 2.0
    tongues = [(-6, -h * .45, length * .8, h * .5, -9), (-10, h * .45, length * .75, h * .5, 9),
               (0, 0, length, h * .62, 0)]
    out = []
    for dx, dy, L, r, a in tongues:
        out.append(teardrop(dx, dy, L, r, a, fill=outer, sw=sw))
    for dx, dy, L, r, a in tongues:
        out.append(teardrop(dx - r * .25, dy, L * .55, r * .5, a, fill=inner, stroke=None))
    return group(out, transform="translate(%s,%s) rotate(%s)" % (n(x), n(y), n(angle)))


def spear_eq25(r):
    """Fire Spear: a red-hot point wrapped in trailing flames."""
    flames = [flame(206, 20, 84, 36, 0)]
    tip = leaf_tip(fill="#ffb35c", ridge=FIRE_R)
    return spear_frame(r, tip, shaft_fill="#9c5b3a", shaft_dark="#6d3a22", extra_front=flames)


def spear_eq31(r):
    """Freeze Spear: a long icicle point bristling with frost shards."""
    shards = [path("M178,11 L170,3 L186,10 Z", fill=ICE, sw=2.4),
              path("M178,29 L170,37 L186,30 Z", fill=ICE, sw=2.4),
              path("M196,13 L192,5 L204,13 Z", fill=ICE_L, sw=2.2),
              path("M196,27 L192,35 L204,27 Z", fill=ICE_L, sw=2.2)]
    tip = [path("M160,20 L176,9 L200,14 L238,20 L200,26 L176,31 Z", fill=ICE, sw=SW),
           path("M166,19 L176,11.5 L200,16 L232,19.5 Z", fill=ICE_L, stroke=None, op=0.7),
           path("M170,20 L232,20", stroke=ICE_D, sw=1.6)]
    a = spear_frame(r, shards + tip, shaft_fill="#a9c3d3", shaft_dark="#7799ad", grip_fill="#3f6c8c")
    a.add(snowflake(60, 20, 4.2, WHITE, 1.5), snowflake(84, 20, 4.2, WHITE, 1.5))
    return a


def spear_eq32(r):
    """Hades Spear: a black bident wreathed in ghostly flame."""
    ghost = [flame(192, 20, 80, 36, 0, outer="#6fd8c0", inner="#d9fff4")]
    tip = [path("M160,14 L190,14 L196,8 L238,8 L204,14 L204,26 L238,32 L196,32 L190,26 L160,26 Z",
                fill="#5a5170", sw=SW),
           path("M164,16.5 L190,16.5 L198,10.5 L226,10 L198,12.5 Z", fill=WHITE, stroke=None, op=0.3)]
    return spear_frame(r, tip, shaft_fill=DARK, shaft_dark=DARK_D, grip_fill="#6b2a2a", extra_front=ghost)


def spear_eq26(r):
    """Zeus Spear: a golden shaft ending in a bold lightning bolt."""
    bolt = [path("M156,13 L192,6 L186,16 L238,20 L196,34 L202,24 L156,27 Z", fill=FIRE_Y, sw=SW),
            path("M162,16 L186,11 L180,19 L226,20.5 Z", fill=WHITE, stroke=None, op=0.6)]
    sparks = [path("M214,6 L220,1 M226,10 L234,6 M218,36 L224,39", stroke=GOLD_D, sw=2.4)]
    return spear_frame(r, sparks + bolt, shaft_fill=GOLD, shaft_dark=GOLD_D, grip_fill="#2f5fa8")


def tassel(x, y, colour, length=16):
    """A silk tassel hanging from a cord tied at (x, y)."""
    out = [path("M%s,%s C%s,%s %s,%s %s,%s" % (n(x), n(y), n(x - 2), n(y + 3), n(x - 6), n(y + 4), n(x - 8), n(y + 6)),
                stroke=INK, sw=2.2)]
    top, bot = y + 8, y + 8 + length
    d = "M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (n(x - 12), n(top), n(x - 4), n(top), n(x - 1), n(bot),
                                               n(x - 8), n(bot + 3), n(x - 15), n(bot))
    out.append(path(d, fill=colour, sw=2.4))
    out.append(path("M%s,%s L%s,%s" % (n(x - 8), n(top + 3), n(x - 8), n(bot - 1)), stroke=darker(colour, 0.3), sw=1.4))
    out.append(rect(x - 14, y + 4, 12, 6, rx=2.5, fill=GOLD, stroke=INK, sw=2))
    return out


def spear_eq27(r):
    """Jade Spear: a jade point with a red silk tassel."""
    tip = leaf_tip(fill=JADE, ridge=JADE_D)
    return spear_frame(r, tip, extra_back=tassel(160, 22, RED, 9))


def spear_eq33(r):
    """Warrior Spear: a broad notched blade and a doubled leather wrap."""
    tip = [path("M160,20 C168,6 184,4 192,8 L188,12 C206,10 224,14 238,20 C224,26 206,30 188,28 L192,32 "
                "C184,36 168,34 160,20 Z", fill=STEEL, sw=SW),
           path("M166,18 C172,9 182,8 188,10 L186,13 C204,12 220,15 230,19 Z", fill=WHITE, stroke=None, op=0.45),
           path("M168,20 L228,20", stroke=STEEL_D, sw=1.8)]
    a = spear_frame(r, tip, grip_fill="#7a1f1f")
    a.add(grip(cx=72, w=24, fill="#7a1f1f"))
    return a


def rays(cx, cy, r0, r1, k, colour, sw=2.4, rot=0):
    out = []
    for i in range(k):
        a = math.radians(rot + i * 360.0 / k)
        out.append(path("M%s,%s L%s,%s" % (n(cx + r0 * math.cos(a)), n(cy + r0 * math.sin(a)),
                                           n(cx + r1 * math.cos(a)), n(cy + r1 * math.sin(a))), stroke=colour, sw=sw))
    return out


def spear_eq34(r):
    """Blinder Spear: a blazing white point that flashes light."""
    glow = [circle(212, 20, 18, fill="#fff6c2", stroke=None, op=0.7), circle(212, 20, 12, fill=WHITE, stroke=None)]
    tip = leaf_tip(fill="#fffbe6", ridge=GOLD_D)
    flash = rays(212, 20, 12, 19, 8, GOLD, 2.4, 22.5) + [circle(212, 20, 4, fill=GOLD, stroke=INK, sw=1.6)]
    return spear_frame(r, glow + tip + flash, shaft_fill="#e9e1cf", shaft_dark="#bfb39a", grip_fill="#2f5fa8")


def spear_eq28(r):
    """Trident Spear: three barbed prongs on a bronze yoke."""
    prongs = []
    for y, x1 in ((8, 228), (20, 238), (32, 228)):
        prongs.append(path("M176,%s L%s,%s" % (n(y), n(x1 - 12), n(y)), stroke=INK, sw=7.5))
        prongs.append(path("M176,%s L%s,%s" % (n(y), n(x1 - 12), n(y)), stroke=STEEL_M, sw=3.5))
        prongs.append(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x1 - 14), n(y - 6), n(x1), n(y), n(x1 - 14), n(y + 6),
                                                           n(x1 - 10), n(y)), fill=STEEL, sw=2.6))
    yoke = [path("M164,20 C164,6 170,5 180,5 L180,11 C174,11 172,14 172,20 C172,26 174,29 180,29 L180,35 "
                 "C170,35 164,34 164,20 Z", fill=BRONZE, sw=SW)]
    return spear_frame(r, prongs + yoke, shaft_fill="#3a6e8f", shaft_dark="#254b63", grip_fill="#1f3b4f")


def spear_eq35(r):
    """Heartless Spear: a jagged black blade with a cracked crimson heart."""
    tip = [path("M160,20 L170,8 L178,12 L186,6 L194,12 L204,9 L238,20 L204,31 L194,28 L186,34 L178,28 L170,32 Z",
                fill="#3b3040", sw=SW),
           path("M166,19 L170,11 L178,14.5 L186,9 L194,14 L204,12 L228,19.5 Z", fill="#8a7a96", stroke=None, op=0.45),
           path("M172,20 L228,20", stroke=RED_D, sw=1.8)]
    heart = [path("M158,13 C158,8 164,7 166,11 C168,7 174,8 174,13 C174,18 168,22 166,25 C164,22 158,18 158,13 Z",
                  fill=CRIMSON, sw=2.6),
             path("M166,11 L164,15 L168,18 L165,22", stroke=INK, sw=1.8)]
    return spear_frame(r, tip, shaft_fill=DARK, shaft_dark=DARK_D, grip_fill="#5a1a22",
                       extra_front=heart, socket=band(150, 10, r))


def wing(x, y, up=True, colour=WHITE):
    """A small swept-back wing rooted at (x, y)."""
    sy = -1 if up else 1
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(x), n(y), n(x - 4), n(y + sy * 7), n(x - 14), n(y + sy * 12), n(x - 32), n(y + sy * 12),
        n(x - 26), n(y + sy * 9), n(x - 24), n(y + sy * 8), n(x - 28), n(y + sy * 6),
        n(x - 20), n(y + sy * 5), n(x - 18), n(y + sy * 4), n(x - 22), n(y + sy * 2),
        n(x - 12), n(y + sy * 1), n(x - 6), n(y), n(x), n(y))
    return [path(d, fill=colour, sw=2.4)]


def spear_eq36(r):
    """Divine Spear: white-gold, a golden point with little wings."""
    wings = wing(160, 14, True) + wing(160, 26, False)
    glow = [ellipse(206, 20, 34, 18, fill="#fff1b3", stroke=None, op=0.75)]
    tip = leaf_tip(fill=GOLD, ridge=GOLD_D, half=12)
    gem = [circle(159, 20, 5, fill=r, stroke=INK, sw=2)]
    return spear_frame(r, glow + tip, shaft_fill=IVORY, shaft_dark=IVORY_D, grip_fill=GOLD_D,
                       extra_back=wings, extra_front=gem)


HERO_SPEARS = {
    "eq22": spear_eq22, "eq23": spear_eq23, "eq29": spear_eq29, "eq30": spear_eq30,
    "eq24": spear_eq24, "eq25": spear_eq25, "eq31": spear_eq31, "eq32": spear_eq32,
    "eq26": spear_eq26, "eq27": spear_eq27, "eq33": spear_eq33, "eq34": spear_eq34,
    "eq28": spear_eq28, "eq35": spear_eq35, "eq36": spear_eq36,
}
