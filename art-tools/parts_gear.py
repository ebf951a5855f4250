"""Helmets (110x110, head circle r=40 at the centre, facing right), shields (100x120,
upright, face-on) and torso armour plates (90x140, for a ~120 px stick torso)."""

from svgkit import *

SW = 3
HX, HY, HR = 60, 60, 40          # the head circle every helmet fits, at the canvas centre
HELMET = (110, 110)               # drawing space; the saved canvas is 120 x 120 (room for crests)
HELMET_CANVAS = 120


def helmet_canvas(a):
    """Centres a helmet drawn around (55, 55) on the 120 x 120 canvas."""
    pad = (HELMET_CANVAS - HELMET[0]) / 2
    return Art(HELMET_CANVAS, HELMET_CANVAS, [group(a.body, "translate(%s,%s)" % (n(pad), n(pad)))], a.defs)
SHIELD = (100, 120)
ARMOR = (90, 140)


def shine(d, op=0.4):
    return path(d, fill=WHITE, stroke=None, op=op)


def rivets(points, r=2.2, fill=STEEL):
    return [circle(x, y, r, fill=fill, stroke=INK, sw=1.4) for x, y in points]


def dome(top=12, base=58, left=13, right=97, fill=IRON):
    """A helmet bowl over the head's crown."""
    return path("M%s,%s C%s,%s %s,%s 55,%s C%s,%s %s,%s %s,%s Z" % (
        n(left), n(base), n(left), n(top + 20), n(32), n(top), n(top), n(78), n(top), n(right), n(top + 20),
        n(right), n(base)), fill=fill, sw=SW)


# ---- hero helmets ---------------------------------------------------------------

def horn(base_x, base_y, tip_x, tip_y, flip=False, fill=IVORY):
    s = -1 if flip else 1
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(base_x), n(base_y + 6), n(base_x - s * 16), n(base_y), n(tip_x - s * 2), n(tip_y + 18), n(tip_x), n(tip_y),
        n(tip_x + s * 8), n(tip_y + 16), n(base_x - s * 2), n(base_y - 8), n(base_x + s * 10), n(base_y - 6))
    return [path(d, fill=fill, sw=SW),
            path("M%s,%s C%s,%s %s,%s %s,%s" % (n(tip_x + s * 3), n(tip_y + 11), n(tip_x + s * 6), n(tip_y + 12),
                                                 n(tip_x + s * 9), n(tip_y + 12), n(tip_x + s * 11), n(tip_y + 10)),
                 stroke=IVORY_D, sw=2.2)]


def helmet_eq1(r):
    """Barbarian Helmet: an iron cap with a nose guard and two curved horns."""
    a = Art(*HELMET)
    a.add(horn(24, 38, 6, 4), horn(86, 38, 104, 4, flip=True))
    a.add(dome(12, 58))
    a.add(shine("M24,44 C24,28 36,18 52,16 C40,22 32,32 30,46 Z"))
    a.add(rect(10, 47, 90, 12, rx=5, fill=r, stroke=INK, sw=SW))
    a.add(rect(86, 50, 9, 28, rx=4, fill=IRON, stroke=INK, sw=SW))
    a.add(rivets([(20, 53), (36, 53), (52, 53), (68, 53), (80, 53)]))
    a.add(path("M55,14 L55,46", stroke=IRON_D, sw=2.2))
    return a


def helmet_eq2(r):
    """Spartan Helmet: a bronze helm with cheek guards, an eye slot and a tall crest."""
    a = Art(*HELMET)
    crest = lighter(r, 0.25)
    a.add(path("M18,26 C20,6 40,-2 62,2 C84,6 98,18 98,34 C86,22 70,16 56,16 C40,16 28,20 18,26 Z",
               fill=crest, sw=SW))
    for x in (30, 42, 54, 66, 78, 88):
        a.add(path("M%s,%s L%s,%s" % (n(x), n(8 if 36 < x < 80 else 14), n(x - 2), n(18)), stroke=darker(crest, 0.25), sw=2))
    a.add(path("M14,64 C12,30 32,14 56,14 C80,14 98,30 98,50 L76,50 C70,50 68,56 72,60 L84,64 "
               "C86,76 84,88 78,94 C70,96 64,92 62,84 L60,74 C48,76 34,80 20,86 C16,80 14,72 14,64 Z",
               fill=BRONZE, sw=SW))
    a.add(shine("M22,52 C22,34 34,22 52,20 C40,26 32,36 30,52 Z"))
    a.add(path("M20,80 C34,74 48,70 60,70", stroke=BRONZE_D, sw=2.2))
    a.add(path("M60,46 C70,42 84,42 96,46", stroke=r, sw=3))
    return a


