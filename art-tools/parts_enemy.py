"""The enemy army's parts: crimson cloth and dark iron, so they never read as the hero's gear."""

from svgkit import *
import parts_gear as G
import parts_weapons as W

SW = 3
IRON_E = "#6b7780"      # darker, blued iron of the enemy
IRON_ED = "#4a555d"


def shine(d, op=0.4):
    return path(d, fill=WHITE, stroke=None, op=op)


# ---- weapons (pointing right, grip at the centre) -----------------------------

def spear_weapon():
    tip = W.leaf_tip(fill=IRON_E, ridge=IRON_ED, half=12)
    ribbon = [path("M156,24 C150,30 142,34 132,36 L136,30 L128,30 C138,28 146,26 152,22 Z", fill=CRIMSON, sw=2.4)]
    return W.spear_frame(CRIMSON, tip, shaft_fill="#6d4c41", shaft_dark="#4e342e", grip_fill=CRIMSON_D,
                         extra_back=ribbon, butt=W.band(4, 12, IRON_E, t=14))


def lance_weapon():
    """A heavy javelin with a pennant behind the head."""
    pennant = [path("M150,14 L150,4 L112,6 L122,10 L110,14 Z", fill=CRIMSON, sw=2.4),
               path("M150,8 L124,9", stroke=CRIMSON_D, sw=1.4)]
    tip = [path("M160,13 L214,13 L238,20 L214,27 L160,27 Z", fill=IRON_E, sw=SW),
           path("M164,15.5 L212,15.5 L228,19.5 Z", fill=WHITE, stroke=None, op=0.35)]
    return W.spear_frame(CRIMSON, tip, shaft_fill="#a1887f", shaft_dark="#795f55", grip_fill=CRIMSON_D,
                         extra_back=pennant, butt=W.band(4, 12, IRON_E, t=14))


def cross_weapon():
    """A crossbow seen from the side: stock along the shot, prod across the front."""
    a = Art(120, 64)
    a.add(path("M6,30 L22,26 L96,28 L100,36 L22,38 L10,44 C4,44 2,36 6,30 Z", fill="#6d4c41", sw=SW))
    a.add(path("M18,36 L96,33", stroke="#4e342e", sw=2))
    a.add(path("M54,38 L50,50 L58,50 L60,38 Z", fill=IRON_ED, sw=2.4))
    a.add(path("M92,6 C102,14 104,50 92,58", stroke=INK, sw=8.5), path("M92,6 C102,14 104,50 92,58", stroke=IRON_E, sw=4.5))
    a.add(path("M92,7 L64,31 L92,57", stroke="#e8dcc0", sw=1.8))
    a.add(rect(60, 27, 10, 8, rx=2, fill=CRIMSON, stroke=INK, sw=2))
    a.add(rect(96, 26, 10, 12, rx=3, fill=IRON_E, stroke=INK, sw=2.4))
    return a


def bow_weapon():
    """A recurve bow held upright; the string is behind, the belly faces the target (right)."""
    a = Art(60, 140)
    arc = "M16,6 C22,10 28,16 30,28 C40,48 42,92 30,112 C28,124 22,130 16,134"
    a.add(path("M16,6 L18,63 L16,134", stroke=INK, sw=4.5), path("M16,6 L18,63 L16,134", stroke="#f3e9cf", sw=2))
    a.add(path(arc, stroke=INK, sw=9), path(arc, stroke="#8d5a3b", sw=5))
    a.add(path("M30,32 C38,50 39,88 31,106", stroke="#b07a55", sw=1.6))
    a.add(rect(30, 58, 10, 24, rx=4, fill=CRIMSON, stroke=INK, sw=2.4))
    return a


def sword_weapon():
    a = Art(180, 36)
    a.add(path("M104,13 L166,13 L178,18 L166,23 L104,23 Z", fill=IRON_E, sw=SW))
    a.add(path("M106,15.5 L164,15.5 L172,18 Z", fill=WHITE, stroke=None, op=0.4))
    a.add(path("M108,18 L160,18", stroke=IRON_ED, sw=1.6))
    a.add(rect(98, 4, 8, 28, rx=3, fill=IRON_ED, stroke=INK, sw=SW))
    a.add(rect(78, 13, 21, 10, rx=3, fill=CRIMSON_D, stroke=INK, sw=SW))
    a.add(circle(74, 18, 6, fill=IRON_ED, stroke=INK, sw=SW))
    return a


def bomb_weapon():
    a = Art(64, 64)
    a.add(path("M40,16 C44,8 50,6 56,8", stroke="#d8c69a", sw=3))
    a.add(W.rays(57, 7, 3, 7, 6, FIRE_Y, 2))
    a.add(circle(57, 7, 3, fill=FIRE, stroke=None))
    a.add(rect(30, 12, 14, 10, rx=2, fill=IRON_ED, stroke=INK, sw=2.4))
    a.add(circle(32, 38, 22, fill="#37414a", stroke=INK, sw=SW))
    a.add(shine("M18,32 C20,24 26,19 34,18 C28,23 24,28 22,34 Z", 0.35))
    a.add(path("M12,44 C24,50 40,50 52,44", stroke=CRIMSON, sw=4))
    return a


def minion_weapon():
    """A short dagger."""
    a = Art(120, 32)
    a.add(path("M70,11 L104,12 L116,16 L104,20 L70,21 Z", fill=IRON_E, sw=SW))
    a.add(path("M72,13.5 L102,14 L110,16 Z", fill=WHITE, stroke=None, op=0.4))
    a.add(rect(66, 6, 6, 20, rx=2.5, fill=IRON_ED, stroke=INK, sw=2.6))
    a.add(rect(50, 11.5, 17, 9, rx=3, fill=CRIMSON_D, stroke=INK, sw=2.6))
    a.add(circle(48, 16, 4.5, fill=IRON_ED, stroke=INK, sw=2.4))
    return a


