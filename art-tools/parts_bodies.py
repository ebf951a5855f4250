"""What the soldiers are besides their parts: faces and heads (drawn like helmets, on a
120 x 120 canvas around a head of radius 40 at the centre, facing right), the dyed tunic
of the lowest levels, and the pieces on their backs and at their waists. Each sprite's
docstring says which point of it the skeleton generator pins where; keep the two in step
(platform/anim/tools/SoldierSkeletons.cpp)."""

from svgkit import *
import parts_gear as G

SW = 3
HC = 60          # head centre on the head canvas
HR = 40


def shine(d, op=0.35):
    return path(d, fill=WHITE, stroke=None, op=op)


# ---- the undyed tunic (armor/0 and armor/1, tinted per kind) -------------------------

def soldier_tunic(level):
    """White and greys only: the skeleton multiplies it by the kind's colour."""
    a = Art(*G.ARMOR)
    o = G.plate_outline()
    a.add(path(o.d(), fill=WHITE, sw=SW))
    a.add(path("M22,20 C20,50 20,90 24,124 L34,124 C30,90 30,50 32,18 Z", fill="#d9d9d9", stroke=None))
    a.add(path("M26,34 L42,56 M58,40 L50,62", stroke="#b0b0b0", sw=2.4))
    a.add(G.band_line(o, 104, stroke=INK, sw=8), G.band_line(o, 104, stroke="#8a8a8a", sw=4.5))
    if level >= 1:      # a shoulder strap
        a.add(path("M30,14 L66,100", stroke=INK, sw=7), path("M30,14 L66,100", stroke="#9a9a9a", sw=3.5))
    return a


# ---- faces (slot "face", over the head) ----------------------------------------------

def spear_face():
    """A crimson headband knotted at the back, its tails flying."""
    a = Art(120, 120)
    a.add(path("M22,46 C10,48 4,56 2,66 C8,60 14,58 20,58 C14,66 14,74 16,80 C20,70 26,62 30,56 Z",
               fill=CRIMSON, sw=2.6))
    band = "M22,50 C36,30 84,28 99,46"
    a.add(path(band, stroke=INK, sw=13), path(band, stroke=CRIMSON, sw=8))
    a.add(circle(24, 52, 7, fill=CRIMSON_D, stroke=INK, sw=2.4))
    return a


def cross_face():
    """A bushy brown beard and moustache."""
    a = Art(120, 120)
    beard = ("M66,80 C70,86 78,88 86,88 C92,88 96,84 99,78 C102,90 98,102 90,108 C82,112 72,110 68,102 "
             "C64,96 64,88 66,80 Z")
    a.add(path(beard, fill="#8d5a3b", sw=SW))
    a.add(path("M72,96 C76,100 82,102 88,100", stroke="#5d3b26", sw=2))
    a.add(path("M80,76 C86,72 94,72 100,76 C96,80 88,82 80,78 Z", fill="#6b4228", sw=2.4))
    a.add(path("M72,50 C78,46 86,46 92,50", stroke="#5d3b26", sw=4.5))
    return a


def bow_hood():
    """A green hood over the crown and the back of the head, its point hanging behind."""
    a = Art(120, 120)
    hood = ("M99,46 C94,28 78,16 60,16 C42,16 28,24 22,36 C14,40 6,50 4,64 C12,58 18,56 22,58 "
            "C20,74 22,88 30,100 C40,106 52,106 62,102 C58,92 56,80 60,70 C66,58 80,50 99,46 Z")
    a.add(path(hood, fill="#4f7d37", sw=SW))
    a.add(shine("M30,40 C36,28 46,22 58,20 C48,26 40,34 36,44 Z", 0.25))
    a.add(path("M62,100 C58,90 58,78 62,70 C68,60 80,52 96,48", stroke="#3a5f27", sw=2.4))
    return a


def sword_face():
    """Ginger hair cropped short and a ginger beard: the footman's own head."""
    a = Art(120, 120)
    a.add(path("M28,78 C18,62 20,38 36,26 C50,16 76,16 90,28 C94,32 96,38 96,42 C84,36 66,36 54,42 "
               "C46,46 42,56 42,68 C40,74 34,78 28,78 Z", fill="#c8682c", sw=SW))
    a.add(path("M46,30 C56,24 70,24 80,28", stroke="#e08a4a", sw=3))
    a.add(path("M56,78 C62,88 72,92 82,90 C90,88 96,82 99,74 C102,86 96,98 86,102 C74,106 60,100 56,78 Z",
               fill="#c8682c", sw=SW))
    return a


def bomb_face():
    """Goggles pushed up on the forehead and a big grey moustache."""
    a = Art(120, 120)
    band = "M20,50 C34,32 78,28 98,40"
    a.add(path(band, stroke=INK, sw=10), path(band, stroke="#5d4037", sw=6))
    for cx, cy in ((74, 34), (94, 40)):
        a.add(circle(cx, cy, 10, fill="#9be7ff", stroke=INK, sw=SW))
        a.add(circle(cx - 3, cy - 3, 3, fill=WHITE, stroke=None, op=0.8))
    a.add(path("M72,78 C78,70 90,70 96,74 C104,72 110,78 110,84 C102,82 98,84 94,84 C86,86 76,86 72,78 Z",
               fill="#cfd8dc", sw=2.6))
    a.add(circle(44, 74, 5, fill="#1f2328", stroke=None, op=0.5), circle(52, 86, 3.5, fill="#1f2328", stroke=None, op=0.5))
    return a