def helmet_eq3(r):
    """Tricorne Helmet: a felt tricorn, its brim turned up front and back, a braided edge and a cockade."""
    a = Art(*HELMET)
    felt, felt_d = "#2f5d3e", "#21432c"
    a.add(path("M28,40 C26,14 40,2 56,2 C72,2 86,14 84,40 Z", fill=felt, sw=SW))
    a.add(shine("M36,34 C36,18 44,9 54,7 C46,14 43,24 43,34 Z", 0.25))
    a.add(path("M2,6 C16,16 30,26 55,26 C80,26 94,16 108,6 C108,36 88,54 55,54 C22,54 2,36 2,6 Z",
               fill=felt_d, sw=SW))
    a.add(path("M6,15 C18,23 32,31 55,31 C78,31 92,23 104,15", stroke=r, sw=3.5))
    a.add(shine("M10,22 C18,36 32,44 48,46 C32,40 20,32 14,22 Z", 0.2))
    a.add(circle(90, 34, 8, fill=GOLD, stroke=INK, sw=2.4), circle(90, 34, 3.2, fill=r, stroke=INK, sw=1.4))
    return a


def helmet_eq4(r):
    """Gladiator Helmet: a wide-brimmed helm with a grille visor and a plume."""
    a = Art(*HELMET)
    a.add(path("M22,22 C26,6 46,0 64,2 C80,4 92,12 94,24 C84,18 72,16 58,16 C44,16 30,18 22,22 Z",
               fill=r, sw=SW))
    for x in (34, 46, 58, 70, 82):
        a.add(path("M%s,6 L%s,18" % (n(x), n(x - 3)), stroke=darker(r, 0.3), sw=2))
    a.add(dome(16, 50, 18, 92, STEEL_M))
    a.add(shine("M26,44 C26,30 36,22 50,20 C40,26 34,34 32,44 Z"))
    a.add(path("M60,46 L98,46 C100,62 98,80 90,92 L66,92 C60,80 58,62 60,46 Z", fill=STEEL, sw=SW))
    for y in (58, 70, 82):
        a.add(path("M64,%s L96,%s" % (n(y), n(y)), stroke=INK, sw=2.2))
    for x in (72, 82, 90):
        a.add(path("M%s,50 L%s,90" % (n(x), n(x - 1)), stroke=INK, sw=2.2))
    a.add(ellipse(55, 48, 50, 7, fill=STEEL_M, stroke=INK, sw=SW))
    a.add(path("M12,47 C30,44 80,44 98,47", stroke=WHITE, sw=1.6, op=0.5))
    return a


def helmet_eq5(r):
    """Samurai Helmet: a lacquered ridged bowl, a flared neck guard and golden horns."""
    a = Art(*HELMET)
    lac = "#23406e"
    # neck guard: three laced plates flaring back and down
    for i, y in enumerate((46, 58, 70)):
        a.add(path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
            n(64 - i * 2), n(y), n(40), n(y - 2), n(20 - i * 4), n(y + 2), n(8 - i * 3), n(y + 6),
            n(10 - i * 3), n(y + 18), n(24 - i * 4), n(y + 12), n(44), n(y + 10), n(64 - i * 2), n(y + 12)),
            fill=lac, sw=SW))
        a.add(path("M%s,%s C%s,%s %s,%s %s,%s" % (n(12 - i * 3), n(y + 12), n(26), n(y + 7), n(44), n(y + 5),
                                                  n(60), n(y + 6)), stroke=r, sw=2.6))
    a.add(dome(12, 50, 14, 96, lac))
    for x in (34, 46, 58, 70, 82):
        a.add(path("M%s,14 C%s,26 %s,38 %s,48" % (n(55 + (x - 55) * 0.35), n(x - 2), n(x), n(x)),
                   stroke="#3b5f95", sw=2))
    a.add(shine("M22,42 C22,28 32,18 46,16 C36,22 30,30 28,42 Z", 0.3))
    a.add(rect(12, 44, 86, 9, rx=4, fill=r, stroke=INK, sw=SW))
    # golden crescent crest at the front
    a.add(path("M80,40 C74,26 76,10 86,0 C84,14 86,26 92,34 C96,24 102,16 108,12 C104,24 100,34 92,44 Z",
               fill=GOLD, sw=2.6))
    a.add(circle(88, 42, 5, fill=GOLD, stroke=INK, sw=2.2))
    return a