def skeleton_weapon():
    """A bone club: a big knobbly femur."""
    a = Art(150, 40)
    a.add(path("M66,15 L128,13 L128,27 L66,25 Z", fill=IVORY, sw=SW))
    a.add(path("M128,6 C134,2 142,4 142,12 C148,14 148,26 142,28 C142,36 134,38 128,34 C124,30 124,10 128,6 Z",
               fill=IVORY, sw=SW))
    a.add(path("M66,11 C62,7 54,8 54,15 C50,17 50,23 54,25 C54,32 62,33 66,29 C69,26 69,14 66,11 Z",
               fill=IVORY, sw=SW))
    a.add(path("M72,22 L122,21", stroke=IVORY_D, sw=2))
    a.add(path("M96,14 L100,20 L96,24", stroke=INK, sw=1.6))
    return a


def flower_weapon():
    """A sharp leaf on a stem."""
    a = Art(110, 44)
    a.add(path("M30,22 L58,22", stroke=INK, sw=7), path("M30,22 L58,22", stroke="#4f8f3a", sw=3.5))
    a.add(path("M56,22 C66,6 90,4 106,22 C90,40 66,38 56,22 Z", fill="#6cc04a", sw=SW))
    a.add(path("M60,22 C76,20 90,20 102,22", stroke="#3f7f2a", sw=2))
    for x in (70, 82, 92):
        a.add(path("M%s,21 L%s,13 M%s,23 L%s,31" % (n(x), n(x + 5), n(x), n(x + 5)), stroke="#3f7f2a", sw=1.6))
    return a


def mage_weapon():
    """A gnarled staff whose forked head cradles a glowing orb."""
    a = Art(200, 44)
    a.add(circle(180, 21, 17, fill="#ff8fb0", stroke=None, op=0.4))
    a.add(path("M20,22 C60,20 120,24 166,21", stroke=INK, sw=10), path("M20,22 C60,20 120,24 166,21", stroke="#5d4037", sw=6))
    claws = "M164,21 C168,10 178,4 190,8 M164,21 C168,32 178,38 190,34"
    a.add(circle(180, 21, 10, fill=CRIMSON, stroke=INK, sw=2.6))
    a.add(circle(177, 18, 3.5, fill=WHITE, stroke=None, op=0.7))
    a.add(path(claws, stroke=INK, sw=7), path(claws, stroke="#5d4037", sw=3.5))
    a.add(rect(90, 15, 20, 13, rx=3, fill=CRIMSON_D, stroke=INK, sw=2.6))
    return a


def ninja_weapon():
    """A four-pointed throwing star (it spins in flight)."""
    a = Art(56, 56)
    pts_ = []
    for k in range(8):
        r = 26 if k % 2 == 0 else 8
        pts_.append(arc_pt(28, 28, r, -90 + k * 45))
    a.add(poly(pts_, fill=IRON_E, sw=SW))
    for k in range(4):
        x, y = arc_pt(28, 28, 16, -90 + k * 90)
        a.add(path("M28,28 L%s,%s" % (n(x), n(y)), stroke=WHITE, sw=1.6, op=0.45))
    a.add(circle(28, 28, 5, fill=CRIMSON, stroke=INK, sw=2.2))
    return a


# ---- shots ------------------------------------------------------------------------

def arrow(w, h, shaft="#a1887f", fletch=CRIMSON, head=IRON_E, sw=SW):
    a = Art(w, h)
    cy = h / 2.0
    t = max(4, h * 0.22)
    fl = w * 0.22
    a.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(4), n(2), n(4 + fl), n(cy - t / 2), n(4 + fl), n(cy), n(10), n(cy)),
               fill=fletch, sw=sw * 0.8))
    a.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(4), n(h - 2), n(4 + fl), n(cy + t / 2), n(4 + fl), n(cy), n(10), n(cy)),
               fill=fletch, sw=sw * 0.8))
    a.add(rect(6, cy - t / 2, w * 0.78, t, rx=t / 2, fill=shaft, stroke=INK, sw=sw * 0.8))
    hx = w * 0.78
    a.add(path("M%s,%s L%s,%s L%s,%s Z" % (n(hx), n(cy - h * 0.32), n(w - 2), n(cy), n(hx), n(cy + h * 0.32)),
               fill=head, sw=sw * 0.8))
    return a


def bow_bullet1():
    return arrow(100, 20)


def cross_bullet1():
    a = Art(70, 18)
    a.add(path("M4,3 L16,7 L16,9 L8,9 Z M4,15 L16,11 L16,9 L8,9 Z", fill=CRIMSON, sw=2.2))
    a.add(rect(6, 6, 46, 6, rx=3, fill="#6d4c41", stroke=INK, sw=2.4))
    a.add(path("M48,2 L68,9 L48,16 Z", fill=IRON_E, sw=2.4))
    return a


def flower_bullet():
    """A thorny seed, pointed toward its flight."""
    a = Art(44, 28)
    for x, up in ((14, True), (24, True), (14, False), (24, False)):
        y0 = 8 if up else 20
        tip = (x - 5, 2) if up else (x - 5, 26)
        a.add(poly([(x - 4, y0 + (1 if up else -1)), tip, (x + 3, y0)], fill="#4f8f3a", sw=2))
    a.add(path("M4,14 C4,4 22,2 42,14 C22,26 4,24 4,14 Z", fill="#8bcf5a", sw=SW))
    a.add(path("M10,14 C18,12 28,12 36,14", stroke="#4f8f3a", sw=2))
    a.add(circle(13, 10, 2.5, fill=WHITE, stroke=None, op=0.6))
    return a