def lance_coif():
    """A mail coif over the head and chin; the face looks out of its opening."""
    a = Art(120, 120)
    a.add(path("M60,14 a46,46 0 1,0 0.1,0 Z M82,66 m-16,0 a16,21 0 1,0 32,0 a16,21 0 1,0 -32,0 Z",
               fill="#a9b6bf", sw=SW, extra='fill-rule="evenodd"'))
    for y in range(26, 104, 9):
        for x in range(22, 100, 9):
            dx, dy = x - 60, y - 60
            ex, ey = (x - 82) / 17.0, (y - 66) / 22.0
            if dx * dx + dy * dy < 40 * 40 and ex * ex + ey * ey > 1.3:
                a.add(circle(x + (4 if (y // 9) % 2 else 0), y, 2.2, fill=None, stroke="#6f828d", sw=1.4))
    a.add(shine("M28,44 C32,30 44,20 58,18 C46,26 38,36 34,48 Z", 0.25))
    return a


def minion_face():
    """Goblin ears, a scowl, a long nose and a grin full of teeth."""
    a = Art(120, 120)
    ear = "M40,40 C30,30 14,18 2,12 C10,28 18,44 30,54 Z"
    a.add(path(ear, fill="#5f8f3e", sw=SW), path("M34,42 C26,34 18,26 10,20 C16,30 22,40 30,48 Z",
                                                 fill="#e59a9a", stroke=None))
    a.add(path("M60,24 C62,12 70,4 82,0 C78,10 76,18 74,26 Z", fill="#5f8f3e", sw=SW))
    a.add(circle(82, 52, 9, fill="#ffe58a", stroke=INK, sw=2.6), circle(85, 53, 3.5, fill=INK, stroke=None))
    a.add(path("M70,38 L96,46", stroke=INK, sw=4.5))
    a.add(path("M94,58 C104,60 114,64 118,70 C110,72 100,70 94,68 Z", fill="#5f8f3e", sw=2.6))
    a.add(path("M66,80 C76,90 92,90 102,78 C98,92 86,100 74,96 C68,94 64,88 66,80 Z", fill="#3b1f1f", sw=2.6))
    a.add(path("M72,84 L76,90 L80,86 L84,92 L88,86 L92,90 L96,82", fill=WHITE, stroke=INK, sw=1.6))
    return a


def mage_beard():
    """A long white beard, bushy brows and white hair at the back."""
    a = Art(120, 120)
    a.add(path("M30,44 C22,56 20,74 26,92 C30,86 34,80 38,78 C40,66 40,54 30,44 Z", fill="#eceff1", sw=2.6))
    beard = ("M56,70 C62,78 74,82 86,80 C92,78 96,74 99,68 C104,82 102,100 92,112 C86,118 80,120 74,118 "
             "C76,112 72,106 68,110 C62,112 56,104 56,96 C52,88 52,78 56,70 Z")
    a.add(path(beard, fill="#eceff1", sw=SW))
    a.add(path("M64,92 C70,100 78,104 86,102 M72,86 C78,92 86,94 94,90", stroke="#b0bec5", sw=2))
    a.add(path("M78,76 C84,70 94,70 102,74 C98,80 90,82 80,80 Z", fill=WHITE, sw=2.4))
    a.add(path("M70,50 C76,44 88,44 96,50 C88,50 80,52 72,56 Z", fill="#eceff1", sw=2.2))
    return a


def ninja_mask():
    """The wrap leaves only the eyes bare; a hard frown above them."""
    a = Art(120, 120)
    a.add(path("M60,58 C70,52 90,50 101,54 L101,68 C90,72 72,72 60,68 Z", fill="#f0d2b0", sw=2.6))
    a.add(circle(76, 61, 3.5, fill=INK, stroke=None), circle(92, 60, 3.2, fill=INK, stroke=None))
    a.add(path("M68,54 L82,58 M88,57 L100,53", stroke=INK, sw=3))
    a.add(path("M58,82 C72,86 88,84 98,78", stroke="#3a3648", sw=2.4))
    return a


# ---- heads drawn whole (slot "head") -------------------------------------------------

def skeleton_skull():
    """A skull: the cranium, a deep eye socket, the nose hole and a grinning jaw."""
    a = Art(120, 120)
    a.add(path("M60,20 C82,20 100,36 100,58 C100,68 98,74 96,78 L98,88 C98,96 90,100 82,98 L70,96 "
               "C62,96 58,92 56,88 C38,88 22,76 20,58 C20,36 38,20 60,20 Z", fill=IVORY, sw=SW))
    a.add(shine("M30,46 C34,34 44,26 56,24 C46,30 38,38 36,50 Z", 0.45))
    a.add(path("M68,74 C70,68 78,66 84,66", stroke=IVORY_D, sw=2.4))
    a.add(circle(80, 56, 11, fill=INK, stroke=None))
    a.add(circle(82, 56, 3, fill="#ff6b4a", stroke=None))
    a.add(poly([(94, 66), (99, 76), (91, 75)], fill=INK, stroke=None))
    a.add(path("M70,96 L70,88 M76,97 L76,88 M82,97 L82,88 M88,96 L88,87", stroke=INK, sw=2))
    a.add(path("M62,88 C70,86 84,86 96,84", stroke=INK, sw=2.2))
    a.add(path("M38,38 L46,46 L42,52", stroke=IVORY_D, sw=2))
    return a


def flower_face():
    """Petals round a golden face with an open, spitting mouth."""
    a = Art(120, 120)
    for k in range(12):
        ang = k * 30 + 15
        x, y = arc_pt(HC, HC, 38, ang)
        a.add(group([path("M-4,-11 C10,-14 20,-6 22,0 C20,6 10,14 -4,11 Z", fill="#ff6b8a", sw=2.4),
                     path("M0,0 L14,0", stroke="#e0406a", sw=1.6)],
                    transform="translate(%s,%s) rotate(%s)" % (n(x), n(y), n(ang))))
    a.add(circle(HC, HC, 36, fill="#f6c945", stroke=INK, sw=SW))
    a.add(circle(HC, HC, 29, fill=None, stroke="#e0a21c", sw=2.4))
    a.add(shine("M34,48 C38,36 48,28 60,26 C50,32 42,40 40,52 Z", 0.4))
    for cx, cy in ((70, 50), (86, 52)):
        a.add(ellipse(cx, cy, 5, 7, fill=INK, stroke=None), circle(cx + 1.5, cy - 2.5, 1.8, fill=WHITE, stroke=None))
    a.add(path("M62,40 L76,44 M82,45 L94,42", stroke=INK, sw=3))
    a.add(ellipse(84, 74, 9, 8, fill="#8e1f3a", stroke=INK, sw=2.6))
    a.add(ellipse(84, 76, 5, 3.5, fill="#e0406a", stroke=None))
    return a


# ---- the flower's body ----------------------------------------------------------------

def flower_stem():
    """Its torso (armor/0 and armor/1): a stem with two leaves and the sepals under the head."""
    a = Art(*G.ARMOR)
    a.add(path("M45,132 C42,100 48,60 45,10", stroke=INK, sw=17), path("M45,132 C42,100 48,60 45,10", stroke="#4f9f45", sw=11))
    a.add(path("M46,92 C58,80 74,80 84,86 C74,96 58,98 46,92 Z", fill="#6cc04a", sw=2.6))
    a.add(path("M44,70 C32,58 16,58 6,64 C16,74 32,76 44,70 Z", fill="#6cc04a", sw=2.6))
    a.add(path("M48,91 L78,86 M42,70 L12,64", stroke="#3f7f2a", sw=1.8))
    for k, ang in enumerate((-150, -110, -70, -30)):
        x, y = arc_pt(45, 16, 8, ang + 180)
        a.add(group([path("M0,0 C6,-6 18,-6 24,0 C18,4 6,4 0,0 Z", fill="#6cc04a", sw=2.2)],
                    transform="translate(%s,%s) rotate(%s)" % (n(x), n(y), n(ang))))
    return a


def flower_leaves():
    """A rosette of leaves round the stem's foot. The stem's base is at (60, 26)."""
    a = Art(120, 64)
    for ang, ln in ((-170, 56), (-140, 44), (-10, 56), (-40, 44), (-100, 30)):
        a.add(group([path("M0,0 C%s,-12 %s,-12 %s,0 C%s,12 %s,12 0,0 Z" % (
            n(ln * 0.3), n(ln * 0.75), n(ln), n(ln * 0.75), n(ln * 0.3)), fill="#6cc04a", sw=2.6),
            path("M2,0 L%s,0" % n(ln - 6), stroke="#3f7f2a", sw=1.6)],
            transform="translate(60,26) rotate(%s)" % n(-ang - 180 if ang < -90 else -ang)))
    return a


def flower_leaf():
    """The big leaf of its front arm; its stalk end at (8, 26), its tip to the right."""
    a = Art(110, 52)
    a.add(path("M8,26 C26,4 70,2 106,26 C70,50 26,48 8,26 Z", fill="#6cc04a", sw=SW))
    a.add(path("M10,26 C40,24 70,24 100,26", stroke="#3f7f2a", sw=2.2))
    for x in (34, 54, 74):
        a.add(path("M%s,25 L%s,14 M%s,27 L%s,38" % (n(x), n(x + 8), n(x), n(x + 8)), stroke="#3f7f2a", sw=1.6))
    a.add(shine("M24,20 C40,10 60,8 80,14 C60,14 42,16 28,24 Z", 0.3))
    return a


# ---- the skeleton's bones ---------------------------------------------------------------

def skeleton_ribs():
    """Its torso (armor/0 and armor/1): spine, ribs and collarbone, no flesh."""
    a = Art(*G.ARMOR)
    spine = "M40,128 C36,100 36,60 42,14"
    a.add(path(spine, stroke=INK, sw=12), path(spine, stroke=IVORY, sw=7))
    for y in range(34, 96, 11):
        w = 30 - abs(y - 58) * 0.25
        d = "M40,%s C%s,%s %s,%s %s,%s" % (n(y), n(44 + w * 0.4), n(y - 10), n(40 + w), n(y - 4), n(42 + w), n(y + 6))
        a.add(path(d, stroke=INK, sw=8.5), path(d, stroke=IVORY, sw=4.5))
    a.add(path("M66,30 L66,84", stroke=INK, sw=9), path("M66,30 L66,84", stroke=IVORY, sw=5))
    a.add(path("M44,20 L72,26", stroke=INK, sw=9), path("M44,20 L72,26", stroke=IVORY, sw=5))
    for y in range(104, 128, 8):
        a.add(rect(33, y, 12, 6, rx=2.5, fill=IVORY, stroke=INK, sw=2))
    return a


def skeleton_pelvis():
    """The hip bone and a rotten rag; the pelvis bone sits at (35, 14)."""
    a = Art(70, 44)
    a.add(path("M22,14 C22,24 28,40 34,42 L40,42 C44,36 46,26 48,20 L60,16 L54,30 L46,40", fill=None, stroke=None))
    a.add(path("M24,18 L20,40 L28,34 L32,42 L38,32 L46,40 L48,18 Z", fill="#7b2d26", sw=2.4))
    a.add(path("M14,8 C20,4 50,4 58,10 C54,20 46,24 35,24 C24,24 16,18 14,8 Z", fill=IVORY, sw=SW))
    a.add(circle(35, 16, 4.5, fill=INK, stroke=None))
    return a


# ---- backs and waists ----------------------------------------------------------------

def spear_quiver():
    """Three spare javelins in a sling, points up; pinned by its centre."""
    a = Art(70, 200)
    for x, top in ((22, 14), (35, 6), (48, 18)):
        a.add(path("M%s,%s L%s,194" % (n(x), n(top + 22), n(x)), stroke=INK, sw=8),
              path("M%s,%s L%s,194" % (n(x), n(top + 22), n(x)), stroke="#6d4c41", sw=4))
        a.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x), n(top), n(x + 6), n(top + 16), n(x), n(top + 24),
                                                      n(x - 6), n(top + 16)), fill="#7d8c95", sw=2.4))
    a.add(rect(12, 100, 46, 26, rx=6, fill="#8d6e63", stroke=INK, sw=SW))
    a.add(path("M14,112 L56,112", stroke="#5d4037", sw=2))
    a.add(rect(12, 150, 46, 12, rx=4, fill=CRIMSON, stroke=INK, sw=2.6))
    return a


