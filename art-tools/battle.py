"""The battlefield: layered background (1920 x 1080 reference, horizontally tileable) and effects."""

from svgkit import *
import icons_general as IG

W_REF, H_REF = 1920, 1080


def periodic(x, terms):
    """A height profile that repeats every W_REF pixels (each term a whole number of waves)."""
    return sum(a * math.sin(2 * math.pi * (k * x / W_REF) + ph) for k, a, ph in terms)


def profile_polygon(base, terms, height, step=16):
    pts_ = [(x, base + periodic(x, terms)) for x in range(0, W_REF + 1, step)]
    return [(0, height)] + pts_ + [(W_REF, height)]


SKY_H = 1300     # the sky reaches 9.5 units above the battle's centre: the tallest view (4:3) shows 9
GROUND_H = 480   # the earth goes 6 units down from the ground's top, past the tallest view's bottom


def bg_sky():
    """Opaque sky, deep blue above, pale at the horizon, with the sun; its lower part hides behind the hills."""
    a = Art(W_REF, SKY_H)
    a.defs.append(lin_grad("sky", [(0, "#3f9fe6"), (0.2, "#5fb8f2"), (0.7, "#a9dcf7"), (1, "#e4f5fd")], 0, 0, 0, 1))
    a.defs.append(rad_grad("sun", [(0, "#fffbe0"), (0.35, "#fff3b0", 0.9), (1, "#fff3b0", 0)], 0.5, 0.5, 0.5))
    a.add(rect(0, 0, W_REF, SKY_H, fill="url(#sky)", stroke=None))
    sun_y = SKY_H - 1080 + 220
    a.add(circle(1500, sun_y, 220, fill="url(#sun)", stroke=None))
    a.add(circle(1500, sun_y, 70, fill="#fff8d6", stroke=None))
    for x, y, sc in ((260, 180, 1.0), (820, 90, 0.8), (1220, 250, 0.9), (1760, 130, 0.7)):
        a.add(*cloud_puff(x, y, sc))
    return a


def cloud_puff(x, y, sc):
    """A soft flat cloud high in the sky (kept within its tile so the sky still repeats)."""
    return [ellipse(x, y, 90 * sc, 34 * sc, fill="#ffffff", stroke=None, op=0.85),
            ellipse(x - 40 * sc, y - 18 * sc, 46 * sc, 32 * sc, fill="#ffffff", stroke=None, op=0.85),
            ellipse(x + 30 * sc, y - 26 * sc, 54 * sc, 38 * sc, fill="#ffffff", stroke=None, op=0.85)]


def bg_hills_far():
    """Pale distant hills; the top of the image is transparent, the hills fill the lower part."""
    a = Art(W_REF, 540)
    back = profile_polygon(250, [(2, 60, 0.4), (5, 28, 1.3), (11, 10, 2.2)], 540)
    front = profile_polygon(330, [(3, 55, 2.0), (7, 22, 0.3), (13, 8, 1.1)], 540)
    a.add(poly(back, fill="#b6d8e4", stroke=None))
    a.add(poly(front, fill="#9cc9b4", stroke=None))
    return a


def bg_hills_near():
    """Greener rolling hills with a few round trees, drawn just above the ground strip."""
    a = Art(W_REF, 420)
    hills = profile_polygon(190, [(2, 50, 1.0), (4, 30, 2.4), (9, 10, 0.2)], 420)
    a.add(poly(hills, fill="#7cbf6a", stroke=None))
    for x in (140, 420, 760, 1010, 1290, 1610, 1830):
        y = 190 + periodic(x, [(2, 50, 1.0), (4, 30, 2.4), (9, 10, 0.2)]) + 6
        a.add(rect(x - 5, y - 36, 10, 40, rx=4, fill="#6d5a45", stroke=None))
        a.add(circle(x, y - 52, 28, fill="#5aa251", stroke=None), circle(x - 18, y - 38, 18, fill="#5aa251", stroke=None),
              circle(x + 18, y - 38, 18, fill="#5aa251", stroke=None), circle(x - 8, y - 60, 12, fill="#74bd63", stroke=None))
    a.add(poly(profile_polygon(260, [(3, 24, 0.7), (6, 14, 1.9)], 420), fill="#6aae5a", stroke=None))
    return a