def mbbow_bullet1():
    return arrow(160, 28, shaft="#5d4037", fletch="#7b1fa2", head=IRON_ED)


def mage_bullet1():
    a = Art(48, 48)
    a.add(circle(24, 24, 22, fill="#ff8fb0", stroke=None, op=0.35))
    a.add(circle(24, 24, 15, fill=CRIMSON, stroke=INK, sw=SW))
    a.add(circle(24, 24, 8, fill="#ffb3c7", stroke=None))
    a.add(circle(20, 20, 3.5, fill=WHITE, stroke=None, op=0.8))
    return a


def boss_bullet1():
    """The boss's ice shot: a spinning shard of ice."""
    a = Art(60, 60)
    a.add(circle(30, 30, 27, fill=ICE_L, stroke=None, op=0.45))
    a.add(poly([(30, 6), (42, 22), (54, 30), (40, 38), (30, 54), (20, 38), (6, 30), (18, 22)], fill=ICE, sw=SW))
    a.add(poly([(30, 6), (42, 22), (30, 30), (18, 22)], fill=ICE_L, stroke=None, op=0.8))
    a.add(path("M30,10 L30,50 M10,30 L50,30", stroke=ICE_D, sw=1.6))
    return a


# ---- helmets (drawn in the 110 space around (55, 55), saved on 120 x 120) --------

def spear_helmet():
    a = Art(*G.HELMET)
    a.add(path("M24,30 C12,24 4,28 2,36 C10,32 16,34 20,40 Z", fill=CRIMSON, sw=2.6))
    a.add(G.dome(14, 54, 14, 96, IRON_E))
    a.add(shine("M24,44 C24,30 34,22 48,19 C38,26 32,34 30,46 Z", 0.3))
    a.add(rect(10, 46, 90, 11, rx=5, fill=IRON_ED, stroke=INK, sw=SW))
    a.add(G.rivets([(22, 51), (40, 51), (58, 51), (76, 51), (90, 51)], 2, STEEL_M))
    return a


def cross_helmet():
    a = Art(*G.HELMET)
    a.add(G.dome(12, 46, 20, 90, IRON_E))
    a.add(shine("M28,40 C28,28 36,20 48,17 C40,24 36,30 34,40 Z", 0.3))
    a.add(rect(20, 38, 70, 8, rx=3, fill=CRIMSON, stroke=INK, sw=2.6))
    a.add(path("M2,54 C20,42 90,42 108,54 C90,50 20,50 2,54 Z", fill=IRON_ED, sw=SW))
    return a


def bow_helmet():
    a = Art(*G.HELMET)
    a.add(group([path("M0,0 C10,-8 34,-10 46,-2 C34,6 10,6 0,0 Z", fill=CRIMSON, sw=2.6),
                 path("M3,0 L42,-2", stroke=CRIMSON_D, sw=1.6)], transform="translate(30,28) rotate(-150)"))
    a.add(path("M14,58 C12,28 32,12 56,12 C80,12 96,28 96,48 L70,48 C66,48 64,52 64,58 Z",
               fill=LEATHER, sw=SW))
    a.add(path("M16,50 L66,50", stroke=LEATHER_D, sw=2.6))
    a.add(shine("M22,44 C22,30 32,20 46,17 C36,24 30,32 28,44 Z", 0.25))
    a.add(path("M18,58 C14,66 16,74 20,80 L28,78 C26,70 26,64 28,58 Z", fill=LEATHER, sw=SW))
    return a


def sword_helmet():
    a = Art(*G.HELMET)
    a.add(path("M15,58 C15,34 30,8 55,4 C80,8 95,34 95,58 Z", fill=IRON_E, sw=SW))
    a.add(path("M55,6 L55,50", stroke=CRIMSON, sw=5))
    a.add(shine("M24,48 C24,32 34,16 48,10 C38,22 32,34 30,50 Z", 0.3))
    a.add(rect(12, 48, 86, 10, rx=5, fill=IRON_ED, stroke=INK, sw=SW))
    a.add(rect(86, 52, 8, 26, rx=4, fill=IRON_ED, stroke=INK, sw=SW))
    return a


def bomb_helmet():
    a = Art(*G.HELMET)
    a.add(path("M14,60 C12,28 32,12 56,12 C80,12 97,28 97,56 L97,60 Z", fill="#795548", sw=SW))
    a.add(path("M16,60 C14,70 16,80 22,86 L32,84 C28,76 28,68 30,60 Z", fill="#795548", sw=SW))
    a.add(shine("M22,46 C22,32 32,22 46,18 C36,26 30,34 28,48 Z", 0.25))
    a.add(path("M14,40 C40,34 74,34 98,40", stroke=INK, sw=9), path("M14,40 C40,34 74,34 98,40", stroke=CRIMSON_D, sw=5))
    a.add(circle(70, 36, 11, fill="#9be7ff", stroke=INK, sw=SW), circle(92, 38, 10, fill="#9be7ff", stroke=INK, sw=SW))
    a.add(circle(67, 33, 3, fill=WHITE, stroke=None, op=0.8), circle(89, 35, 3, fill=WHITE, stroke=None, op=0.8))
    return a


def lance_helmet():
    a = Art(*G.HELMET)
    a.add(path("M12,18 C12,10 20,8 30,8 L80,8 C90,8 98,10 98,18 L98,86 C98,92 92,96 84,96 L26,96 "
               "C18,96 12,92 12,86 Z", fill=IRON_E, sw=SW))
    a.add(shine("M20,22 C20,16 24,14 32,14 L40,14 L28,60 L20,60 Z", 0.25))
    a.add(rect(58, 44, 42, 7, rx=3, fill=INK, stroke=None))
    a.add(path("M78,60 L78,90 M66,74 L90,74", stroke=CRIMSON, sw=5))
    for x in (64, 72, 80, 88):
        a.add(circle(x, 62, 1.8, fill=INK, stroke=None))
    return a