def bow_quiver():
    """A leather quiver of red-fletched arrows; pinned by its centre."""
    a = Art(56, 130)
    for x, top in ((18, 6), (28, 2), (38, 8)):
        a.add(path("M%s,%s L%s,40" % (n(x), n(top + 12), n(x)), stroke="#a1887f", sw=3))
        a.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x - 6), n(top), n(x), n(top + 6), n(x + 6), n(top),
                                                      n(x), n(top + 18)), fill=CRIMSON, sw=2))
    a.add(path("M10,30 L46,30 L42,124 C36,128 20,128 14,124 Z", fill="#8d5a3b", sw=SW))
    a.add(path("M10,40 L46,40", stroke=INK, sw=7), path("M10,40 L46,40", stroke="#5d3b26", sw=3.5))
    a.add(path("M20,54 L20,116", stroke="#b07a55", sw=2))
    return a


def sword_cape():
    """A crimson cape from the shoulders to the knees, blowing back; its clasp at (72, 12)."""
    a = Art(100, 190)
    cape = "M60,8 C70,4 82,6 86,12 C82,60 80,120 84,180 C60,186 30,184 8,176 C12,120 28,60 60,8 Z"
    a.add(path(cape, fill=CRIMSON, sw=SW))
    a.add(path("M48,40 C38,80 30,130 26,176 M64,40 C58,90 56,140 58,180", stroke=CRIMSON_D, sw=3))
    a.add(shine("M62,14 C54,40 46,70 42,100 C44,70 50,40 58,16 Z", 0.2))
    a.add(circle(72, 12, 6, fill=GOLD, stroke=INK, sw=2.4))
    return a