def helmet_eq6(r):
    """Hunter Hood Helmet: a deep hood with a pointed back, a leather band and a feather."""
    a = Art(*HELMET)
    cloth, cloth_d = "#6b3fa0", "#4b2a74"
    a.add(path("M38,56 a28,32 0 1,0 56,0 a28,32 0 1,0 -56,0 "
               "M22,96 C8,84 4,56 12,36 C18,20 30,10 44,6 C36,2 26,2 18,4 C32,-2 52,-2 66,4 "
               "C86,12 100,30 100,52 C100,72 96,86 88,98 C70,104 40,104 22,96 Z",
               fill=cloth, sw=SW, extra='fill-rule="evenodd"'))
    a.add(path("M30,44 C34,32 46,24 60,24 C74,24 86,34 88,48", stroke=cloth_d, sw=5, op=0.7))
    a.add(shine("M16,60 C14,42 22,24 38,14 C28,28 22,42 22,60 Z", 0.25))
    a.add(path("M24,92 C40,98 70,98 88,92", stroke=r, sw=6))
    a.add(path("M24,92 C40,98 70,98 88,92", stroke=INK, sw=1.6, op=0.6))
    a.add(circle(56, 97, 5, fill=GOLD, stroke=INK, sw=2))
    # a feather tucked into the hood
    a.add(group([path("M0,0 C8,-6 26,-8 36,-2 C26,4 8,4 0,0 Z", fill=WHITE, sw=2.4),
                 path("M2,0 L32,-2", stroke="#b0bec5", sw=1.4)], transform="translate(18,30) rotate(-40)"))
    return a


# ---- hero shields ---------------------------------------------------------------

def round_shield(rim, face, cx=50, cy=60, R=44, rim_w=7):
    return [circle(cx, cy, R, fill=rim, stroke=INK, sw=SW),
            circle(cx, cy, R - rim_w, fill=face, stroke=INK, sw=2.4)]


def shield_eq8(r):
    """Wooden Shield: planks in an iron rim with a round boss."""
    a = Art(*SHIELD)
    a.add(round_shield(r, WOOD))
    for x in (28, 42, 58, 72):
        h = (37 ** 2 - (x - 50) ** 2) ** 0.5
        a.add(path("M%s,%s L%s,%s" % (n(x), n(60 - h + 2), n(x), n(60 + h - 2)), stroke=WOOD_D, sw=2.2))
    a.add(shine("M22,48 C26,34 36,26 48,24 C40,32 34,40 30,52 Z", 0.3))
    a.add(circle(50, 60, 11, fill=IRON, stroke=INK, sw=SW), circle(47, 57, 3.5, fill=WHITE, stroke=None, op=0.5))
    a.add(rivets([(50, 22), (50, 98), (12, 60), (88, 60)], 2.4))
    return a


def shield_eq9(r):
    """Spartan Shield: a bronze hoplon with a red lambda."""
    a = Art(*SHIELD)
    a.add(round_shield(r, BRONZE))
    a.add(circle(50, 60, 30, fill=None, stroke=BRONZE_D, sw=2))
    a.add(path("M30,84 L50,34 L70,84", stroke=INK, sw=13))
    a.add(path("M30,84 L50,34 L70,84", stroke=RED, sw=7.5))
    a.add(shine("M20,50 C24,34 36,24 50,22 C40,30 32,40 28,54 Z", 0.35))
    return a


def shield_eq10(r):
    """Barbarian Shield: a tall painted oval with a wooden spine and a spiked boss."""
    a = Art(*SHIELD)
    a.add(ellipse(50, 60, 40, 56, fill=r, stroke=INK, sw=SW))
    a.add(ellipse(50, 60, 33, 49, fill=WOOD, stroke=INK, sw=2.4))
    a.add(path("M50,11 C32,30 28,90 50,109 L50,11 Z", fill=darker(r, 0.15), stroke=None, op=0.9))
    a.add(ellipse(50, 60, 33, 49, fill=None, stroke=INK, sw=2.4))
    a.add(rect(45, 14, 10, 92, rx=5, fill=WOOD_D, stroke=INK, sw=2.4))
    a.add(circle(50, 60, 14, fill=IRON, stroke=INK, sw=SW))
    a.add(poly([(50, 49), (54, 60), (50, 71), (46, 60)], fill=STEEL, sw=2))
    a.add(rivets([(50, 18), (50, 102), (24, 40), (76, 40), (24, 80), (76, 80)], 2.4))
    return a