def minion_helmet():
    """A cooking pot worn as a helmet, handle and all."""
    a = Art(*G.HELMET)
    a.add(path("M84,30 L106,18", stroke=INK, sw=9), path("M84,30 L106,18", stroke="#5d4037", sw=5))
    a.add(path("M18,52 L22,20 C34,16 76,16 88,20 L92,52 Z", fill=IRON_E, sw=SW))
    a.add(ellipse(55, 20, 33, 5, fill=IRON_ED, stroke=INK, sw=SW))
    a.add(shine("M26,46 L29,26 L36,25 L34,46 Z", 0.3))
    a.add(rect(14, 48, 82, 8, rx=4, fill=IRON_ED, stroke=INK, sw=SW))
    a.add(path("M40,36 C44,40 50,40 54,36", stroke=INK, sw=1.6, op=0.6))
    return a


def skeleton_helmet():
    """A rusty horned helm, one horn snapped off."""
    a = Art(*G.HELMET)
    rust, rust_d = "#9a6a4a", "#6e4a34"
    a.add(G.horn(24, 38, 6, 4, fill=IVORY_D))
    a.add(path("M82,34 C88,30 92,26 94,22 L98,28 L94,30 L96,34 C92,38 88,40 86,42 Z", fill=IVORY_D, sw=2.6))
    a.add(G.dome(14, 56, 14, 96, rust))
    a.add(path("M40,20 L46,30 L42,38 M70,24 L66,34", stroke=rust_d, sw=2))
    a.add(circle(34, 36, 3, fill=rust_d, stroke=None), circle(76, 40, 2.5, fill=rust_d, stroke=None))
    a.add(path("M12,48 L40,48 L44,54 L50,48 L98,48 L98,57 L12,57 Z", fill=rust_d, sw=SW))
    return a


def flower_helmet():
    """A crown of petals around the flower's head."""
    a = Art(*G.HELMET)
    for k in range(9):
        ang = 180 + k * 22.5
        x, y = arc_pt(55, 55, 36, ang)
        a.add(group([path("M0,-8 C10,-10 17,-5 19,0 C17,5 10,10 0,8 Z", fill="#ff7aa2", sw=2.6),
                     path("M3,0 L14,0", stroke="#e04a7a", sw=1.6)],
                    transform="translate(%s,%s) rotate(%s)" % (n(x), n(y), n(ang))))
    a.add(path("M17,50 C20,30 36,16 55,16 C74,16 90,30 93,50 C76,42 34,42 17,50 Z", fill="#6cc04a", sw=SW))
    return a


def mage_helmet():
    """A tall pointed hat with a drooping tip."""
    a = Art(*G.HELMET)
    a.add(path("M24,48 C30,34 34,20 44,10 C54,2 70,0 84,6 C74,8 66,12 64,20 C70,30 78,40 84,48 Z",
               fill=CRIMSON, sw=SW))
    a.add(poly(star_points(52, 32, 6, 2.6), fill=GOLD, sw=1.4), poly(star_points(66, 20, 4, 1.8), fill=GOLD, sw=1.2))
    a.add(path("M2,54 C20,42 90,42 108,54 C90,52 20,52 2,54 Z", fill=CRIMSON_D, sw=SW))
    a.add(path("M26,46 C44,42 66,42 84,46", stroke=GOLD, sw=3.5))
    return a


def ninja_helmet():
    """A dark hood with an eye slit and a crimson headband whose tails fly behind."""
    a = Art(*G.HELMET)
    a.add(path("M22,40 C12,40 4,46 0,56 C8,50 14,50 20,52 C12,58 10,66 10,72 C16,62 24,56 28,52 Z",
               fill=CRIMSON, sw=2.6))
    a.add(path("M14,60 C12,30 32,12 56,12 C80,12 98,30 98,56 C98,76 90,92 74,98 C62,102 46,102 36,98 C22,90 16,76 14,60 Z",
               fill="#2c2f3a", sw=SW))
    a.add(shine("M22,48 C22,32 32,20 46,17 C36,26 30,34 28,50 Z", 0.15))
    a.add(path("M14,40 C40,34 74,34 98,40", stroke=INK, sw=10), path("M14,40 C40,34 74,34 98,40", stroke=CRIMSON, sw=6))
    a.add(rect(62, 50, 37, 11, rx=5.5, fill="#f3e0c7", stroke=INK, sw=2.6))
    a.add(circle(76, 55.5, 2.6, fill=INK, stroke=None), circle(90, 55.5, 2.6, fill=INK, stroke=None))
    return a


# ---- shields (100 x 120) ---------------------------------------------------------

def spear_shield():
    a = Art(*G.SHIELD)
    a.add(G.round_shield(IRON_E, CRIMSON))
    a.add(path("M50,23 L50,97 M13,60 L87,60", stroke=CRIMSON_D, sw=6))
    a.add(circle(50, 60, 12, fill=IRON_E, stroke=INK, sw=SW))
    a.add(shine("M22,48 C26,34 36,26 48,24 C40,32 34,40 30,52 Z", 0.25))
    return a


def sword_shield():
    a = Art(*G.SHIELD)
    a.add(path(G.heater_path(), fill=IRON_E, sw=SW))
    a.add(path(G.heater_path(15, 85, 17, 54, 105), fill=CRIMSON, sw=2.4))
    a.add(path("M18,70 L50,44 L82,70", stroke=INK, sw=16), path("M18,70 L50,44 L82,70", stroke="#2c2f3a", sw=10))
    a.add(shine("M20,22 L44,22 L44,36 L20,36 Z", 0.25))
    return a