def cross_quiver():
    """A bolt case on the belt; hangs from (22, 10)."""
    a = Art(44, 80)
    for x in (14, 22, 30):
        a.add(path("M%s,4 L%s,14 L%s,4" % (n(x - 4), n(x), n(x + 4)), fill=CRIMSON, sw=1.8))
    a.add(path("M8,12 L36,12 L34,74 C28,78 16,78 10,74 Z", fill="#5d4037", sw=SW))
    a.add(path("M8,22 L36,22", stroke=INK, sw=6), path("M8,22 L36,22", stroke="#8d6e63", sw=3))
    a.add(circle(22, 48, 4, fill="#a7b6bf", stroke=INK, sw=1.6))
    return a


def bomb_apron():
    """A scorched leather apron to the knees, with a pocket; its top middle at (45, 8)."""
    a = Art(90, 90)
    a.add(path("M18,6 L76,6 L84,82 C64,88 34,88 14,84 Z", fill="#8d6e63", sw=SW))
    a.add(rect(40, 34, 30, 22, rx=4, fill="#6d4c41", stroke=INK, sw=2.4))
    a.add(path("M14,6 L80,6", stroke=INK, sw=8), path("M14,6 L80,6", stroke="#4e342e", sw=4.5))
    a.add(circle(30, 64, 5, fill="#1f2328", stroke=None, op=0.4), circle(60, 74, 4, fill="#1f2328", stroke=None, op=0.35))
    return a