def heater_path(x0=8, x1=92, top=10, mid=54, tip=114):
    cx = (x0 + x1) / 2
    return "M%s,%s H%s V%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(x0), n(top), n(x1), n(mid), n(x1), n(mid + 34), n(cx + 20), n(tip - 10), n(cx), n(tip),
        n(cx - 20), n(tip - 10), n(x0), n(mid + 34), n(x0), n(mid))


def shield_eq11(r):
    """Knight Shield: a silver heater shield with a cross."""
    a = Art(*SHIELD)
    a.add(path(heater_path(), fill=r, sw=SW))
    a.add(path(heater_path(15, 85, 17, 54, 105), fill=STEEL, sw=2.4))
    a.add(path("M50,20 L50,100 M18,48 L82,48", stroke=INK, sw=14))
    a.add(path("M50,20 L50,100 M18,48 L82,48", stroke=r, sw=8))
    a.add(shine("M20,22 L44,22 L44,40 L20,40 Z", 0.35))
    return a


def shield_eq12(r):
    """Assyrian Shield: a tall tower shield with a curved top and a star emblem."""
    a = Art(*SHIELD)
    outer = "M8,30 C8,8 92,8 92,30 L92,112 L8,112 Z"
    inner = "M15,32 C15,16 85,16 85,32 L85,105 L15,105 Z"
    a.add(path(outer, fill=r, sw=SW), path(inner, fill="#1f3560", sw=2.4))
    for y in (40, 86):
        a.add(path("M15,%s H85" % n(y), stroke=GOLD, sw=3))
    a.add(poly(star_points(50, 63, 17, 7, 8), fill=GOLD, sw=2.4))
    a.add(circle(50, 63, 5, fill=r, stroke=INK, sw=2))
    a.add(rivets([(22, 26), (50, 19), (78, 26), (22, 97), (50, 97), (78, 97)], 2.2, GOLD))
    a.add(shine("M18,34 C20,24 34,20 46,20 C34,24 26,28 24,36 Z", 0.3))
    return a


def shield_eq13(r):
    """Mongolian Shield: a round woven-cane shield with a bronze boss."""
    a = Art(*SHIELD)
    a.add(round_shield(r, "#d8b877", rim_w=8))
    for rad in (12, 19, 26, 33):
        a.add(circle(50, 60, rad, fill=None, stroke="#a9864a", sw=2.6))
    for k in range(16):
        x0, y0 = arc_pt(50, 60, 13, k * 22.5 + 11)
        x1, y1 = arc_pt(50, 60, 35, k * 22.5 + 11)
        a.add(path("M%s,%s L%s,%s" % (n(x0), n(y0), n(x1), n(y1)), stroke="#c4a062", sw=1.6))
    a.add(circle(50, 60, 10, fill=BRONZE, stroke=INK, sw=SW), circle(47, 57, 3, fill=WHITE, stroke=None, op=0.5))
    a.add(rivets([arc_pt(50, 60, 40, k * 45) for k in range(8)], 2.2, GOLD))
    return a


# ---- hero armour -----------------------------------------------------------------

def plate_outline(x0=16, x1=74, top=12, bot=128):
    """A torso plate seen from the side, the chest bulging to the front (right)."""
    h = bot - top
    o = Outline((x0 + 14, top))
    o.curve((x0 + 30, top - 2), (x1 - 6, top + 2), (x1 - 2, top + h * 0.24))
    o.curve((x1 + 2, top + h * 0.38), (x1 - 2, top + h * 0.55), (x1 - 4, top + h * 0.76))
    o.curve((x1 - 4, bot - 8), (x1 - 6, bot), (x1 - 18, bot))
    o.line((x0 + 12, bot))
    o.curve((x0 + 4, bot), (x0, bot - 6), (x0, bot - 16))
    o.line((x0, top + 18))
    o.curve((x0, top + 8), (x0 + 6, top), (x0 + 14, top))
    return o