def lance_shield():
    """A tall kite shield."""
    a = Art(*G.SHIELD)
    outer = "M50,4 C70,4 90,10 90,30 C90,62 72,92 50,116 C28,92 10,62 10,30 C10,10 30,4 50,4 Z"
    inner = "M50,11 C66,11 83,16 83,31 C83,59 67,86 50,106 C33,86 17,59 17,31 C17,16 34,11 50,11 Z"
    a.add(path(outer, fill=IRON_E, sw=SW), path(inner, fill=CRIMSON, sw=2.4))
    a.add(path("M50,12 L50,104", stroke=INK, sw=12), path("M50,12 L50,104", stroke=IVORY, sw=7))
    a.add(shine("M22,28 C24,18 34,14 44,14 C36,18 30,22 28,32 Z", 0.3))
    return a


def minion_shield():
    """A barrel lid with a rope handle."""
    a = Art(*G.SHIELD)
    a.add(G.round_shield(IRON_ED, "#a1887f", R=40, rim_w=6))
    for x in (32, 50, 68):
        h = (34 ** 2 - (x - 50) ** 2) ** 0.5
        a.add(path("M%s,%s L%s,%s" % (n(x), n(60 - h + 1), n(x), n(60 + h - 1)), stroke="#6d4c41", sw=2.2))
    a.add(path("M30,52 L70,52 M30,68 L70,68", stroke="#6d4c41", sw=5))
    a.add(path("M38,60 C44,54 56,54 62,60", stroke="#d8c69a", sw=3))
    return a


def skeleton_shield():
    """A rotten round shield with a bite out of it and a crack."""
    a = Art(*G.SHIELD)
    d = ("M50,16 C74,16 94,36 94,60 C94,84 74,104 50,104 C32,104 16,92 10,76 L22,72 L14,62 L24,54 "
         "L10,46 C16,28 32,16 50,16 Z")
    a.add(path(d, fill="#7d6552", sw=SW))
    a.add(path("M50,22 C70,22 88,40 88,60 C88,80 70,98 50,98", stroke="#5e4a3a", sw=4))
    a.add(path("M60,28 L54,46 L62,58 L56,76", stroke=INK, sw=2.4))
    a.add(circle(58, 62, 9, fill="#6b5a4a", stroke=INK, sw=2.6))
    a.add(G.rivets([(74, 34), (82, 72), (50, 90)], 2.2, "#8a7a6a"))
    return a


def flower_shield():
    """A broad leaf held up as a shield."""
    a = Art(*G.SHIELD)
    a.add(path("M50,4 C80,20 94,48 86,80 C80,100 64,112 50,116 C36,112 20,100 14,80 C6,48 20,20 50,4 Z",
               fill="#6cc04a", sw=SW))
    a.add(path("M50,12 L50,112", stroke="#3f7f2a", sw=3))
    for y in (30, 50, 70, 90):
        a.add(path("M50,%s C60,%s 70,%s 78,%s M50,%s C40,%s 30,%s 22,%s" % (
            n(y + 6), n(y), n(y - 2), n(y - 6), n(y + 6), n(y), n(y - 2), n(y - 6)), stroke="#3f7f2a", sw=2))
    a.add(shine("M30,34 C34,22 42,14 48,12 C42,22 38,30 36,40 Z", 0.3))
    return a


def mage_shield():
    """A floating arcane disc."""
    a = Art(*G.SHIELD)
    a.add(circle(50, 60, 46, fill="#ff8fb0", stroke=None, op=0.3))
    a.add(circle(50, 60, 40, fill="#5b1f3a", stroke=INK, sw=SW))
    a.add(circle(50, 60, 32, fill=None, stroke="#ff8fb0", sw=2.4))
    a.add(poly(star_points(50, 60, 28, 11, 5), fill=None, stroke="#ffb3c7", sw=2.6))
    a.add(circle(50, 60, 7, fill=CRIMSON, stroke=INK, sw=2.2))
    return a


def ninja_shield():
    """A small lacquered round shield with a star crest."""
    a = Art(*G.SHIELD)
    a.add(G.round_shield(CRIMSON_D, "#2c2f3a", R=40))
    pts_ = [arc_pt(50, 60, 18 if k % 2 == 0 else 6, -90 + k * 45) for k in range(8)]
    a.add(poly(pts_, fill=CRIMSON, sw=2.4))
    a.add(shine("M24,50 C28,38 36,30 46,28 C38,34 34,42 30,54 Z", 0.2))
    return a


# ---- soldier armour per level (armor/<level>) --------------------------------------