def lance_tabard():
    """The knight's white tabard below the belt, a red cross on it; its top middle at (45, 8)."""
    a = Art(90, 84)
    a.add(path("M14,6 L80,6 L84,78 L50,74 L46,80 L42,74 L8,78 Z", fill="#eef1f3", sw=SW))
    a.add(path("M60,14 L60,66 M44,34 L76,34", stroke=CRIMSON, sw=8))
    a.add(path("M12,6 L82,6", stroke=INK, sw=8), path("M12,6 L82,6", stroke="#7d8c95", sw=4.5))
    a.add(circle(48, 6, 4, fill=GOLD, stroke=INK, sw=1.8))
    return a


def minion_keg():
    """A powder keg strapped on the back, its fuse lit; pinned by its centre."""
    a = Art(80, 100)
    a.add(path("M40,24 C44,14 52,10 58,6", stroke="#d8c69a", sw=3))
    for k in range(8):
        x, y = arc_pt(60, 6, 9, k * 45)
        a.add(path("M60,6 L%s,%s" % (n(x), n(y)), stroke=FIRE_Y, sw=2.4))
    a.add(circle(60, 6, 4, fill=FIRE, stroke=None))
    a.add(path("M16,30 C12,50 12,72 16,92 L64,92 C68,72 68,50 64,30 Z", fill="#a1673a", sw=SW))
    a.add(ellipse(40, 30, 24, 6, fill="#8a5530", stroke=INK, sw=2.6))
    for y in (44, 78):
        a.add(path("M14,%s L66,%s" % (n(y), n(y)), stroke=INK, sw=7), path("M14,%s L66,%s" % (n(y), n(y)), stroke="#6b7780", sw=3.5))
    a.add(path("M32,54 L48,70 M48,54 L32,70", stroke="#1f2328", sw=5))
    return a


def minion_loincloth():
    """A rag on a rope belt; its top middle at (32, 8)."""
    a = Art(64, 54)
    a.add(path("M14,8 L52,8 L56,42 L46,36 L40,50 L32,40 L24,50 L18,38 L8,44 Z", fill="#8d6e63", sw=2.6))
    a.add(path("M10,8 L56,8", stroke=INK, sw=7), path("M10,8 L56,8", stroke="#d8c69a", sw=3.5))
    return a


def long_robe(w, top, hem, fill, fold, band):
    """A robe from the waist to the ground, flaring to the hem: its outline from the waist band
    at (top[0]..top[1], 6) to the hem at (hem[0]..hem[1]), two folds and the waist band."""
    (t0, t1), (h0, h1) = top, hem
    a = Art(w, 130)
    robe = "M%s,6 L%s,6 C%s,40 %s,80 %s,118 C%s,126 %s,126 %s,120 C%s,80 %s,40 %s,6 Z" % (
        n(t0), n(t1), n(t1 + 6), n(h1 - 10), n(h1), n(h1 - 20), n(h0 + 24), n(h0), n(h0 + 10), n(t0 - 8), n(t0))
    a.add(path(robe, fill=fill, sw=SW))
    a.add(path("M%s,20 C%s,60 %s,94 %s,120 M%s,20 C%s,60 %s,94 %s,122" % (
        n(t0 + 10), n(t0 + 6), n(t0), n(t0 - 6), n(t1 - 14), n(t1 - 10), n(t1 - 4), n(t1 + 2)), stroke=fold, sw=3))
    a.add(path("M%s,6 L%s,6" % (n(t0 - 4), n(t1 + 4)), stroke=INK, sw=9),
          path("M%s,6 L%s,6" % (n(t0 - 4), n(t1 + 4)), stroke=band, sw=5))
    return a


def mage_robe():
    """A purple robe from the waist to the ankles, gold at the hem; its top middle at (58, 6)."""
    a = long_robe(116, (34, 84), (6, 110), "#6a3d9a", "#4e2a75", CRIMSON)
    a.add(path("M8,114 C30,120 90,120 108,112", stroke=INK, sw=9), path("M8,114 C30,120 90,120 108,112", stroke=GOLD, sw=5))
    for x, y, r in ((52, 60, 6), (80, 86, 5), (36, 92, 4.5)):
        a.add(poly(star_points(x, y, r, r * 0.45), fill=GOLD, sw=1.2))
    return a


def ninja_scarf():
    """Crimson scarf tails streaming back from the knot at the nape, (112, 16)."""
    a = Art(130, 70)
    a.add(path("M112,12 C90,6 60,10 30,4 C16,2 8,6 2,12 C14,12 26,16 40,20 C64,26 90,22 112,22 Z",
               fill=CRIMSON, sw=2.6))
    a.add(path("M108,20 C92,30 70,38 44,40 C30,42 18,46 8,56 C22,54 34,56 48,52 C74,48 96,40 112,24 Z",
               fill=CRIMSON_D, sw=2.6))
    a.add(circle(112, 16, 8, fill=CRIMSON, stroke=INK, sw=2.6))
    return a


# ---- the drawn bow ------------------------------------------------------------------