def bg_ground():
    """The near ground strip: grass lip over layered earth; tiles seamlessly left to right."""
    a = Art(W_REF, GROUND_H)
    grass_terms = [(48, 4, 0.0), (96, 2, 1.0)]
    a.add(poly(profile_polygon(26, grass_terms, GROUND_H, 8), fill="#58a84a", stroke=None))
    a.add(poly(profile_polygon(44, [(24, 3, 0.5)], GROUND_H, 8), fill="#9a6b45", stroke=None))
    a.add(poly(profile_polygon(120, [(6, 8, 1.2), (16, 4, 0.4)], GROUND_H, 16), fill="#855a38", stroke=None))
    a.add(poly(profile_polygon(190, [(4, 6, 2.2), (12, 3, 0.9)], GROUND_H, 16), fill="#6e4a2f", stroke=None))
    a.add(poly(profile_polygon(300, [(3, 10, 0.6), (10, 4, 1.7)], GROUND_H, 16), fill="#5b3c26", stroke=None))
    a.add(poly(profile_polygon(400, [(5, 8, 2.9), (14, 3, 0.2)], GROUND_H, 16), fill="#4a311f", stroke=None))
    a.add(path("M0,44 " + " ".join("L%s,%s" % (n(x), n(44 + periodic(x, [(24, 3, 0.5)]))) for x in range(8, W_REF + 1, 8)),
               stroke="#3f7f35", sw=5))
    for x, y, r in ((90, 92, 14), (330, 150, 10), (560, 100, 18), (800, 176, 12), (1040, 120, 9), (1270, 86, 15),
                    (1500, 160, 17), (1730, 110, 11), (210, 270, 16), (700, 340, 12), (1150, 250, 20),
                    (1620, 360, 14), (460, 430, 11), (1380, 440, 13)):
        a.add(ellipse(x, y, r * 1.4, r, fill="#b89a7a", stroke="#5a3d27", sw=3),
              ellipse(x - r * 0.3, y - r * 0.3, r * 0.5, r * 0.3, fill="#d8c3a8", stroke=None))
    for x in range(30, W_REF, 120):
        a.add(path("M%s,30 L%s,12 M%s,30 L%s,14 M%s,30 L%s,10" % (n(x), n(x - 6), n(x + 6), n(x + 10), n(x + 2), n(x + 2)),
                   stroke="#4f9a41", sw=4))
    return a


def trajectory_dot():
    a = Art(24, 24)
    a.add(circle(12, 12, 9, fill=WHITE, stroke=INK, sw=3), circle(10, 10, 3, fill=WHITE, stroke=None))
    return a


DROP = [("M", (0, -52)), ("C", (12, -30), (38, -6), (38, 18)), ("C", (38, 40), (20, 54), (0, 54)),
        ("C", (-20, 54), (-38, 40), (-38, 18)), ("C", (-38, -6), (-12, -30), (0, -52)), ("Z",)]


def blood_drop(colour):
    a = Art(32, 40)
    a.add(path(pathd(DROP, 16, 19, 0.34), fill=colour, stroke=darker(colour, 0.35), sw=2))
    a.add(ellipse(11, 24, 3, 5, fill=WHITE, stroke=None, op=0.45))
    return a


def spark():
    a = Art(64, 64)
    a.add(poly(star_points(32, 32, 30, 8, 4, -90), fill="#fff3b0", stroke=None, op=0.9))
    a.add(poly(star_points(32, 32, 22, 6, 4, -45), fill="#ffd23f", stroke=None))
    a.add(circle(32, 32, 8, fill=WHITE, stroke=None))
    return a


def coin_pickup():
    a = Art(64, 64)
    a.add(group(IG.coin_shape(64, 64, 50, sw=6), "scale(0.5)"))
    return a


def cloud():
    a = Art(400, 200)
    puffs = [(110, 120, 60), (180, 90, 72), (260, 100, 62), (320, 130, 46), (70, 145, 40)]
    for x, y, r in puffs:
        a.add(circle(x, y + 10, r, fill="#c9e3f2", stroke=None))
    a.add(rect(60, 120, 290, 45, rx=22, fill="#c9e3f2", stroke=None))
    for x, y, r in puffs:
        a.add(circle(x, y, r, fill=WHITE, stroke=None))
    a.add(rect(60, 112, 290, 45, rx=22, fill=WHITE, stroke=None))
    return a


def warning():
    """The in-battle warning marker: a red triangle with an exclamation mark."""
    a = Art(200, 180)
    tri = "M100,10 C106,10 110,14 113,19 L190,154 C196,164 190,172 178,172 L22,172 C10,172 4,164 10,154 L87,19 " \
          "C90,14 94,10 100,10 Z"
    a.add(path(tri, fill="#e53935", stroke=INK, sw=6))
    a.add(path("M92,60 L108,60 L104,118 L96,118 Z", fill=WHITE, stroke=INK, sw=4))
    a.add(circle(100, 140, 10, fill=WHITE, stroke=INK, sw=4))
    return a


def warning_stripe():
    """Hazard stripes for the boss warning band; tiles left to right."""
    a = Art(480, 60)
    a.add(rect(0, 0, 480, 60, fill="#ffca28", stroke=None))
    for x in range(-60, 540, 60):
        a.add(poly([(x, 60), (x + 30, 60), (x + 60, 0), (x + 30, 0)], fill="#263238", stroke=None))
    a.add(rect(0, 0, 480, 5, fill="#263238", stroke=None), rect(0, 55, 480, 5, fill="#263238", stroke=None))
    return a


def shadow():
    """Solid, so it can be tinted: drawn with the sprite renderer's alpha (about 0.25)."""
    a = Art(120, 30)
    a.add(ellipse(60, 15, 56, 12, fill="#1b2328", stroke=None))
    return a


def all_battle():
    return {"bg_sky": bg_sky(), "bg_hills_far": bg_hills_far(), "bg_hills_near": bg_hills_near(),
            "bg_ground": bg_ground(), "trajectory_dot": trajectory_dot(), "blood_drop": blood_drop("#d32f2f"),
            "blood_drop_white": blood_drop("#f5f5f5"), "spark": spark(), "coin_pickup": coin_pickup(),
            "cloud": cloud(), "warning": warning(), "warning_stripe": warning_stripe(), "shadow": shadow()}
