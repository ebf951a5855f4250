#!/usr/bin/env python3
"""Writes every sprite under assets/sprites/. Run by hand: python3 art-tools/gen_sprites.py

The build never runs this: the generated SVG files are committed.
"""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F401
import parts_weapons as W  # noqa: E402
import parts_gear as G  # noqa: E402
import parts_enemy as E  # noqa: E402
import parts_bodies as PB  # noqa: E402
import icons_equipment as IE  # noqa: E402
import icons_general as IG  # noqa: E402
import battle as B  # noqa: E402
import campaign as C  # noqa: E402
import store_art as SA  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "assets", "sprites"))

# The built-in equipment catalogue: id -> (category, rarity)
CATALOGUE = {
    "eq1": ("helmet", 0), "eq2": ("helmet", 0), "eq3": ("helmet", 1), "eq4": ("helmet", 1),
    "eq5": ("helmet", 2), "eq6": ("helmet", 3),
    "eq8": ("shield", 0), "eq9": ("shield", 0), "eq10": ("shield", 1), "eq11": ("shield", 1),
    "eq12": ("shield", 2), "eq13": ("shield", 3),
    "eq15": ("armor", 0), "eq16": ("armor", 0), "eq17": ("armor", 1), "eq18": ("armor", 1),
    "eq19": ("armor", 2), "eq20": ("armor", 3),
    "eq22": ("weapon", 0), "eq23": ("weapon", 0), "eq29": ("weapon", 0), "eq30": ("weapon", 0),
    "eq24": ("weapon", 1), "eq25": ("weapon", 1), "eq31": ("weapon", 1), "eq32": ("weapon", 1),
    "eq26": ("weapon", 2), "eq27": ("weapon", 2), "eq33": ("weapon", 2), "eq34": ("weapon", 2),
    "eq28": ("weapon", 3), "eq35": ("weapon", 3), "eq36": ("weapon", 3),
}


def write(folder, name, art):
    d = os.path.join(ROOT, folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".svg"), "w") as f:
        f.write(art.svg())


def hero_part(eid):
    cat, rar = CATALOGUE[eid]
    colour = RARITY[rar]
    table = {"weapon": W.HERO_SPEARS, "helmet": G.HERO_HELMETS, "shield": G.HERO_SHIELDS,
             "armor": G.HERO_ARMORS}[cat]
    art = table[eid](colour)
    return G.helmet_canvas(art) if cat == "helmet" else art


def preview(folder, name, art, kind):
    """A review-only composite (never committed): the part on a stick head or torso."""
    under = []
    if kind == "helmet":
        under = [circle(G.HX, G.HY, G.HR, fill=SKIN, stroke=None)]
    elif kind == "bighelmet":
        under = [circle(80, 80, 56, fill=SKIN, stroke=None)]
    elif kind == "armor":
        under = [path("M45,-10 L45,150", stroke=SKIN, sw=14)]
    comp = Art(art.w, art.h, under + art.body, art.defs)
    d = os.path.join("/tmp/art_preview", folder)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".svg"), "w") as f:
        f.write(comp.svg())


def main():
    write("equipment", "none", W.spear_none())
    for eid, (cat, rar) in CATALOGUE.items():
        art = hero_part(eid)
        write("equipment", eid, art)
        preview("equipment", eid, art, cat)
        write("icon_equipment", eid, IE.icon_for(eid, cat, RARITY[rar]))
    for name, art in B.all_battle().items():
        write("battle", name, art)
    for name, art in IG.all_icons().items():
        write("icons", name, art)
    for name, art in C.all_campaign().items():
        write("campaign", name, art)
    for name, art in SA.all_store().items():
        write("store", name, art)
    for name, (art, kind) in list(E.soldier_parts().items()) + list(PB.body_parts().items()) + \
            list(PB.giant_parts().items()):
        write("equipment", name, art)
        preview("equipment", name, art, kind)


if __name__ == "__main__":
    main()