def drawn_bow(scale=1.0, draw=60):
    """The bow at full draw, grip at the canvas centre: the limbs bent deeper and the string
    pulled `draw` px behind the grip (where the skeleton puts the string hand)."""
    w, h = 200, 140
    gx, gy = 100, 70
    s = scale
    pts_ = [(-10, -64), (4, -58), (14, -44), (18, -30), (26, -10), (26, 10), (18, 30), (14, 44), (4, 58), (-10, 64)]
    q = [(gx + x * s, gy + y * s) for x, y in pts_]
    arc = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s" % tuple(v for p_ in q for v in (n(p_[0]), n(p_[1])))
    a = Art(int(w * s), int(h * s))
    off_x, off_y = (w * s - w) / 2, (h * s - h) / 2
    tip_top, tip_bot = q[0], q[-1]
    nock = (gx - draw * s, gy - 7 * s)   # the arrow rides 7 px above the grip
    string = "M%s,%s L%s,%s L%s,%s" % (n(tip_top[0]), n(tip_top[1]), n(nock[0]), n(nock[1]), n(tip_bot[0]),
                                       n(tip_bot[1]))
    body = [path(string, stroke=INK, sw=4.5 * s), path(string, stroke="#f3e9cf", sw=2 * s),
            path(arc, stroke=INK, sw=9 * s), path(arc, stroke="#8d5a3b", sw=5 * s),
            rect(gx, gy - 12 * s, 10 * s, 24 * s, rx=4 * s, fill=CRIMSON, stroke=INK, sw=2.4 * s)]
    a.add(group(body, "translate(%s,%s)" % (n(off_x), n(off_y))))
    return a


def bow_weapon_drawn():
    return drawn_bow(1.0, 60)


def body_parts():
    """name -> (art, kind of part) for the soldiers' bodies."""
    out = {}
    out["soldier_armor_0"] = (soldier_tunic(0), "armor")
    out["soldier_armor_1"] = (soldier_tunic(1), "armor")
    for fn in (spear_face, cross_face, bow_hood, sword_face, bomb_face, lance_coif, minion_face, mage_beard,
               ninja_mask, skeleton_skull, flower_face):
        out[fn.__name__] = (fn(), "helmet")
    for fn in (flower_stem, skeleton_ribs):
        out[fn.__name__] = (fn(), "armor")
    for fn in (flower_leaves, flower_leaf, skeleton_pelvis, spear_quiver, bow_quiver, sword_cape, cross_quiver,
               bomb_apron, lance_tabard, minion_keg, minion_loincloth, mage_robe, ninja_scarf, bow_weapon_drawn):
        out[fn.__name__] = (fn(), "body")
    return out


# ---- the giants (drawn at the soldiers' size; their skeletons scale them up) ------------

IRON_E = "#6b7780"
IRON_ED = "#4a555d"
FUR_C = "#cfc4b4"
FUR_CD = "#a89a86"


def fur_edge(points, fill=FUR_C, sw=2.4):
    """A tufted band through the points (a jagged polygon)."""
    return poly(points, fill=fill, sw=sw)


def mb1_armor():
    """The spearman's torso: a crimson tunic under a leather harness and a great iron buckle."""
    a = Art(*G.ARMOR)
    o = G.plate_outline()
    a.add(path(o.d(), fill="#8e2a20", sw=SW))
    a.add(path("M22,20 C20,50 20,90 24,124 L34,124 C30,90 30,50 32,18 Z", fill="#6e1f18", stroke=None))
    a.add(path("M24,14 L70,96", stroke=INK, sw=12), path("M24,14 L70,96", stroke="#6d4c41", sw=7))
    a.add(G.band_line(o, 100, stroke=INK, sw=14), G.band_line(o, 100, stroke="#5d4037", sw=9))
    a.add(rect(44, 92, 22, 18, rx=4, fill=GOLD_D, stroke=INK, sw=SW), rect(50, 97, 10, 8, rx=2, fill="#5d4037", stroke=None))
    a.add(G.rivets([(36, 34), (48, 56), (60, 78)], 2.6, STEEL_M))
    return a


def mb1_kilt():
    """Crimson kilt with iron-studded straps; its top middle at (50, 8)."""
    a = Art(100, 70)
    a.add(path("M16,8 L84,8 L92,62 L8,62 Z", fill=CRIMSON, sw=SW))
    for x in (28, 50, 72):
        a.add(path("M%s,10 L%s,60" % (n(x), n(x + (x - 50) * 0.15)), stroke=INK, sw=9),
              path("M%s,10 L%s,60" % (n(x), n(x + (x - 50) * 0.15)), stroke="#6d4c41", sw=5))
        a.add(circle(x + (x - 50) * 0.1, 40, 2.6, fill=STEEL_M, stroke=INK, sw=1.4))
    return a


def mb1_mantle():
    """A wolf-fur mantle over the shoulder; the shoulder at (40, 30)."""
    a = Art(80, 70)
    pts_ = []
    for k in range(13):
        ang = 180 + k * 15
        r = 34 if k % 2 == 0 else 26
        pts_.append(arc_pt(40, 36, r, ang))
    pts_ += [(70, 44), (56, 56), (40, 50), (24, 58), (10, 44)]
    a.add(poly(pts_, fill=FUR_C, sw=SW))
    a.add(path("M18,30 C26,20 40,16 54,22", stroke=FUR_CD, sw=2.4))
    a.add(circle(40, 40, 6, fill=GOLD, stroke=INK, sw=2.2))
    return a