def soldier_armor(level):
    a = Art(*G.ARMOR)
    o = G.plate_outline()
    if level == 2:      # leather jerkin (levels 0 and 1 are each kind's dyed tunic, parts_bodies)
        a.add(path(o.d(), fill=LEATHER, sw=SW))
        for y in (50, 72, 94):
            a.add(G.band_line(o, y, stroke=LEATHER_D, sw=2.2))
        a.add(G.band_line(o, 108, stroke=CRIMSON, sw=6))
    elif level == 3:    # studded leather
        a.add(path(o.d(), fill=LEATHER, sw=SW))
        for y in range(34, 104, 14):
            sp = o.span(y)
            for x in range(int(sp[0]) + 10, int(sp[1]) - 6, 12):
                a.add(circle(x, y, 2.6, fill=STEEL_M, stroke=INK, sw=1.4))
        a.add(G.band_line(o, 108, stroke=CRIMSON, sw=6))
    elif level == 4:    # mail shirt
        a.add(path(o.d(), fill=IRON_E, sw=SW))
        for y in range(24, 120, 8):
            sp = o.span(y)
            if not sp:
                continue
            off = 4 if (y // 8) % 2 else 0
            for x in range(int(sp[0]) + 6 + off, int(sp[1]) - 4, 8):
                a.add(circle(x, y, 3, fill=None, stroke=IRON_ED, sw=1.6))
        a.add(path(o.d(), fill=None, sw=SW))
        a.add(G.band_line(o, 108, stroke=CRIMSON, sw=6))
    else:               # plate (5), plate with gold trim and pauldron (6)
        a.add(path(o.d(), fill=IRON_E, sw=SW))
        a.add(path("M62,26 C72,50 72,80 64,116", stroke=IRON_ED, sw=2.4))
        a.add(shine("M56,26 C66,40 68,60 64,78 C60,60 58,44 52,30 Z", 0.3))
        a.add(G.band_line(o, 100, stroke=CRIMSON, sw=5), G.band_line(o, 112, stroke=CRIMSON, sw=5))
        if level >= 6:
            a.add(path("M4,40 C4,18 20,10 36,10 C54,10 64,20 64,32 C64,42 56,48 46,48 L14,50 C8,50 4,46 4,40 Z",
                       fill=IRON_ED, sw=SW))
            a.add(path("M8,38 C10,24 22,16 36,16 C50,16 58,24 60,32", stroke=GOLD, sw=4))
            a.add(circle(54, 66, 6, fill=GOLD, stroke=INK, sw=2.2))
    return a


# ---- minibosses (helmets for a head of radius 56 px, 160 x 160) -------------------

MB_SCALE = 1.4
MB_HELMET = 160


def big_helmet(a):
    pad = (MB_HELMET - G.HELMET[0] * MB_SCALE) / 2
    return Art(MB_HELMET, MB_HELMET,
               [group(a.body, "translate(%s,%s) scale(%s)" % (n(pad), n(pad), n(MB_SCALE)))], a.defs)


def mb1_helmet():
    """The giant spearman's war helm: iron, two great horns and a crimson crest."""
    a = Art(*G.HELMET)
    a.add(G.horn(22, 40, 2, 2), G.horn(88, 40, 108, 2, flip=True))
    a.add(G.dome(12, 58, 12, 98, IRON_E))
    a.add(path("M30,22 C40,12 70,12 80,22", stroke=INK, sw=12), path("M30,22 C40,12 70,12 80,22", stroke=CRIMSON, sw=7))
    a.add(shine("M22,46 C22,32 30,24 42,20 C34,28 30,36 28,48 Z", 0.3))
    a.add(rect(8, 48, 94, 12, rx=5, fill=GOLD_D, stroke=INK, sw=SW))
    a.add(path("M88,52 L98,52 L96,84 L88,80 Z", fill=IRON_E, sw=SW))
    a.add(G.rivets([(20, 54), (38, 54), (56, 54), (74, 54)], 2.2, GOLD))
    return big_helmet(a)


def mb1_weapon():
    """A huge war spear (thrown)."""
    a = Art(320, 56)
    body = W.spear_frame(CRIMSON, W.leaf_tip(fill=IRON_E, ridge=IRON_ED, half=12), shaft_fill="#5d4037",
                         shaft_dark="#3e2723", grip_fill=CRIMSON_D, butt=W.band(4, 14, GOLD_D, t=15),
                         socket=W.band(152, 14, GOLD_D))
    a.add(group(body.body, "translate(2,0) scale(1.325,1.4)"))
    return a


def mb2_helmet():
    """The giant archer's hood with a bone mask."""
    a = Art(*G.HELMET)
    a.add(path("M38,56 a28,32 0 1,0 56,0 a28,32 0 1,0 -56,0 "
               "M22,96 C8,84 4,56 12,36 C18,20 30,10 44,6 C36,2 26,2 18,4 C32,-2 52,-2 66,4 "
               "C86,12 100,30 100,52 C100,72 96,86 88,98 C70,104 40,104 22,96 Z",
               fill=CRIMSON_D, sw=SW, extra='fill-rule="evenodd"'))
    a.add(path("M64,40 C76,34 92,36 98,46 L98,62 C90,66 78,66 66,60 Z", fill=IVORY, sw=SW))
    a.add(path("M74,46 L82,46 M88,48 L94,48", stroke=INK, sw=3.5))
    a.add(path("M24,92 C40,98 70,98 88,92", stroke=GOLD_D, sw=5))
    return big_helmet(a)


def mb2_weapon():
    """A great bow, held upright."""
    a = Art(84, 196)
    a.add(group(bow_weapon().body, "translate(0,0) scale(1.4)"))
    return a


def mb2_shield():
    """A tall tower shield that bobs beside the archer."""
    a = Art(130, 170)
    outer = "M10,22 C10,8 120,8 120,22 L120,150 C120,160 100,164 65,164 C30,164 10,160 10,150 Z"
    inner = "M19,26 C19,17 111,17 111,26 L111,146 C111,154 94,156 65,156 C36,156 19,154 19,146 Z"
    a.add(path(outer, fill=IRON_E, sw=SW), path(inner, fill=CRIMSON, sw=2.6))
    a.add(path("M65,20 L65,156", stroke=INK, sw=12), path("M65,20 L65,156", stroke=GOLD_D, sw=7))
    a.add(path("M19,70 L111,70", stroke=INK, sw=12), path("M19,70 L111,70", stroke=GOLD_D, sw=7))
    a.add(circle(65, 70, 14, fill=GOLD, stroke=INK, sw=SW))
    a.add(G.rivets([(26, 30), (104, 30), (26, 146), (104, 146)], 3, STEEL_M))
    return a


def mb3_helmet():
    """The giant brute's crowned helm."""
    a = Art(*G.HELMET)
    a.add(poly([(20, 30), (28, 6), (38, 24), (55, 0), (72, 24), (82, 6), (90, 30)], fill=GOLD, sw=SW))
    a.add(G.dome(18, 60, 12, 98, IRON_ED))
    a.add(shine("M22,50 C22,36 30,28 42,24 C34,32 30,40 28,52 Z", 0.25))
    a.add(rect(8, 50, 94, 12, rx=5, fill=GOLD_D, stroke=INK, sw=SW))
    a.add(circle(55, 56, 5, fill=CRIMSON, stroke=INK, sw=2))
    a.add(path("M70,62 L98,62 L98,80 C90,84 78,84 70,80 Z", fill=IRON_ED, sw=SW))
    a.add(path("M74,70 L94,70", stroke=INK, sw=3))
    return big_helmet(a)


def mb3_weapon():
    """A war hammer hurled head first (it flies along its length)."""
    a = Art(240, 72)
    a.add(W.shaft(x0=12, x1=196, y=36, t=12, fill="#5d4037", dark="#3e2723"))
    a.add(W.grip(cx=120, y=36, w=36, t=15, fill=CRIMSON_D))
    a.add(rect(186, 6, 40, 60, rx=8, fill=IRON_E, stroke=INK, sw=SW))
    a.add(rect(226, 14, 10, 44, rx=4, fill=IRON_ED, stroke=INK, sw=SW))
    a.add(shine("M192,12 L218,12 L218,22 L192,22 Z", 0.3))
    a.add(rect(180, 28, 10, 16, rx=3, fill=GOLD_D, stroke=INK, sw=2.6))
    a.add(W.band(6, 14, GOLD_D, y=36, t=17))
    return a


def mb3_shield():
    """A great round shield bristling with spikes."""
    a = Art(150, 150)
    for k in range(8):
        x, y = arc_pt(75, 75, 60, k * 45 + 22.5)
        x2, y2 = arc_pt(75, 75, 73, k * 45 + 22.5)
        xa, ya = arc_pt(75, 75, 58, k * 45 + 14)
        xb, yb = arc_pt(75, 75, 58, k * 45 + 31)
        a.add(poly([(xa, ya), (x2, y2), (xb, yb)], fill=STEEL_M, sw=2.6))
    a.add(circle(75, 75, 60, fill=IRON_ED, stroke=INK, sw=SW), circle(75, 75, 50, fill=CRIMSON, stroke=INK, sw=2.6))
    a.add(circle(75, 75, 20, fill=IRON_E, stroke=INK, sw=SW))
    a.add(poly([(75, 60), (81, 75), (75, 90), (69, 75)], fill=STEEL, sw=2.2))
    a.add(shine("M36,62 C40,46 52,36 66,32 C54,42 46,52 42,66 Z", 0.25))
    return a


def mb_platform():
    """The minibosses' floating stone: a slab of dark rock with a glowing rune band, crystals
    hanging under it that keep it aloft. Its top edge (y = 20) is where the feet stand."""
    a = Art(280, 110)
    a.defs.append(lin_grad("mp", [(0, "#8d8f9a"), (1, "#4f5260")], 0, 0, 0, 1))
    a.add(ellipse(140, 96, 92, 10, fill=ICE_D, stroke=None, op=0.35))
    for x, h in ((82, 34), (118, 52), (150, 60), (186, 44), (214, 26)):
        a.add(poly([(x - 11, 44), (x + 11, 44), (x, 44 + h)], fill=ICE, sw=2.6))
        a.add(poly([(x - 5, 46), (x + 2, 46), (x - 1, 40 + h * 0.7)], fill=ICE_L, stroke=None, op=0.8))
    slab = [(10, 24), (30, 14), (250, 14), (270, 24), (258, 44), (206, 56), (74, 56), (22, 44)]
    a.add(poly(slab, fill="url(#mp)", sw=SW))
    a.add(path("M14,24 L266,24", stroke=INK, sw=2.4, op=0.6))
    a.add(rect(40, 32, 200, 9, rx=4, fill=ICE_D, stroke=INK, sw=2.2))
    for x in range(58, 232, 26):
        a.add(poly([(x, 33), (x + 5, 36.5), (x, 40), (x - 5, 36.5)], fill=ICE_L, stroke=None))
    a.add(shine("M34,18 L120,18 L112,22 L30,22 Z", 0.35))
    return a


# ---- the boss ------------------------------------------------------------------------

def boss_shield():
    """The boss's ice barrier: a tall faceted crystal wall (its weak points sit on it)."""
    a = Art(240, 360)
    a.defs.append(lin_grad("bs", [(0, "#e6f8ff"), (0.5, "#a8e6ff"), (1, "#5cc1ec")], 0, 0, 1, 1))
    outer = [(120, 6), (200, 40), (232, 130), (220, 250), (170, 334), (120, 354), (70, 334), (20, 250), (8, 130), (40, 40)]
    a.add(poly(outer, fill="#a8e6ff", stroke=None, op=0.35))
    inner = [(120, 22), (186, 52), (214, 134), (204, 244), (160, 318), (120, 336), (80, 318), (36, 244), (26, 134), (54, 52)]
    a.add(poly(inner, fill="url(#bs)", stroke=INK, sw=SW, op=0.85))
    for p in inner:
        a.add(path("M120,180 L%s,%s" % (n(p[0]), n(p[1])), stroke=WHITE, sw=2, op=0.5))
    a.add(poly([(120, 40), (170, 64), (120, 150), (70, 64)], fill=WHITE, stroke=None, op=0.35))
    a.add(poly(outer, fill=None, stroke=ICE_D, sw=2.4, op=0.8))
    return a


def boss_weakpoint():
    """A glowing weak point (target on)."""
    a = Art(64, 64)
    a.add(circle(32, 32, 30, fill="#ffe58a", stroke=None, op=0.5))
    a.add(circle(32, 32, 22, fill=RED, stroke=INK, sw=SW))
    a.add(circle(32, 32, 14, fill=WHITE, stroke=INK, sw=2.4))
    a.add(circle(32, 32, 7, fill=RED, stroke=INK, sw=2))
    return a


def boss_weakpoint_broken():
    a = Art(64, 64)
    a.add(circle(32, 32, 22, fill="#6b7780", stroke=INK, sw=SW))
    a.add(circle(32, 32, 14, fill="#9aa3ad", stroke=INK, sw=2.4))
    a.add(path("M22,12 L30,26 L24,34 L34,44 L30,54 M44,18 L38,30 L46,38", stroke=INK, sw=2.6))
    return a


def boss_helmet():
    """The boss's ice crown."""
    a = Art(*G.HELMET)
    a.add(poly([(14, 50), (18, 18), (32, 34), (42, 4), (55, 28), (68, 4), (78, 34), (92, 18), (96, 50)],
               fill=ICE, sw=SW))
    a.add(poly([(42, 10), (50, 28), (42, 40), (34, 32)], fill=ICE_L, stroke=None, op=0.8))
    a.add(rect(10, 44, 90, 14, rx=6, fill="#5cc1ec", stroke=INK, sw=SW))
    a.add(poly([(55, 40), (62, 51), (55, 62), (48, 51)], fill=BLUE, sw=2.4))
    return big_helmet(a)


def boss_weapon():
    """An ice staff topped with a crystal."""
    a = Art(220, 56)
    a.add(path("M20,28 L176,28", stroke=INK, sw=11), path("M20,28 L176,28", stroke="#4a6fa5", sw=6.5))
    a.add(W.grip(cx=110, y=28, w=30, t=15, fill="#2a4b7c"))
    a.add(circle(196, 28, 22, fill=ICE_L, stroke=None, op=0.5))
    a.add(poly([(172, 28), (190, 10), (216, 28), (190, 46)], fill=ICE, sw=SW))
    a.add(poly([(176, 28), (190, 14), (206, 26)], fill=ICE_L, stroke=None, op=0.8))
    a.add(W.band(12, 12, "#5cc1ec", y=28, t=15))
    return a


def helmet(fn):
    return G.helmet_canvas(fn())


SOLDIER_KINDS = ["spear", "cross", "bow", "sword", "bomb", "lance", "minion", "skeleton", "flower", "mage", "ninja"]
NO_SHIELD = {"cross", "bow", "bomb"}   # their skins never take a shield part


def soldier_parts():
    """name -> (art, kind of part) for everything the soldiers, minibosses and boss wear or throw."""
    out = {}
    weapons = {"spear": spear_weapon, "cross": cross_weapon, "bow": bow_weapon, "sword": sword_weapon,
               "bomb": bomb_weapon, "lance": lance_weapon, "minion": minion_weapon, "skeleton": skeleton_weapon,
               "flower": flower_weapon, "mage": mage_weapon, "ninja": ninja_weapon}
    helmets = {"spear": spear_helmet, "cross": cross_helmet, "bow": bow_helmet, "sword": sword_helmet,
               "bomb": bomb_helmet, "lance": lance_helmet, "minion": minion_helmet, "skeleton": skeleton_helmet,
               "flower": flower_helmet, "mage": mage_helmet, "ninja": ninja_helmet}
    shields = {"spear": spear_shield, "sword": sword_shield, "lance": lance_shield, "minion": minion_shield,
               "skeleton": skeleton_shield, "flower": flower_shield, "mage": mage_shield, "ninja": ninja_shield}
    for k in SOLDIER_KINDS:
        out[k + "_weapon"] = (weapons[k](), "weapon")
        out[k + "_helmet"] = (helmet(helmets[k]), "helmet")
        if k not in NO_SHIELD:
            out[k + "_shield"] = (shields[k](), "shield")
    for lvl in range(2, 7):
        out["soldier_armor_%d" % lvl] = (soldier_armor(lvl), "armor")
    shots = {"bow_bullet1": bow_bullet1, "cross_bullet1": cross_bullet1, "flower_bullet": flower_bullet,
             "mbbow_bullet1": mbbow_bullet1, "mage_bullet1": mage_bullet1, "boss_bullet1": boss_bullet1}
    for name, fn in shots.items():
        out[name] = (fn(), "shot")
    for name, fn, kind in (("mb1_helmet", mb1_helmet, "bighelmet"), ("mb1_weapon", mb1_weapon, "weapon"),
                           ("mb2_helmet", mb2_helmet, "bighelmet"), ("mb2_weapon", mb2_weapon, "weapon"),
                           ("mb2_shield", mb2_shield, "shield"), ("mb3_helmet", mb3_helmet, "bighelmet"),
                           ("mb3_weapon", mb3_weapon, "weapon"), ("mb3_shield", mb3_shield, "shield"),
                           ("mb_platform", mb_platform, "shot"),
                           ("boss_helmet", boss_helmet, "bighelmet"), ("boss_weapon", boss_weapon, "weapon"),
                           ("boss_shield", boss_shield, "shield"), ("boss_weakpoint", boss_weakpoint, "shot"),
                           ("boss_weakpoint_broken", boss_weakpoint_broken, "shot")):
        out[name] = (fn(), kind)
    return out