def plate(fill=None, **kw):
    return plate_outline(**kw).d()


def band_line(o, y, inset=1.5, sag=2.0, stroke=INK, sw=2.4, op=None):
    """A gently curved line across the outline at height y, kept inside it."""
    sp = o.span(y)
    if not sp:
        return ""
    l, r = sp[0] + inset, sp[1] - inset
    return path("M%s,%s Q%s,%s %s,%s" % (n(l), n(y), n((l + r) / 2), n(y + sag), n(r), n(y - sag * 0.3)),
                stroke=stroke, sw=sw, op=op)


def armor_eq15(r):
    """Chinese Armor: rows of lamellae, a round mirror plate and a belt."""
    a = Art(*ARMOR)
    o = plate_outline()
    a.add(path(o.d(), fill="#8e3b2f", sw=SW))
    for row, y in enumerate(range(22, 102, 11)):
        sp1, sp2 = o.span(y + 1), o.span(y + 9)
        if not sp1 or not sp2:
            continue
        lo, hi = max(sp1[0], sp2[0]) + 2, min(sp1[1], sp2[1]) - 2
        x = lo + (5 if row % 2 else 0)
        while x + 8 <= hi:
            a.add(rect(x, y, 8, 10, rx=3, fill=STEEL_M, stroke=INK, sw=1.6))
            x += 10
    a.add(path(o.d(), fill=None, sw=SW))
    a.add(circle(54, 44, 12, fill=STEEL, stroke=INK, sw=2.6), circle(54, 44, 6, fill=None, stroke=r, sw=2.6))
    a.add(rect(14, 104, 60, 10, rx=4, fill=r, stroke=INK, sw=SW), rect(38, 102, 12, 14, rx=3, fill=GOLD, stroke=INK, sw=2))
    return a


def armor_eq16(r):
    """Barbarian Armor: a leather vest with a fur collar and a crossing strap."""
    a = Art(*ARMOR)
    a.add(path(plate(LEATHER), fill=LEATHER, sw=SW))
    a.add(path("M24,100 L70,100 M24,112 L68,112", stroke=LEATHER_D, sw=2))
    a.add(path("M22,30 L68,96", stroke=INK, sw=12), path("M22,30 L68,96", stroke="#6d4c3d", sw=7))
    a.add(rect(40, 56, 14, 12, rx=2, fill=r, stroke=INK, sw=2.4))
    fur = "M12,30 C8,20 16,10 24,12 C26,4 38,4 42,10 C46,4 58,6 60,12 C68,8 78,16 76,26 C80,32 74,38 68,36 " \
          "C64,42 54,40 52,36 C48,42 38,42 36,36 C30,42 20,40 20,34 C14,38 8,34 12,30 Z"
    a.add(path(fur, fill=FUR, sw=SW))
    a.add(path("M26,22 C30,26 34,26 38,22 M46,22 C50,26 54,26 58,22", stroke=FUR_D, sw=2))
    a.add(rect(14, 118, 62, 9, rx=4, fill=r, stroke=INK, sw=2.6))
    return a


def armor_eq17(r):
    """Samurai Armor: lacquered bands laced together and a shoulder guard."""
    a = Art(*ARMOR)
    lac = "#7a2430"
    o = plate_outline()
    a.add(path(o.d(), fill=lac, sw=SW))
    for y in range(38, 124, 14):
        a.add(band_line(o, y))
    for y in range(40, 120, 14):
        sp = o.span(y + 4)
        if not sp:
            continue
        for x in range(int(sp[0]) + 9, int(sp[1]) - 5, 11):
            a.add(path("M%s,%s L%s,%s" % (n(x), n(y), n(x), n(y + 8)), stroke=r, sw=3))
    a.add(path("M8,14 C20,8 48,8 60,14 L58,46 C44,50 22,50 10,46 Z", fill=lac, sw=SW))
    for y in (25, 36):
        a.add(path("M10,%s C24,%s 44,%s 59,%s" % (n(y), n(y + 3), n(y + 3), n(y)), stroke=INK, sw=2))
    for x in (20, 34, 48):
        a.add(path("M%s,17 L%s,46" % (n(x), n(x)), stroke=r, sw=3))
    a.add(shine("M62,34 C68,44 70,58 68,70 C64,58 62,46 58,38 Z", 0.25))
    return a