def mb2_armor():
    """The archer's long coat above the belt: dark crimson, a leather baldric, buttons."""
    a = Art(*G.ARMOR)
    o = G.plate_outline()
    a.add(path(o.d(), fill="#5b1f2a", sw=SW))
    a.add(path("M58,16 L62,126", stroke="#3e141c", sw=2.6))
    for y in (36, 56, 76, 96):
        a.add(circle(66, y, 3, fill=GOLD, stroke=INK, sw=1.4))
    a.add(path("M66,14 L24,110", stroke=INK, sw=11), path("M66,14 L24,110", stroke="#6d4c41", sw=6))
    a.add(G.band_line(o, 112, stroke=INK, sw=10), G.band_line(o, 112, stroke="#3e2723", sw=6))
    return a


def mb2_coat():
    """The coat's tails below the belt, split at the front; its top middle at (45, 6)."""
    a = Art(90, 110)
    a.add(path("M18,6 L74,6 L70,40 L66,104 C48,108 26,106 8,100 Z", fill="#5b1f2a", sw=SW))
    a.add(path("M70,40 L84,96 C80,100 74,102 68,102", fill="#4a1822", sw=2.6))
    a.add(path("M30,20 C26,50 22,80 18,100", stroke="#3e141c", sw=2.4))
    a.add(path("M10,98 C30,104 50,106 66,102", stroke=GOLD_D, sw=3))
    return a


def mb2_quiver():
    """A great quiver of purple-fletched arrows; pinned by its centre."""
    a = Art(60, 150)
    for x, top in ((18, 6), (30, 2), (42, 8)):
        a.add(path("M%s,%s L%s,44" % (n(x), n(top + 14), n(x)), stroke="#5d4037", sw=3.5))
        a.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(x - 7), n(top), n(x), n(top + 7), n(x + 7), n(top),
                                                      n(x), n(top + 20)), fill="#7b1fa2", sw=2))
    a.add(path("M10,34 L50,34 L46,144 C38,148 22,148 14,144 Z", fill="#3e2723", sw=SW))
    a.add(path("M10,46 L50,46", stroke=INK, sw=8), path("M10,46 L50,46", stroke=GOLD_D, sw=4))
    a.add(path("M22,60 L22,136", stroke="#5d4037", sw=2.4))
    return a


def mb2_weapon_drawn():
    return drawn_bow(1.4, 60)


def mb3_armor():
    """The brute's cuirass over a barrel belly, a crimson sash round it."""
    a = Art(*G.ARMOR)
    belly = Outline((28, 12))
    belly.curve((46, 8), (66, 14), (70, 34))
    belly.curve((86, 58), (88, 96), (70, 120))
    belly.curve((60, 130), (36, 132), (22, 126))
    belly.curve((12, 110), (10, 40), (28, 12))
    a.add(path(belly.d(), fill="#8f9ca5", sw=SW))
    a.add(path("M30,16 C16,40 16,100 26,124", stroke="#6b7780", sw=10))
    a.add(path("M48,20 C70,40 76,80 62,112", stroke="#b7c3ca", sw=5))
    a.add(shine("M52,26 C68,40 72,64 68,84 C64,64 60,44 48,30 Z", 0.35))
    a.add(path("M14,92 C34,100 60,100 84,90", stroke=INK, sw=14), path("M14,92 C34,100 60,100 84,90", stroke=CRIMSON, sw=9))
    a.add(G.rivets([(30, 24), (24, 60), (24, 84), (64, 22)], 2.6, STEEL_M))
    return a