def armor_eq18(r):
    """Roman Armor: overlapping steel bands with bronze fittings and hanging straps."""
    a = Art(*ARMOR)
    for x in range(22, 70, 10):
        a.add(rect(x, 106, 8, 28, rx=3, fill=r, stroke=INK, sw=2.2))
        a.add(circle(x + 4, 129, 2, fill=GOLD, stroke=INK, sw=1))
    o = plate_outline(bot=112)
    a.add(path(o.d(), fill=STEEL_M, sw=SW))
    for y in range(42, 110, 12):
        a.add(band_line(o, y + 3, inset=3, stroke=WHITE, sw=1.4, op=0.5))
        a.add(band_line(o, y))
    a.add(path("M10,16 C22,10 48,10 60,16 L56,36 C44,40 24,40 12,36 Z", fill=STEEL, sw=SW))
    a.add(path("M12,26 C24,30 44,30 58,26", stroke=INK, sw=2))
    a.add(rivets([(24, 20), (46, 20), (60, 60), (60, 84)], 2.4, GOLD))
    return a


def armor_eq19(r):
    """War Armor: a heavy ridged cuirass with a big round pauldron and blue trim."""
    a = Art(*ARMOR)
    a.add(path(plate(STEEL), fill=STEEL, sw=SW))
    a.add(path("M64,26 C74,50 74,80 66,116", stroke=STEEL_D, sw=2.4))
    a.add(shine("M58,24 C68,40 70,60 66,80 C62,62 60,44 54,28 Z", 0.45))
    a.add(path("M18,100 C34,104 56,104 72,98", stroke=r, sw=5))
    a.add(path("M18,112 C34,116 56,116 70,110", stroke=r, sw=5))
    a.add(path("M4,40 C4,16 22,6 38,6 C56,6 66,18 66,32 C66,42 58,48 48,48 L14,50 C8,50 4,46 4,40 Z",
               fill=STEEL_M, sw=SW))
    a.add(path("M8,38 C10,22 24,14 38,14 C52,14 60,22 62,32", stroke=r, sw=4.5))
    a.add(shine("M12,30 C16,20 26,14 36,13 C28,18 22,24 18,32 Z", 0.5))
    a.add(rivets([(16, 44), (30, 45), (44, 44)], 2.2))
    return a


def armor_eq20(r):
    """Tyrant Armor: black spiked plate with a glowing gem and purple trim."""
    a = Art(*ARMOR)
    a.add(path(plate(), fill=DARK, sw=SW))
    a.add(path("M18,104 C34,108 56,108 72,100", stroke=r, sw=5))
    a.add(path("M62,26 C72,50 72,80 64,116", stroke="#5c5273", sw=2.4))
    a.add(poly([(52, 56), (62, 66), (52, 80), (42, 66)], fill=r, sw=2.6),
          poly([(52, 60), (57, 66), (52, 71), (47, 66)], fill=lighter(r, 0.5), stroke=None))
    # spikes along the pauldron, swept back
    for bx, tip in ((14, (2, 4)), (28, (18, -2)), (42, (36, -4))):
        a.add(poly([(bx - 5, 20), tip, (bx + 6, 14)], fill="#cfc6dd", sw=2.4))
    a.add(path("M4,40 C4,18 20,10 36,10 C54,10 64,20 64,32 C64,42 56,48 46,48 L14,50 C8,50 4,46 4,40 Z",
               fill="#4b425e", sw=SW))
    a.add(path("M8,38 C10,24 22,16 36,16 C50,16 58,24 60,32", stroke=r, sw=4.5))
    a.add(shine("M12,32 C16,22 24,18 32,17 C26,22 20,26 18,34 Z", 0.3))
    return a


HERO_HELMETS = {"eq1": helmet_eq1, "eq2": helmet_eq2, "eq3": helmet_eq3, "eq4": helmet_eq4,
                "eq5": helmet_eq5, "eq6": helmet_eq6}
HERO_SHIELDS = {"eq8": shield_eq8, "eq9": shield_eq9, "eq10": shield_eq10, "eq11": shield_eq11,
                "eq12": shield_eq12, "eq13": shield_eq13}
HERO_ARMORS = {"eq15": armor_eq15, "eq16": armor_eq16, "eq17": armor_eq17, "eq18": armor_eq18,
               "eq19": armor_eq19, "eq20": armor_eq20}