def mb3_tassets():
    """Iron tassets over a mail skirt; their top middle at (55, 8)."""
    a = Art(110, 60)
    a.add(path("M14,8 L96,8 L102,52 L8,52 Z", fill=IRON_E, sw=SW))
    for y in range(16, 52, 8):
        for x in range(16, 96, 8):
            a.add(circle(x + (4 if (y // 8) % 2 else 0), y, 2.4, fill=None, stroke=IRON_ED, sw=1.4))
    for x0 in (22, 58):
        a.add(path("M%s,8 L%s,8 L%s,40 L%s,44 Z" % (n(x0), n(x0 + 30), n(x0 + 32), n(x0 - 2)), fill=IRON_ED, sw=SW))
    return a


def mb3_pauldron():
    """A spiked iron pauldron; the shoulder at (45, 36)."""
    a = Art(90, 80)
    for k, ang in enumerate((-160, -125, -90, -55, -20)):
        x, y = arc_pt(45, 42, 30, ang)
        x2, y2 = arc_pt(45, 42, 44, ang)
        xa, ya = arc_pt(45, 42, 29, ang - 11)
        xb, yb = arc_pt(45, 42, 29, ang + 11)
        a.add(poly([(xa, ya), (x2, y2), (xb, yb)], fill=STEEL_M, sw=2.4))
    a.add(path("M10,50 C10,24 26,12 45,12 C64,12 80,24 80,50 C66,58 24,58 10,50 Z", fill=IRON_E, sw=SW))
    a.add(path("M16,48 C30,54 60,54 74,48", stroke=CRIMSON, sw=5))
    a.add(shine("M22,40 C24,28 34,20 46,18 C36,24 30,32 28,42 Z", 0.3))
    return a


# ---- the ice king ----------------------------------------------------------------------

def boss_face():
    """Cold blue eyes that glow, and a frost-white beard."""
    a = Art(120, 120)
    a.add(circle(82, 58, 12, fill="#a8e6ff", stroke=None, op=0.45))
    a.add(ellipse(82, 58, 7, 5, fill="#e6f8ff", stroke=INK, sw=2))
    a.add(circle(83, 58, 2.5, fill="#2f80ed", stroke=None))
    a.add(path("M70,48 L94,52", stroke="#e6f8ff", sw=5), path("M70,48 L94,52", stroke=INK, sw=1.4))
    beard = ("M52,72 C60,80 74,84 88,80 C94,78 98,74 100,68 C104,84 98,104 86,114 L82,106 L76,118 L70,106 "
             "L62,114 C56,104 50,88 52,72 Z")
    a.add(path(beard, fill="#e6f8ff", sw=SW))
    a.add(path("M62,90 L70,100 M76,88 L80,100 M88,86 L90,96", stroke="#a8e6ff", sw=2))
    return a


def boss_armor():
    """Ice plate over the torso with a white fur collar and a frozen gem."""
    a = Art(*G.ARMOR)
    o = G.plate_outline()
    a.add(path(o.d(), fill="#3b6aa0", sw=SW))
    a.add(path("M40,30 L64,40 L62,100 L40,110 Z", fill="#a8e6ff", sw=2.6))
    a.add(path("M44,36 L60,44 L48,80 Z", fill="#e6f8ff", stroke=None, op=0.7))
    a.add(fur_edge([(14, 22), (24, 6), (34, 16), (46, 4), (56, 16), (68, 8), (76, 24), (64, 30), (46, 26), (28, 30)],
                   fill="#f5f9fb"))
    a.add(poly([(52, 60), (60, 70), (52, 80), (44, 70)], fill=BLUE, sw=2.4))
    a.add(G.band_line(o, 116, stroke=INK, sw=11), G.band_line(o, 116, stroke="#a8e6ff", sw=6))
    return a


def boss_robe():
    """An ice-blue robe to the ground with a white fur hem; its top middle at (65, 6)."""
    a = long_robe(130, (36, 94), (6, 124), "#3b6aa0", "#2a4b7c", "#a8e6ff")
    a.add(path("M58,10 L70,10 L78,122 L50,122 Z", fill="#a8e6ff", sw=2.4))
    a.add(fur_edge([(4, 112), (18, 124), (32, 114), (46, 126), (62, 116), (78, 127), (94, 116), (110, 126), (126, 112),
                    (126, 122), (4, 122)], fill="#f5f9fb"))
    return a


def boss_cape():
    """A deep blue cape with frost at its edge; its clasp at (78, 12)."""
    a = Art(110, 200)
    cape = "M66,8 C76,4 88,6 92,12 C88,70 86,130 92,190 C64,196 30,194 6,186 C12,120 30,60 66,8 Z"
    a.add(path(cape, fill="#1f3a66", sw=SW))
    a.add(path("M54,40 C42,90 34,140 30,186 M72,40 C66,100 64,150 66,190", stroke="#15294a", sw=3))
    a.add(path("M8,182 C34,190 64,192 90,186", stroke="#a8e6ff", sw=5))
    a.add(poly([(78, 4), (86, 12), (78, 20), (70, 12)], fill="#a8e6ff", sw=2.4))
    return a


def boss_pauldron():
    """Ice crystals grown on the shoulder; the shoulder at (40, 34)."""
    a = Art(80, 70)
    for x, h, lean in ((20, 30, -14), (34, 40, -4), (48, 36, 6), (60, 26, 14)):
        a.add(poly([(x - 7, 40), (x + lean * 0.3, 40 - h), (x + 7, 40)], fill="#a8e6ff", sw=2.4))
        a.add(poly([(x - 3, 38), (x + lean * 0.2, 44 - h), (x + 1, 38)], fill="#e6f8ff", stroke=None, op=0.8))
    a.add(path("M8,44 C8,30 24,26 40,26 C56,26 72,30 72,44 C60,54 20,54 8,44 Z", fill="#3b6aa0", sw=SW))
    return a


def boss_weakpoint_glow():
    """The soft halo behind a weak point (its alpha throbs)."""
    a = Art(96, 96)
    a.defs.append(rad_grad("wg", [(0, "#fff3a0", 1), (0.55, "#ffd23f", 0.85), (1, "#ff7a2f", 0)]))
    a.add(circle(48, 48, 47, fill="url(#wg)", stroke=None))
    return a


def giant_parts():
    out = {}
    for fn in (mb1_armor, mb2_armor, mb3_armor, boss_armor):
        out[fn.__name__] = (fn(), "armor")
    out["boss_face"] = (boss_face(), "helmet")
    for fn in (mb1_kilt, mb1_mantle, mb2_coat, mb2_quiver, mb2_weapon_drawn, mb3_tassets, mb3_pauldron, boss_robe,
               boss_cape, boss_pauldron, boss_weakpoint_glow):
        out[fn.__name__] = (fn(), "body")
    return out
