#!/usr/bin/env python3
"""Draws every sprite that the configuration (data/Config) and the templates (data/Prefabs) name, and the
pictures the game shows without naming them in data (opening pictures, scenery), from the table of
recipes below. The look is described in data/Sprites/README.md.

    python3 tools/gen_sprites.py            # (re)draw data/Sprites
    python3 tools/gen_sprites.py --check    # fails when a named sprite has no recipe or no file, a file
                                            # is out of date, or a file is left that no recipe draws
"""

import argparse
import json
import math
import os
import re
import sys
from concurrent.futures import ProcessPoolExecutor

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_brush import (GOLD, GOLD_DARK, GROUPS, INK, INK_GREYS, NIGHT_BOTTOM, NIGHT_TOP, PAPER,  # noqa: E402
                          PAPER_EDGE, PAPER_SHADE, QUALITIES, SEAL, SEAL_DARK, SS, bamboo, brush_frame,
                          canvas, disc, glyph, ink_layers, mix, pine, reduce, rgb, rng, roof, seal, shade,
                          standing_figure, vertical_gradient)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
SPRITES = "Sprites/"


def data_json(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------------------------------------------------
# What the game names

def named_sprites():
    """Every "Sprites/..." text in the JSON files under Config/ and Prefabs/, with one file naming it."""
    found = {}
    for top in ("Config", "Prefabs"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for value in re.findall(r'"(Sprites/[^"]+)"', f.read()):
                        found.setdefault(value, os.path.relpath(path, ROOT))
    return found


# Pictures drawn before anything names them: the scenery segments of each 50-level set, for the fight's
# scrolling background.
SCENERIES = ("山野", "竹林", "大漠", "雪山", "魔教", "皇城")
EXTRA = [f"Sprites/Scenery/scenery_{s}_{k}" for s in range(1, 7) for k in range(2)]


# ---------------------------------------------------------------------------------------------------------
# Recipes: each draws one sprite and returns (picture, nine-slice border or None)

def skill_glyph(group, index):
    star_table = os.path.join(ROOT, "Config/Table/SkillStar", f"{group}{index}.csv")
    with open(star_table, encoding="utf-8") as f:
        rows = f.read().splitlines()
    state = rows[1].split(",")[1]
    return data_json(f"Config/Skills/{state}.json")["skillTypeName"][0]


def medallion(path, ring, centre_text, size=128, text_colour=INK):
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.47, shade(ring, 0.6))
    disc(d, (s / 2, s / 2), s * 0.44, rgb(ring))
    disc(d, (s / 2, s / 2), s * 0.34, rgb(PAPER), outline=shade(ring, 0.7), width=SS * 2)
    glyph(d, (s / 2, s / 2 + s * 0.01), centre_text, round(s * 0.4), rgb(text_colour))
    return reduce(image, size, size), None


def recipe_skill_icon(path, m):
    group, index = m.group(1), int(m.group(2))
    return medallion(path, GROUPS[group], skill_glyph(group, index))


def card(path, w, h, fill, edge, rim, radius, border):
    image, d = canvas(w, h)
    brush_frame(d, (SS, SS, w * SS - SS, h * SS - SS), rgb(fill), rgb(edge) if isinstance(edge, str) else edge,
                rim * SS, radius * SS, rng(path))
    return reduce(image, w, h), border


PLACE_TINTS = (PAPER, "#EBD9C4", "#DCE3E6", "#DDE6D3")  # the four skill places


def recipe_cell_bg(path, m):
    tint = PLACE_TINTS[int(m.group(1)) % 4]
    return card(path, 128, 128, tint, PAPER_EDGE, 5, 14, (24, 24, 24, 24))


def recipe_detail_bg(path, m):
    tint = PLACE_TINTS[int(m.group(1)) % 4]
    return card(path, 192, 192, tint, INK_GREYS[0], 6, 18, (40, 40, 40, 40))


def quality_ring(path, m):
    colour = QUALITIES[int(m.group(1))]
    image, d = canvas(128, 128)
    s = 128 * SS
    # A glow inside the ring, in the quality's colour.
    for k in range(10):
        disc(d, (s / 2, s / 2), s * (0.47 - 0.01 * k), rgb(colour, 20 + 8 * k))
    d.ellipse((s * 0.04, s * 0.04, s * 0.96, s * 0.96), outline=rgb(colour), width=7 * SS)
    d.ellipse((s * 0.03, s * 0.03, s * 0.97, s * 0.97), outline=shade(colour, 0.55), width=2 * SS)
    image = Image.composite(image, Image.new("RGBA", image.size, (0, 0, 0, 0)), _ring_mask(s))
    return reduce(image, 128, 128), None


def _ring_mask(s):
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).ellipse((0, 0, s, s), fill=255)
    inner = Image.new("L", (s, s), 0)
    ImageDraw.Draw(inner).ellipse((s * 0.16, s * 0.16, s * 0.84, s * 0.84), fill=255)
    return Image.composite(Image.new("L", (s, s), 0), mask, inner)


def recipe_equip_quality(path, m):
    colour = QUALITIES[int(m.group(1))]
    image, d = canvas(128, 128)
    s = 128 * SS
    brush_frame(d, (SS, SS, s - SS, s - SS), rgb(PAPER), rgb(colour), 8 * SS, 14 * SS, rng(path))
    for k in range(6):  # the glow of the quality, falling off inward
        inset = (9 + 2 * k) * SS
        d.rounded_rectangle((inset, inset, s - inset, s - inset), radius=12 * SS,
                            outline=rgb(colour, 90 - 14 * k), width=2 * SS)
    return reduce(image, 128, 128), (28, 28, 28, 28)


def recipe_skills_frame(path, m):
    return card(path, 128, 128, PAPER, QUALITIES[int(m.group(1))], 7, 16, (28, 28, 28, 28))


# The skill book, the skill page, the inner-power panel and the new-skill pop-up.

def recipe_skill_panel_frame(path, m):
    """The frame of the skill panels: paper with an ink rim and a thin gold line inside it."""
    image, border = card(path, 192, 192, PAPER, INK_GREYS[0], 7, 20, (44, 44, 44, 44))
    d = ImageDraw.Draw(image, "RGBA")
    d.rounded_rectangle((13, 13, 178, 178), radius=12, outline=rgb(GOLD, 200), width=2)
    return image, border


def recipe_skill_title_bg(path, m):
    """A group's title banner: a band in the group colour with forked ends and an ink rim."""
    w, h = 256, 64
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    fork = 18 * SS
    band = [(0, 0), (s_w, 0), (s_w - fork, s_h / 2), (s_w, s_h), (0, s_h), (fork, s_h / 2)]
    d.polygon(band, fill=shade(GROUPS[m.group(1)], 0.55))
    inner = [(5 * SS, 4 * SS), (s_w - 5 * SS, 4 * SS), (s_w - fork - 2 * SS, s_h / 2), (s_w - 5 * SS, s_h - 4 * SS),
             (5 * SS, s_h - 4 * SS), (fork + 2 * SS, s_h / 2)]
    d.polygon(inner, fill=rgb(GROUPS[m.group(1)]))
    d.rectangle((fork + 6 * SS, 8 * SS, s_w - fork - 6 * SS, 12 * SS), fill=(255, 255, 255, 50))
    return reduce(image, w, h), (40, 16, 40, 16)


def recipe_skill_select_frame(path, m):
    """The selected skill's frame: a gold brush ring round the cell, open in the middle."""
    size = 128
    image, d = canvas(size, size)
    s = size * SS
    brush_frame(d, (SS, SS, s - SS, s - SS), (0, 0, 0, 0), rgb(GOLD_DARK), 8 * SS, 18 * SS, rng(path))
    d.rounded_rectangle((4 * SS, 4 * SS, s - 4 * SS, s - 4 * SS), radius=16 * SS, outline=rgb(GOLD), width=3 * SS)
    image = reduce(image, size, size)
    # The brush frame paints its middle; the middle of a selection frame is the cell below.
    middle = Image.new("RGBA", (size - 24, size - 24), (0, 0, 0, 0))
    image.paste(middle, (12, 12))
    return image, (28, 28, 28, 28)


def recipe_level_up_arrow(path, m):
    """An affordable star or level: a green arrow pointing up, rimmed in ink."""
    w, h = 48, 56
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    pts = [(s_w * 0.5, s_h * 0.05), (s_w * 0.95, s_h * 0.5), (s_w * 0.68, s_h * 0.5), (s_w * 0.68, s_h * 0.95),
           (s_w * 0.32, s_h * 0.95), (s_w * 0.32, s_h * 0.5), (s_w * 0.05, s_h * 0.5)]
    d.polygon(pts, fill=rgb(QUALITIES[1]))
    d.line(pts + [pts[0]], fill=shade(QUALITIES[1], 0.45), width=2 * SS)
    d.polygon([(s_w * 0.5, s_h * 0.14), (s_w * 0.8, s_h * 0.45), (s_w * 0.5, s_h * 0.45)], fill=(255, 255, 255, 70))
    return reduce(image, w, h), None


def recipe_new_skill_mark(path, m):
    """The mark of a newly unlocked skill: a seal-red tag with a paper 新."""
    return seal_tag(64, 48, "新", 12, 0.68)


def recipe_skill_tip(path, m):
    """The skill tooltip: a paper bubble whose tail points down from the middle, or from near its left
    edge for a tile at the side of the screen (mirrored for the right side)."""
    w, h = 192, 112
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    tail_x = s_w * (0.5 if m.group(1) == "normal" else 0.2)
    body = s_h - 18 * SS
    brush_frame(d, (SS, SS, s_w - SS, body), rgb(PAPER), rgb(INK_GREYS[0]), 4 * SS, 14 * SS, rng(path), 1)
    d.polygon([(tail_x - 12 * SS, body - 5 * SS), (tail_x + 12 * SS, body - 5 * SS), (tail_x, s_h - SS)],
              fill=rgb(INK_GREYS[0]))
    d.polygon([(tail_x - 7 * SS, body - 6 * SS), (tail_x + 7 * SS, body - 6 * SS), (tail_x, s_h - 6 * SS)],
              fill=rgb(PAPER))
    return reduce(image, w, h), None


BUTTONS = {"blue": GROUPS["B"], "gray": INK_GREYS[1], "Gray": INK_GREYS[1], "yellow": GOLD,
           "green": GROUPS["C"]}


def plate(path, colour):
    """A button: a coloured plate with a 2 px ink outline and a light sheen along its top edge. The sheen
    stays inside the top border, so a stretched button keeps it at the edge, clear of the label."""
    w, h = 192, 72
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    brush_frame(d, (SS, SS, s_w - SS, s_h - SS), rgb(colour), rgb(INK), 2 * SS + 1, 16 * SS, rng(path), 1)
    # Laid over the plate (a translucent fill drawn straight onto the picture would replace the plate).
    sheen = Image.new("RGBA", image.size, (0, 0, 0, 0))
    ImageDraw.Draw(sheen).rounded_rectangle((7 * SS, 5 * SS, s_w - 7 * SS, 17 * SS), radius=6 * SS,
                                            fill=(255, 255, 255, 70))
    return reduce(Image.alpha_composite(image, sheen), w, h), (24, 24, 24, 24)


def recipe_button(path, m):
    return plate(path, BUTTONS[m.group(1)])


def recipe_guild_frame(path, m):
    edge = INK_GREYS[0] if m.group(1) == "1" else SEAL_DARK
    return card(path, 160, 160, PAPER, edge, 6, 16, (32, 32, 32, 32))


def person(path, state):
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.47, rgb(PAPER_SHADE), outline=rgb(PAPER_EDGE), width=3 * SS)
    disc(d, (s / 2, s * 0.38), s * 0.15, rgb(INK))
    d.pieslice((s * 0.2, s * 0.55, s * 0.8, s * 1.1), 180, 360, fill=rgb(INK))
    if state:
        colour = GROUPS["C"] if state == "free" else SEAL
        disc(d, (s * 0.78, s * 0.78), s * 0.14, rgb(colour), outline=rgb(PAPER), width=2 * SS)
        glyph(d, (s * 0.78, s * 0.78), "闲" if state == "free" else "行", round(s * 0.16), rgb(PAPER))
    return reduce(image, size, size), None


def recipe_guild_icon_person(path, m):
    return person(path, None)


def recipe_guild_person(path, m):
    return person(path, "free" if m.group(1) == "free" else "busy")


def recipe_num_frame(path, m):
    return card(path, 96, 48, PAPER_SHADE, INK_GREYS[0], 3, 12, (16, 16, 16, 16))


def recipe_board_slot(path, m):
    """A storage or equip slot: a sunken paper well; the locked one greyed, with a padlock."""
    locked = m.group(1) == "locked"
    image, border = card(path, 128, 128, INK_GREYS[2] if locked else PAPER_SHADE, INK_GREYS[1] if locked
                         else PAPER_EDGE, 5, 16, (28, 28, 28, 28))
    if locked:
        d = ImageDraw.Draw(image)
        d.arc((48, 34, 80, 70), 180, 360, fill=rgb(INK_GREYS[0]), width=6)
        d.rounded_rectangle((42, 54, 86, 90), radius=6, fill=rgb(INK_GREYS[0]))
        disc(d, (64, 70), 5, rgb(INK_GREYS[2]))
    return image, border


def recipe_equip_lock(path, m):
    """The lock mark of an equipment card: an ink padlock on a paper disc with a seal-red rim."""
    size = 48
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.48, rgb(SEAL))
    disc(d, (s / 2, s / 2), s * 0.42, rgb(PAPER))
    d.arc((s * 0.34, s * 0.18, s * 0.66, s * 0.52), 180, 360, fill=rgb(INK), width=round(s * 0.07))
    d.line((s * 0.34, s * 0.35, s * 0.34, s * 0.46), fill=rgb(INK), width=round(s * 0.07))
    d.line((s * 0.66, s * 0.35, s * 0.66, s * 0.46), fill=rgb(INK), width=round(s * 0.07))
    d.rounded_rectangle((s * 0.26, s * 0.44, s * 0.74, s * 0.8), radius=3 * SS, fill=rgb(INK))
    disc(d, (s / 2, s * 0.6), s * 0.05, rgb(PAPER))
    return reduce(image, size, size), None


def recipe_trash_can(path, m):
    """The recycling bin: an ink-rimmed bin with a lid, its slats and a seal-red band."""
    size = 128
    image, d = canvas(size, size)
    s = size * SS
    d.rounded_rectangle((s * 0.22, s * 0.3, s * 0.78, s * 0.92), radius=10 * SS, fill=rgb(PAPER_SHADE),
                        outline=rgb(INK), width=3 * SS)
    d.rounded_rectangle((s * 0.14, s * 0.18, s * 0.86, s * 0.3), radius=6 * SS, fill=rgb(INK_GREYS[1]),
                        outline=rgb(INK), width=3 * SS)
    d.rectangle((s * 0.42, s * 0.1, s * 0.58, s * 0.18), fill=rgb(INK))
    for x in (0.36, 0.5, 0.64):
        d.line([(s * x, s * 0.42), (s * x, s * 0.84)], fill=rgb(INK_GREYS[0]), width=4 * SS)
    d.rectangle((s * 0.22, s * 0.34, s * 0.78, s * 0.38), fill=rgb(SEAL))
    return reduce(image, size, size), None


def recipe_slot_hint(path, m):
    """The empty equip slot's hint: a gold arrow pointing down."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    pts = [(s * 0.3, s * 0.08), (s * 0.7, s * 0.08), (s * 0.7, s * 0.5), (s * 0.9, s * 0.5), (s * 0.5, s * 0.92),
           (s * 0.1, s * 0.5), (s * 0.3, s * 0.5)]
    d.polygon(pts, fill=rgb(GOLD), outline=rgb(GOLD_DARK))
    d.line(pts + [pts[0]], fill=rgb(GOLD_DARK), width=2 * SS)
    return reduce(image, size, size), None


def recipe_star(path, m):
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    pts = []
    for k in range(10):
        r = s * (0.47 if k % 2 == 0 else 0.2)
        a = math.radians(-90 + k * 36)
        pts.append((s / 2 + r * math.cos(a), s * 0.53 + r * math.sin(a)))
    d.polygon(pts, fill=rgb(GOLD), outline=rgb(GOLD_DARK))
    d.line(pts + [pts[0]], fill=rgb(GOLD_DARK), width=2 * SS)
    return reduce(image, size, size), None


def recipe_coin(path, m):
    """A gold cash coin: a disc with a square hole and a raised rim."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.47, rgb(GOLD_DARK))
    disc(d, (s / 2, s / 2), s * 0.42, rgb(GOLD))
    d.ellipse((s * 0.17, s * 0.17, s * 0.83, s * 0.83), outline=rgb(GOLD_DARK), width=2 * SS)
    d.rectangle((s * 0.4, s * 0.4, s * 0.6, s * 0.6), fill=shade(GOLD_DARK, 0.6), outline=rgb(GOLD_DARK), width=2 * SS)
    d.arc((s * 0.1, s * 0.1, s * 0.9, s * 0.9), 200, 250, fill=(255, 240, 200, 200), width=3 * SS)
    return reduce(image, size, size), None


def recipe_ingot(path, m):
    """A gold ingot (the coins, 元宝): a boat-shaped body with raised ends and a domed middle."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    body = [(s * 0.06, s * 0.40), (s * 0.22, s * 0.50), (s * 0.78, s * 0.50), (s * 0.94, s * 0.40),
            (s * 0.84, s * 0.70), (s * 0.66, s * 0.82), (s * 0.34, s * 0.82), (s * 0.16, s * 0.70)]
    d.polygon(body, fill=rgb(GOLD), outline=rgb(GOLD_DARK))
    d.line(body + [body[0]], fill=rgb(GOLD_DARK), width=2 * SS)
    d.ellipse((s * 0.30, s * 0.24, s * 0.70, s * 0.62), fill=rgb(GOLD), outline=rgb(GOLD_DARK), width=2 * SS)
    d.line([(s * 0.22, s * 0.50), (s * 0.78, s * 0.50)], fill=rgb(GOLD_DARK), width=2 * SS)
    d.arc((s * 0.36, s * 0.29, s * 0.64, s * 0.57), 200, 260, fill=(255, 240, 200, 220), width=3 * SS)
    d.line([(s * 0.30, s * 0.62), (s * 0.70, s * 0.62)], fill=(255, 240, 200, 160), width=2 * SS)
    return reduce(image, size, size), None


def recipe_reward_glow(path, m):
    """A soft white glow, fading from the middle; the game tints it (the box's idle glow, rare cards)."""
    size = 128
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    px = image.load()
    for y in range(size):
        for x in range(size):
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            a = max(0.0, 1 - r) ** 1.8
            px[x, y] = (255, 255, 255, round(255 * a))
    return image, None


def recipe_reward_burst(path, m):
    """The box's burst as it opens: sixteen tapering white rays round a bright core; the game tints it."""
    size = 256
    s = size * SS
    c = s / 2
    mask = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(mask)
    for k in range(16):
        a = 2 * math.pi * k / 16
        long = 0.48 if k % 2 == 0 else 0.34
        tip = (c + math.cos(a) * s * long, c + math.sin(a) * s * long)
        left = (c + math.cos(a - 0.08) * s * 0.12, c + math.sin(a - 0.08) * s * 0.12)
        right = (c + math.cos(a + 0.08) * s * 0.12, c + math.sin(a + 0.08) * s * 0.12)
        d.polygon([left, tip, right], fill=200)
    d.ellipse((c - s * 0.15, c - s * 0.15, c + s * 0.15, c + s * 0.15), fill=255)
    # Blurred as a mask over plain white, so the soft edges stay white rather than greying.
    image = Image.new("RGBA", (s, s), (255, 255, 255, 0))
    image.putalpha(mask.filter(ImageFilter.GaussianBlur(3 * SS)))
    return reduce(image, size, size), None


def recipe_mark_upgrade(path, m):
    """The upgrade mark: a green arrow pointing up, outlined in ink."""
    size = 48
    image, d = canvas(size, size)
    s = size * SS
    pts = [(s * 0.5, s * 0.08), (s * 0.9, s * 0.5), (s * 0.66, s * 0.5), (s * 0.66, s * 0.92),
           (s * 0.34, s * 0.92), (s * 0.34, s * 0.5), (s * 0.1, s * 0.5)]
    d.polygon(pts, fill=rgb(QUALITIES[1]))
    d.line(pts + [pts[0]], fill=rgb(INK), width=3 * SS, joint="curve")
    return reduce(image, size, size), None


def recipe_mark_extra(path, m):
    """The extra-draw mark: a seal-red disc with a paper rim and a plus."""
    size = 48
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.46, rgb(PAPER))
    disc(d, (s / 2, s / 2), s * 0.4, rgb(SEAL))
    d.rectangle((s * 0.44, s * 0.24, s * 0.56, s * 0.76), fill=rgb(PAPER))
    d.rectangle((s * 0.24, s * 0.44, s * 0.76, s * 0.56), fill=rgb(PAPER))
    return reduce(image, size, size), None


def recipe_icon_ad(path, m):
    """The advert mark: a play triangle on a small screen."""
    size = 48
    image, d = canvas(size, size)
    s = size * SS
    d.rounded_rectangle((s * 0.06, s * 0.16, s * 0.94, s * 0.84), radius=6 * SS, fill=rgb(PAPER),
                        outline=rgb(INK), width=3 * SS)
    d.polygon([(s * 0.4, s * 0.32), (s * 0.7, s * 0.5), (s * 0.4, s * 0.68)], fill=rgb(SEAL))
    return reduce(image, size, size), None


def recipe_mark_taken(path, m):
    """The taken mark of a free card: a round seal-red stamp with a tick."""
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.46, rgb(SEAL, 220))
    disc(d, (s / 2, s / 2), s * 0.39, None, outline=rgb(PAPER), width=3 * SS)
    d.line([(s * 0.3, s * 0.52), (s * 0.45, s * 0.66), (s * 0.72, s * 0.36)], fill=rgb(PAPER), width=8 * SS,
           joint="curve")
    return image.rotate(-12, resample=Image.BICUBIC).resize((size, size), Image.LANCZOS), None


def seal_tag(w, h, text, radius, text_scale):
    """A seal-red tag with rounded corners and a paper glyph."""
    image, d = canvas(w, h)
    d.rounded_rectangle((SS, SS, w * SS - SS, h * SS - SS), radius=radius * SS, fill=rgb(SEAL), outline=rgb(SEAL_DARK),
                        width=2 * SS)
    glyph(d, (w * SS / 2, h * SS / 2), text, round(h * SS * text_scale), rgb(PAPER))
    return reduce(image, w, h), None


def recipe_level_tag(path, m):
    return seal_tag(64, 40, "级", 8, 0.7)


# The buff icons: a picture on paper in a ring, gold when the buff helps its bearer, purple when it harms.
def _drop(d, P, x, y, k, fill):
    _outline(d, [P(x, y - 0.3 * k)] + [P(x + 0.2 * k * math.cos(math.radians(a)), y + 0.06 * k + 0.2 * k *
                                         math.sin(math.radians(a))) for a in range(-20, 201, 20)], fill, 2 * SS)


def _shield(d, P, fill):
    _outline(d, [P(0.5, 0.18), P(0.78, 0.28), P(0.74, 0.56), P(0.5, 0.82), P(0.26, 0.56), P(0.22, 0.28)], fill, 2 * SS)


def _arrow(d, P, up, fill):
    y = (lambda v: v) if up else (lambda v: 1 - v)
    _outline(d, [P(0.5, y(0.18)), P(0.78, y(0.5)), P(0.62, y(0.5)), P(0.62, y(0.82)), P(0.38, y(0.82)),
                 P(0.38, y(0.5)), P(0.22, y(0.5))], fill, 2 * SS)


def buff_picture(kind, d, P, s):
    red, green = rgb(SEAL), rgb(QUALITIES[1])
    if kind == "qianghua":
        _arrow(d, P, True, red)
    elif kind == "shuairuo":
        _arrow(d, P, False, rgb(QUALITIES[3]))
    elif kind == "baoji":
        pts = []
        for k in range(16):
            r = 0.34 if k % 2 == 0 else 0.16
            a = math.radians(-90 + k * 22.5)
            pts.append(P(0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
        _outline(d, pts, rgb(GOLD), 2 * SS)
        disc(d, P(0.5, 0.5), 0.08 * s, red)
    elif kind == "lianji":
        for x in (0.26, 0.5):
            _outline(d, [P(x, 0.24), P(x + 0.12, 0.24), P(x + 0.3, 0.5), P(x + 0.12, 0.76), P(x, 0.76),
                         P(x + 0.18, 0.5)], red, 2 * SS)
    elif kind == "xixue":
        _drop(d, P, 0.42, 0.52, 1.0, red)
        d.line([P(0.64, 0.36), P(0.82, 0.36)], fill=green, width=4 * SS)
        d.line([P(0.73, 0.27), P(0.73, 0.45)], fill=green, width=4 * SS)
    elif kind == "shixue":
        _drop(d, P, 0.5, 0.52, 1.1, red)
        d.polygon([P(0.42, 0.5), P(0.5, 0.5), P(0.46, 0.66)], fill=rgb(PAPER))
        d.polygon([P(0.52, 0.5), P(0.6, 0.5), P(0.56, 0.66)], fill=rgb(PAPER))
    elif kind == "du":
        _drop(d, P, 0.5, 0.52, 1.1, rgb("#5E9E3A"))
        for x, y, r in ((0.44, 0.6, 0.05), (0.56, 0.48, 0.035)):
            disc(d, P(x, y), r * s, rgb("#B7E08A"))
    elif kind == "paidu":
        _drop(d, P, 0.5, 0.52, 1.1, rgb("#5E9E3A"))
        d.line([P(0.24, 0.76), P(0.76, 0.24)], fill=red, width=5 * SS)
    elif kind == "pofang":
        _shield(d, P, rgb(INK_GREYS[2]))
        d.line([P(0.5, 0.18), P(0.44, 0.38), P(0.56, 0.5), P(0.46, 0.66), P(0.5, 0.82)], fill=red, width=3 * SS)
    elif kind == "tiebi":
        _shield(d, P, rgb(INK_GREYS[1]))
        _outline(d, [P(0.5, 0.28), P(0.66, 0.34), P(0.63, 0.54), P(0.5, 0.7), P(0.37, 0.54), P(0.34, 0.34)],
                 rgb(INK_GREYS[2]), SS)
    elif kind == "huifu":
        for box in ((0.4, 0.2, 0.6, 0.8), (0.2, 0.4, 0.8, 0.6)):
            d.rectangle((*P(box[0], box[1]), *P(box[2], box[3])), fill=green)
        d.line([P(0.4, 0.2), P(0.6, 0.2), P(0.6, 0.4), P(0.8, 0.4), P(0.8, 0.6), P(0.6, 0.6), P(0.6, 0.8),
                P(0.4, 0.8), P(0.4, 0.6), P(0.2, 0.6), P(0.2, 0.4), P(0.4, 0.4), P(0.4, 0.2)], fill=rgb(INK),
               width=2 * SS)
    elif kind == "xuli":
        _outline(d, [P(0.58, 0.14), P(0.28, 0.56), P(0.48, 0.56), P(0.4, 0.86), P(0.72, 0.42), P(0.52, 0.42)],
                 rgb(GOLD), 2 * SS)
    else:  # qiangqusan: a burst that clears every mark
        for k in range(8):
            a = math.radians(k * 45)
            d.line([P(0.5 + 0.16 * math.cos(a), 0.5 + 0.16 * math.sin(a)),
                    P(0.5 + 0.34 * math.cos(a), 0.5 + 0.34 * math.sin(a))], fill=rgb(GOLD_DARK), width=3 * SS)
        disc(d, P(0.5, 0.5), 0.12 * s, rgb(GOLD), outline=rgb(INK), width=2 * SS)


BUFF_HELPS = {"baoji": True, "du": False, "huifu": True, "lianji": True, "paidu": True, "pofang": False,
              "qianghua": True, "qiangqusan": True, "shixue": True, "shuairuo": False, "tiebi": True,
              "xixue": True, "xuli": True}


def recipe_buff(path, m):
    kind = m.group(1)
    helps = BUFF_HELPS[kind]
    image, d, s, P = _icon(64)
    ring = GOLD if helps else QUALITIES[3]
    disc(d, (s / 2, s / 2), s * 0.48, shade(ring, 0.6))
    disc(d, (s / 2, s / 2), s * 0.42, rgb(PAPER))
    buff_picture(kind, d, P, s)
    return reduce(image, 64, 64), None


# The six equipment sets: colour of the piece and the emblem glyph in its corner.
SETS = {"Cloth": ("#8A7A66", "布"), "Bamboo": ("#4E8A4A", "竹"), "Sand": ("#B88A3E", "沙"),
        "Frost": ("#6FA3C7", "霜"), "Blood": ("#9E2A22", "血"), "Dragon": ("#D4A93A", "龙")}


def recipe_equipment(path, m):
    colour, emblem = SETS[m.group(1)]
    size = 128
    image, d = canvas(size, size)
    s = size * SS
    equipment_shape(d, s, m.group(2), colour, INK)
    seal(d, (s * 0.7, s * 0.7, s * 0.95, s * 0.95), emblem, round(s * 0.18))
    return reduce(image, size, size), None


def equipment_shape(d, s, kind, colour, outline):
    """The blade, robe, boot or charm of an equipment type, drawn over a canvas of side s."""
    ink, fill = rgb(outline), rgb(colour)
    line = 4 * SS
    if kind == "Weapon":  # a straight blade with guard and tassel, on the diagonal
        d.polygon([(s * 0.26, s * 0.78), (s * 0.78, s * 0.2), (s * 0.84, s * 0.16), (s * 0.8, s * 0.24),
                   (s * 0.3, s * 0.82)], fill=rgb("#D8DCE0"), outline=ink)
        d.line([(s * 0.2, s * 0.68), (s * 0.38, s * 0.88)], fill=fill, width=line * 2)
        d.line([(s * 0.27, s * 0.8), (s * 0.14, s * 0.94)], fill=ink, width=line * 2)
        d.line([(s * 0.14, s * 0.94), (s * 0.1, s * 0.99)], fill=rgb(SEAL), width=line)
    elif kind == "Armor":  # a robe with crossed collar and sash
        d.polygon([(s * 0.3, s * 0.18), (s * 0.7, s * 0.18), (s * 0.92, s * 0.42), (s * 0.78, s * 0.5),
                   (s * 0.74, s * 0.9), (s * 0.26, s * 0.9), (s * 0.22, s * 0.5), (s * 0.08, s * 0.42)],
                  fill=fill, outline=ink, width=line)
        d.line([(s * 0.38, s * 0.18), (s * 0.6, s * 0.5)], fill=ink, width=line)
        d.line([(s * 0.62, s * 0.18), (s * 0.5, s * 0.36)], fill=ink, width=line)
        d.rectangle((s * 0.25, s * 0.5, s * 0.75, s * 0.58), fill=ink)
    elif kind == "Shoe":  # a cloth boot
        d.polygon([(s * 0.32, s * 0.14), (s * 0.6, s * 0.14), (s * 0.6, s * 0.62), (s * 0.88, s * 0.74),
                   (s * 0.88, s * 0.86), (s * 0.26, s * 0.86), (s * 0.3, s * 0.5)], fill=fill, outline=ink,
                  width=line)
        d.rectangle((s * 0.3, s * 0.14, s * 0.62, s * 0.24), fill=shade(colour, 0.7), outline=ink, width=line)
        d.line([(s * 0.26, s * 0.86), (s * 0.88, s * 0.86)], fill=ink, width=line * 2)
    else:  # a jade charm on a cord
        d.line([(s * 0.5, s * 0.08), (s * 0.5, s * 0.3)], fill=rgb(SEAL), width=line)
        disc(d, (s * 0.5, s * 0.55), s * 0.26, fill, ink, line)
        disc(d, (s * 0.5, s * 0.55), s * 0.09, rgb(PAPER_SHADE), ink, line)
        d.line([(s * 0.44, s * 0.82), (s * 0.4, s * 0.96)], fill=rgb(SEAL), width=line)
        d.line([(s * 0.56, s * 0.82), (s * 0.6, s * 0.96)], fill=rgb(SEAL), width=line)


def recipe_equip_slot(path, m):
    """A worn slot of the bag: a sunken paper well with the faded silhouette of the type it holds."""
    size = 128
    image, _ = card(path, size, size, PAPER_SHADE, PAPER_EDGE, 5, 16, (28, 28, 28, 28))
    shape, d = canvas(size, size)
    equipment_shape(d, size * SS, m.group(1), INK_GREYS[2], INK_GREYS[1])
    shape = reduce(shape, size, size)
    shape.putalpha(shape.getchannel("A").point(lambda a: a * 55 // 100))
    inner = round(size * 0.7)
    shape = shape.resize((inner, inner), Image.LANCZOS)
    offset = (size - inner) // 2
    image.alpha_composite(shape, (offset, offset))
    return image, None


def recipe_red_point(path, m):
    """A new-thing mark: a seal-red disc with a light rim."""
    size = 32
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.48, rgb(PAPER))
    disc(d, (s / 2, s / 2), s * 0.38, rgb(SEAL))
    return reduce(image, size, size), None


def recipe_iron(path, m):
    """Iron, the equipment material: a forged ingot in ink greys with a lit top face."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    body = [(s * 0.12, s * 0.5), (s * 0.3, s * 0.36), (s * 0.88, s * 0.36), (s * 0.88, s * 0.64),
            (s * 0.7, s * 0.82), (s * 0.12, s * 0.82)]
    d.polygon(body, fill=rgb(INK_GREYS[1]), outline=rgb(INK))
    d.line(body + [body[0]], fill=rgb(INK), width=2 * SS)
    top = [(s * 0.12, s * 0.5), (s * 0.3, s * 0.36), (s * 0.88, s * 0.36), (s * 0.7, s * 0.5)]
    d.polygon(top, fill=rgb(INK_GREYS[2]), outline=rgb(INK))
    d.line(top + [top[0]], fill=rgb(INK), width=2 * SS)
    d.line([(s * 0.7, s * 0.5), (s * 0.7, s * 0.82)], fill=rgb(INK), width=2 * SS)
    d.line([(s * 0.32, s * 0.44), (s * 0.62, s * 0.44)], fill=(255, 255, 255, 170), width=2 * SS)
    return reduce(image, size, size), None


def recipe_upgrade_burst(path, m):
    """The upgrade burst behind a piece: a gold glow with twelve rays, fading to nothing at the edge."""
    size = 256
    image, d = canvas(size, size)
    s = size * SS
    c = s / 2
    for k in range(12):
        a = math.radians(k * 30)
        w = math.radians(5)
        d.polygon([(c, c), (c + s * 0.5 * math.cos(a - w), c + s * 0.5 * math.sin(a - w)),
                   (c + s * 0.5 * math.cos(a + w), c + s * 0.5 * math.sin(a + w))], fill=rgb(GOLD, 150))
    for r, alpha in ((0.3, 60), (0.22, 110), (0.14, 170)):
        disc(d, (c, c), s * r, rgb(GOLD, alpha))
    image = reduce(image, size, size).filter(ImageFilter.GaussianBlur(2))
    return image, None


# Head portraits: faction hat colour and shape.
FACTIONS = {"Bandit": ("#6B4A2E", "band"), "Bamboo": ("#C9B27A", "straw"), "Desert": ("#D9C7A0", "turban"),
            "Snow": ("#E8EEF2", "fur"), "Cult": ("#5A2348", "hood"), "Palace": ("#2B2B33", "official")}


def recipe_head(path, m):
    faction, who = m.group(1), m.group(2)
    enemy = data_json(f"Config/Enemy/{faction}_{who}.json")
    boss = enemy.get("enemyType") == "Boss"
    hat, shape = FACTIONS[faction]
    r = rng(path)
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.48, rgb(SEAL if boss else INK_GREYS[0]))
    disc(d, (s / 2, s / 2), s * 0.44, rgb(PAPER_SHADE))
    skin = mix("#E6C29A", "#B07A52", r.uniform(0, 0.7))
    d.ellipse((s * 0.3, s * 0.28, s * 0.7, s * 0.78), fill=skin, outline=rgb(INK), width=2 * SS)
    eye_y = s * (0.5 + r.uniform(-0.02, 0.02))
    for ex in (0.41, 0.59):  # brush-stroke eyes and brows, stern for bosses
        d.line([(s * (ex - 0.05), eye_y), (s * (ex + 0.05), eye_y)], fill=rgb(INK), width=2 * SS)
        tilt = 0.03 if boss else 0.01
        d.line([(s * (ex - 0.06), eye_y - s * (0.06 + (tilt if ex < 0.5 else 0))),
                (s * (ex + 0.06), eye_y - s * (0.06 + (0 if ex < 0.5 else tilt)))], fill=rgb(INK), width=3 * SS)
    d.line([(s * 0.45, s * 0.66), (s * 0.55, s * 0.66)], fill=rgb(INK), width=2 * SS)
    if r.random() < 0.5 or boss:  # a beard
        d.polygon([(s * 0.4, s * 0.7), (s * 0.6, s * 0.7), (s * 0.5, s * 0.86)], fill=rgb(INK))
    hat_colour = rgb(hat)
    if shape == "band":
        d.pieslice((s * 0.28, s * 0.16, s * 0.72, s * 0.6), 180, 360, fill=rgb(INK))
        d.rectangle((s * 0.28, s * 0.33, s * 0.72, s * 0.39), fill=rgb(SEAL))
    elif shape == "straw":
        d.polygon([(s * 0.12, s * 0.38), (s * 0.5, s * 0.12), (s * 0.88, s * 0.38)], fill=hat_colour,
                  outline=rgb(INK))
    elif shape == "turban":
        d.pieslice((s * 0.26, s * 0.12, s * 0.74, s * 0.6), 180, 360, fill=hat_colour, outline=rgb(INK))
        disc(d, (s * 0.5, s * 0.26), s * 0.04, rgb(SEAL))
    elif shape == "fur":
        d.rounded_rectangle((s * 0.26, s * 0.16, s * 0.74, s * 0.38), radius=8 * SS, fill=hat_colour,
                            outline=rgb(INK_GREYS[1]), width=2 * SS)
    elif shape == "hood":
        d.polygon([(s * 0.22, s * 0.8), (s * 0.26, s * 0.3), (s * 0.5, s * 0.12), (s * 0.74, s * 0.3),
                   (s * 0.78, s * 0.8), (s * 0.7, s * 0.8), (s * 0.68, s * 0.36), (s * 0.32, s * 0.36),
                   (s * 0.3, s * 0.8)], fill=hat_colour)
    else:
        d.rectangle((s * 0.3, s * 0.16, s * 0.7, s * 0.34), fill=hat_colour)
        d.rectangle((s * 0.16, s * 0.26, s * 0.84, s * 0.3), fill=hat_colour)
    if boss:
        seal(d, (s * 0.72, s * 0.72, s * 0.94, s * 0.94), "首", round(s * 0.15))
    return reduce(image, size, size), None


def recipe_level_bar(path, m):
    """Stage marks: an ordinary stage is a sword on a grey ring, a boss a horned mask on a seal-red one."""
    boss = m.group(1) == "boss"
    image, d, s, P = _icon(64)
    ring = SEAL if boss else INK_GREYS[1]
    disc(d, (s / 2, s / 2), s * 0.47, shade(ring, 0.6))
    disc(d, (s / 2, s / 2), s * 0.42, rgb(ring))
    disc(d, (s / 2, s / 2), s * 0.33, rgb(PAPER), outline=shade(ring, 0.7), width=SS * 2)
    if boss:
        for side in (-1, 1):  # horns
            _outline(d, [P(0.5 + side * 0.12, 0.34), P(0.5 + side * 0.3, 0.12), P(0.5 + side * 0.22, 0.4)],
                     rgb(INK), SS)
        _outline(d, [P(0.3, 0.36), P(0.7, 0.36), P(0.68, 0.62), P(0.5, 0.78), P(0.32, 0.62)], rgb(SEAL_DARK), 2 * SS)
        for side in (-1, 1):  # eyes
            d.polygon([P(0.5 + side * 0.06, 0.48), P(0.5 + side * 0.16, 0.44), P(0.5 + side * 0.14, 0.52)],
                      fill=rgb(GOLD))
    else:
        _sword(d, P, (0.28, 0.76), (0.74, 0.24), INK_GREYS[0])
    return reduce(image, 64, 64), None


def recipe_rank(path, m):
    index = int(m.group(1))
    names = [info["levelName"] for info in data_json("Config/GameConfig.json")["levelInfos"]]
    text = names[index][0] if index < len(names) else str(index + 1)
    ring = QUALITIES[min(4, index // 2)]
    return medallion(path, ring, text, 96)


def chest(path, body, trim, opened, size=(160, 128)):
    w, h = size
    image, d = canvas(w, h)
    W, H = w * SS, h * SS
    ink = rgb(INK)
    if opened:  # the gold glow rising from the open chest
        glow = Image.new("RGBA", image.size, (0, 0, 0, 0))
        gd = ImageDraw.Draw(glow)
        disc(gd, (W / 2, H * 0.45), W * 0.34, rgb(GOLD, 200))
        image.alpha_composite(glow.filter(ImageFilter.GaussianBlur(8 * SS)))
    d.rounded_rectangle((W * 0.12, H * 0.48, W * 0.88, H * 0.92), radius=6 * SS, fill=rgb(body), outline=ink,
                        width=3 * SS)
    d.rectangle((W * 0.12, H * 0.62, W * 0.88, H * 0.67), fill=rgb(trim))
    if opened:
        d.polygon([(W * 0.12, H * 0.48), (W * 0.2, H * 0.12), (W * 0.8, H * 0.12), (W * 0.88, H * 0.48)],
                  fill=shade(body, 0.7), outline=ink)
        disc(d, (W * 0.38, H * 0.47), W * 0.05, rgb(GOLD), ink, SS)
        disc(d, (W * 0.55, H * 0.45), W * 0.06, rgb(GOLD), ink, SS)
    else:
        d.chord((W * 0.12, H * 0.22, W * 0.88, H * 0.74), 180, 360, fill=rgb(body), outline=ink, width=3 * SS)
        d.rectangle((W * 0.12, H * 0.46, W * 0.88, H * 0.5), fill=rgb(trim))
        d.rectangle((W * 0.45, H * 0.42, W * 0.55, H * 0.58), fill=rgb(trim), outline=ink, width=2 * SS)
    return reduce(image, w, h), None


def recipe_reward_box(path, m):
    return chest(path, SEAL_DARK, GOLD, m.group(1) == "open")


TREASURES = (("#6B4A2E", "#B3AAA0"), ("#2F6F9F", GOLD), ("#4E2A5E", GOLD), (SEAL, GOLD))


def recipe_treasure(path, m):
    body, trim = TREASURES[int(m.group(1)) % 4]
    return chest(path, body, trim, False)


# Scenery: the palette of each 50-level set (sky top and bottom, far to near ridge colours) and what the
# nearest layer holds.
SCENERY_LOOKS = {
    1: (NIGHT_TOP, NIGHT_BOTTOM, ("#56657A", "#3E4B5C", "#2A3440", "#161C22"), "pine"),
    2: (NIGHT_TOP, "#22342C", ("#4F6B5C", "#3A5246", "#263A30", "#121C17"), "bamboo"),
    3: ("#1A1812", "#3D3324", ("#7A6A50", "#5E5038", "#433826", "#231C12"), None),
    4: (NIGHT_TOP, "#2E3A48", ("#C4CCD6", "#8E9AA8", "#5E6A78", "#2A323C"), "pine"),
    5: ("#160E16", "#3A1E2A", ("#6A3A4E", "#4E2838", "#351A26", "#1A0C12"), "roof"),
    6: (NIGHT_TOP, "#2C2A3A", ("#5E5A6E", "#45425A", "#2E2C3E", "#16151E"), "roof"),
}


def landscape(path, w, h, look, periodic, paper=False):
    top, bottom, ridges, props = look
    r = rng(path)
    image = vertical_gradient(w, h, top, bottom)
    mist = (242, 230, 204) if paper else (200, 210, 225)
    layers = [(ridges[i], 0.28 + 0.12 * i, 0.22, 0.52 - 0.03 * i, max(0, 3 - i)) for i in range(4)]
    heights = top_frac = depth = None
    for heights, top_frac, depth in ink_layers(image, layers, r, periodic, mist):
        pass
    d = ImageDraw.Draw(image)
    if props:
        colour = rgb(ridges[3])
        for _ in range(5):
            x = r.randrange(int(w * 0.05), int(w * 0.95))
            y = h * (top_frac + depth * (1 - heights[x])) + h * 0.02
            size = h * r.uniform(0.12, 0.2)
            {"pine": pine, "bamboo": bamboo, "roof": roof}[props](d, x, y, size, colour)
    return image


def recipe_scenery(path, m):
    # Two segments of one ridge: each tiles with itself and with the other, along the way the fight moves.
    return landscape(path, 512, 384, SCENERY_LOOKS[int(m.group(1))], True), None


def recipe_challenge_map(path, m):
    index = int(m.group(1))
    look = SCENERY_LOOKS[index]
    paper_look = (PAPER, PAPER_SHADE, tuple(INK_GREYS[::-1]) + (INK,), look[3])
    if m.group(2):
        return landscape(path, 480, 270, paper_look, False, paper=True), None
    image, d = canvas(128, 128)
    s = 128 * SS
    scene = landscape(path, s, s, paper_look, False, paper=True)
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).ellipse((SS * 4, SS * 4, s - SS * 4, s - SS * 4), fill=255)
    image.paste(scene, (0, 0), mask)
    d.ellipse((SS * 3, SS * 3, s - SS * 3, s - SS * 3), outline=rgb(INK), width=3 * SS)
    glyph(d, (s / 2, s * 0.8), SCENERIES[index - 1][0], round(s * 0.22), rgb(SEAL), stroke=SS * 2,
          stroke_colour=rgb(PAPER))
    return reduce(image, 128, 128), None


# The opening pictures: one ink scene each, the hero's figure and a line of text in brush script.
OPENING = (("江湖路远", 1, 0.5), ("山贼作乱", 1, 0.3), ("拜师学艺", 2, 0.62), ("合招成势", 4, 0.45),
           ("名扬天下", 6, 0.55))


def recipe_opening(path, m):
    text, scenery, at = OPENING[int(m.group(1)) - 1]
    w, h = 450, 800
    look = (PAPER, PAPER_SHADE, tuple(INK_GREYS[::-1]) + (INK,), SCENERY_LOOKS[scenery][3])
    image = landscape(path, w, h, look, False, paper=True)
    # A pale halo of mist sets the figure off against the near hills.
    halo = Image.new("RGBA", image.size, (0, 0, 0, 0))
    disc(ImageDraw.Draw(halo), (w * at, h * 0.8), h * 0.13, rgb(PAPER, 230))
    image.alpha_composite(halo.filter(ImageFilter.GaussianBlur(h * 0.04)))
    d = ImageDraw.Draw(image)
    standing_figure(d, w * at, h * 0.9, h * 0.22, rgb(INK))
    # The line of text runs down the right side, closed by a red seal.
    x, y = w * 0.86, h * 0.1
    for ch in text:
        glyph(d, (x, y), ch, 46, rgb(INK))
        y += 52
    seal(d, (x - 18, y - 8, x + 18, y + 28), "武", 24)
    return image, None


# The story panel and its tree. The choice plates carry the colours of choice A and B, which the tree's
# lines repeat; the lines and end marks are drawn white so that the tree tints them by the choice.

def recipe_story_frame(path, m):
    return card(path, 192, 192, PAPER, SEAL_DARK, 8, 20, (44, 44, 44, 44))


STORY_PLATES = {"a": GROUPS["A"], "b": GROUPS["B"], "continue": GOLD}


def recipe_story_button(path, m):
    return plate(path, STORY_PLATES[m.group(1)])


def recipe_story_collected(path, m):
    """The reward already collected: a slanted seal 已领."""
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    seal(d, (s * 0.12, s * 0.12, s * 0.88, s * 0.88), "已领", round(s * 0.3))
    image = image.rotate(-12, resample=Image.BICUBIC)
    return reduce(image, size, size), None


def recipe_story_box(path, m):
    return card(path, 128, 96, PAPER, INK_GREYS[0], 4, 12, (20, 20, 20, 20))


def recipe_story_current(path, m):
    """The current step: a gold rim around its box."""
    w, h = 128, 96
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    for k in range(4):
        inset = (1 + 2 * k) * SS
        d.rounded_rectangle((inset, inset, s_w - inset, s_h - inset), radius=(14 - k) * SS,
                            outline=rgb(GOLD, 255 - 55 * k), width=2 * SS)
    return reduce(image, w, h), (22, 22, 22, 22)


def recipe_story_line(path, m):
    """A link of the tree: a brush stroke, thicker in the middle."""
    w, h = 64, 16
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    d.rounded_rectangle((0, s_h * 0.25, s_w, s_h * 0.75), radius=s_h * 0.25, fill=(255, 255, 255, 255))
    return reduce(image, w, h), (8, 0, 8, 0)


def recipe_story_end(path, m):
    """An ending choice on the tree: a ring with 终."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    d.ellipse((s * 0.06, s * 0.06, s * 0.94, s * 0.94), outline=(255, 255, 255, 255), width=5 * SS)
    glyph(d, (s / 2, s / 2), "终", round(s * 0.5), (255, 255, 255, 255))
    return reduce(image, size, size), None


def recipe_lv_frame(path, m):
    """The hero-level panel: paper with a gold rim, a rank's frame."""
    return card(path, 192, 192, PAPER, GOLD_DARK, 8, 18, (44, 44, 44, 44))


def recipe_exp_bar(path, m):
    """The experience bar: a sunken ink groove, and its gold fill with a light top edge."""
    w, h = 256, 32
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    if m.group(1) == "bg":
        d.rounded_rectangle((SS, SS, s_w - SS, s_h - SS), radius=14 * SS, fill=rgb(INK_GREYS[0]),
                            outline=rgb(PAPER_EDGE), width=2 * SS)
        return reduce(image, w, h), (14, 14, 14, 14)
    d.rectangle((0, 0, s_w, s_h), fill=rgb(GOLD))
    d.rectangle((0, s_h * 0.6, s_w, s_h), fill=rgb(GOLD_DARK))
    d.rectangle((0, 0, s_w, s_h * 0.2), fill=(255, 240, 200, 160))
    return reduce(image, w, h), None


def recipe_money(path, m):
    """Money: a stack of cash coins, seen from the side, with one standing in front."""
    size = 128
    image, d = canvas(size, size)
    s = size * SS
    for k in range(4):
        y = s * (0.78 - 0.1 * k)
        d.ellipse((s * 0.1, y - s * 0.08, s * 0.62, y + s * 0.08), fill=rgb(GOLD_DARK))
        d.ellipse((s * 0.1, y - s * 0.1, s * 0.62, y + s * 0.05), fill=rgb(GOLD), outline=rgb(GOLD_DARK),
                  width=SS)
    disc(d, (s * 0.68, s * 0.62), s * 0.26, rgb(GOLD_DARK))
    disc(d, (s * 0.68, s * 0.62), s * 0.22, rgb(GOLD))
    d.rectangle((s * 0.62, s * 0.56, s * 0.74, s * 0.68), fill=shade(GOLD_DARK, 0.6), outline=rgb(GOLD_DARK),
                width=SS)
    return reduce(image, size, size), None


def recipe_ad_bar(path, m):
    """The five-advert bar: an ink groove marked in five, and its seal-red fill."""
    w, h = 320, 40
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    if m.group(1) == "bg":
        d.rounded_rectangle((SS, SS, s_w - SS, s_h - SS), radius=10 * SS, fill=rgb(INK_GREYS[0]),
                            outline=rgb(PAPER_EDGE), width=2 * SS)
        for k in range(1, 5):
            x = s_w * k / 5
            d.line([(x, 4 * SS), (x, s_h - 4 * SS)], fill=rgb(PAPER_EDGE, 160), width=2 * SS)
        return reduce(image, w, h), None
    d.rectangle((0, 0, s_w, s_h), fill=rgb(SEAL))
    d.rectangle((0, s_h * 0.6, s_w, s_h), fill=rgb(SEAL_DARK))
    d.rectangle((0, 0, s_w, s_h * 0.2), fill=(255, 220, 200, 140))
    return reduce(image, w, h), None


def recipe_offer_video(path, m):
    """The advert offer: an unrolled scroll with a seal-red play mark."""
    w, h = 192, 144
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    brush_frame(d, (s_w * 0.1, s_h * 0.1, s_w * 0.9, s_h * 0.9), rgb(PAPER), rgb(PAPER_EDGE), 4 * SS, 10 * SS,
                rng(path))
    for x in (s_w * 0.06, s_w * 0.94):
        d.rounded_rectangle((x - 6 * SS, s_h * 0.04, x + 6 * SS, s_h * 0.96), radius=5 * SS, fill=rgb(INK_GREYS[0]))
    disc(d, (s_w / 2, s_h / 2), s_h * 0.28, rgb(SEAL), outline=rgb(SEAL_DARK), width=2 * SS)
    r = s_h * 0.13
    d.polygon([(s_w / 2 - r * 0.6, s_h / 2 - r), (s_w / 2 - r * 0.6, s_h / 2 + r), (s_w / 2 + r, s_h / 2)],
              fill=rgb(PAPER))
    return reduce(image, w, h), None


def recipe_arrow(path, m):
    """The slot hint's gold arrow turned to point right: this tile becomes that one."""
    image, _ = recipe_slot_hint(path, m)
    return image.rotate(90), None


def recipe_day_cell(path, m):
    """A sign-in day: a paper card with a gold rim."""
    return card(path, 128, 160, PAPER, GOLD_DARK, 5, 14, (28, 28, 28, 28))


def recipe_day_taken(path, m):
    """The taken mark of a sign-in day: a tilted seal stamp over a dimmed card."""
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    seal(d, (s * 0.18, s * 0.18, s * 0.82, s * 0.82), "签", round(s * 0.42))
    image = image.rotate(-12, resample=Image.BICUBIC)
    return reduce(image, size, size), None


# ---------------------------------------------------------------------------------------------------------
# The main screen's controls: icons that are pictures, not words, so that a player who reads no Chinese
# tells them apart; badges, the lock and the banners.

def _icon(size=64):
    image, d = canvas(size, size)
    s = size * SS
    return image, d, s, (lambda x, y: (x * s, y * s))


def _outline(d, points, fill, width):
    d.polygon(points, fill=fill)
    d.line(points + [points[0]], fill=rgb(INK), width=width, joint="curve")


def _coin(d, centre, r):
    x, y = centre
    disc(d, (x, y), r, rgb(GOLD_DARK))
    disc(d, (x, y), r * 0.88, rgb(GOLD))
    q = r * 0.26
    d.rectangle((x - q, y - q, x + q, y + q), fill=shade(GOLD_DARK, 0.6), outline=rgb(GOLD_DARK), width=2 * SS)


def _fist(d, P, x, y, k, fill):
    """A fist seen from the front at (x, y), k its size: four knuckles over a palm and a thumb."""
    w = rgb(INK)
    d.rounded_rectangle((*P(x - 0.2 * k, y - 0.1 * k), *P(x + 0.2 * k, y + 0.28 * k)), radius=0.08 * k * 64 * SS,
                        fill=fill, outline=w, width=2 * SS)
    for i in range(4):
        cx = x - 0.15 * k + i * 0.1 * k
        d.ellipse((*P(cx - 0.055 * k, y - 0.2 * k), *P(cx + 0.055 * k, y - 0.02 * k)), fill=fill, outline=w,
                  width=2 * SS)
    d.rounded_rectangle((*P(x - 0.2 * k, y + 0.02 * k), *P(x + 0.06 * k, y + 0.12 * k)), radius=0.04 * k * 64 * SS,
                        fill=fill, outline=w, width=2 * SS)


def icon_book(d, P, s):
    _outline(d, [P(0.5, 0.3), P(0.86, 0.2), P(0.86, 0.78), P(0.5, 0.88)], rgb(PAPER), 2 * SS)
    _outline(d, [P(0.5, 0.3), P(0.14, 0.2), P(0.14, 0.78), P(0.5, 0.88)], rgb(PAPER_SHADE), 2 * SS)
    for k in range(3):
        y = 0.38 + 0.12 * k
        d.line([P(0.22, y - 0.03), P(0.42, y + 0.02)], fill=rgb(INK_GREYS[1]), width=2 * SS)
        d.line([P(0.58, y + 0.02), P(0.78, y - 0.03)], fill=rgb(INK_GREYS[1]), width=2 * SS)
    d.polygon([P(0.62, 0.24), P(0.7, 0.22), P(0.7, 0.5), P(0.66, 0.45), P(0.62, 0.5)], fill=rgb(SEAL))


def icon_chest(d, P, s):
    body, trim = "#8A4B2A", GOLD
    d.rounded_rectangle((*P(0.14, 0.44), *P(0.86, 0.84)), radius=4 * SS, fill=rgb(body), outline=rgb(INK), width=2 * SS)
    d.chord((*P(0.14, 0.18), *P(0.86, 0.7)), 180, 360, fill=shade(body, 1.2), outline=rgb(INK), width=2 * SS)
    d.line([P(0.14, 0.44), P(0.86, 0.44)], fill=rgb(INK), width=2 * SS)
    for x in (0.3, 0.7):
        d.rectangle((*P(x - 0.04, 0.22), *P(x + 0.04, 0.84)), fill=rgb(trim))
    d.rounded_rectangle((*P(0.42, 0.38), *P(0.58, 0.56)), radius=2 * SS, fill=rgb(GOLD), outline=rgb(GOLD_DARK),
                        width=2 * SS)


def icon_armour(d, P, s):
    plate = INK_GREYS[1]
    _outline(d, [P(0.3, 0.16), P(0.42, 0.22), P(0.58, 0.22), P(0.7, 0.16), P(0.9, 0.3), P(0.8, 0.48),
                 P(0.74, 0.44), P(0.72, 0.86), P(0.28, 0.86), P(0.26, 0.44), P(0.2, 0.48), P(0.1, 0.3)],
             rgb(plate), 2 * SS)
    for k in range(4):
        y = 0.46 + 0.1 * k
        d.line([P(0.3, y), P(0.7, y)], fill=rgb(INK_GREYS[0]), width=2 * SS)
    d.polygon([P(0.42, 0.22), P(0.5, 0.36), P(0.58, 0.22)], fill=rgb(PAPER_SHADE))
    d.rectangle((*P(0.28, 0.66), *P(0.72, 0.7)), fill=rgb(SEAL))


def icon_meridians(d, P, s):
    """A figure sitting in meditation, its meridian points lit along the spine."""
    body, edge = rgb(PAPER_SHADE), rgb(INK)
    d.ellipse((*P(0.14, 0.6), *P(0.86, 0.88)), fill=body, outline=edge, width=2 * SS)
    _outline(d, [P(0.34, 0.36), P(0.16, 0.6), P(0.24, 0.66), P(0.38, 0.48)], body, 2 * SS)
    _outline(d, [P(0.66, 0.36), P(0.84, 0.6), P(0.76, 0.66), P(0.62, 0.48)], body, 2 * SS)
    _outline(d, [P(0.38, 0.32), P(0.62, 0.32), P(0.66, 0.66), P(0.34, 0.66)], body, 2 * SS)
    disc(d, P(0.5, 0.2), 0.1 * s, body, outline=edge, width=2 * SS)
    d.line([P(0.5, 0.2), P(0.5, 0.66)], fill=rgb(GOLD), width=2 * SS)
    for y in (0.3, 0.42, 0.54, 0.66):
        disc(d, P(0.5, y), 0.045 * s, rgb(GOLD), outline=rgb(GOLD_DARK), width=SS)


def icon_gate(d, P, s):
    wood = SEAL_DARK
    for x in (0.24, 0.76):
        d.rectangle((*P(x - 0.05, 0.3), *P(x + 0.05, 0.88)), fill=rgb(wood), outline=rgb(INK), width=2 * SS)
    d.polygon([P(0.06, 0.2), P(0.94, 0.2), P(0.84, 0.3), P(0.16, 0.3)], fill=rgb(INK))
    d.polygon([P(0.02, 0.14), P(0.5, 0.06), P(0.98, 0.14), P(0.9, 0.2), P(0.1, 0.2)], fill=rgb(INK_GREYS[0]))
    d.rectangle((*P(0.19, 0.42), *P(0.81, 0.48)), fill=rgb(wood), outline=rgb(INK), width=SS)
    d.rectangle((*P(0.4, 0.31), *P(0.6, 0.41)), fill=rgb(GOLD), outline=rgb(INK), width=SS)


def icon_scroll(d, P, s):
    d.rectangle((*P(0.2, 0.28), *P(0.8, 0.72)), fill=rgb(PAPER), outline=rgb(INK), width=2 * SS)
    for x in (0.16, 0.84):
        d.rounded_rectangle((*P(x - 0.06, 0.2), *P(x + 0.06, 0.8)), radius=3 * SS, fill=rgb("#8A4B2A"),
                            outline=rgb(INK), width=2 * SS)
    for k in range(4):
        y = 0.37 + 0.09 * k
        d.line([P(0.3, y), P(0.7 - 0.08 * (k % 2), y)], fill=rgb(INK_GREYS[0]), width=2 * SS)
    d.rectangle((*P(0.6, 0.58), *P(0.7, 0.68)), fill=rgb(SEAL))


def _sword(d, P, a, b, blade=INK_GREYS[2]):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    w = 0.045
    tip = (x1, y1)
    hilt = (x0 + ux * 0.22, y0 + uy * 0.22)
    _outline(d, [P(hilt[0] + px * w, hilt[1] + py * w), P(tip[0] - ux * 0.08 + px * w, tip[1] - uy * 0.08 + py * w),
                 P(*tip), P(tip[0] - ux * 0.08 - px * w, tip[1] - uy * 0.08 - py * w),
                 P(hilt[0] - px * w, hilt[1] - py * w)], rgb(blade), 2 * SS)
    g = 0.12
    d.line([P(hilt[0] + px * g, hilt[1] + py * g), P(hilt[0] - px * g, hilt[1] - py * g)], fill=rgb(GOLD_DARK),
           width=4 * SS)
    d.line([P(x0, y0), P(*hilt)], fill=rgb("#5A3A22"), width=5 * SS)


def icon_swords(d, P, s):
    _sword(d, P, (0.14, 0.86), (0.86, 0.14))
    _sword(d, P, (0.86, 0.86), (0.14, 0.14))


def icon_double_fist(d, P, s):
    _fist(d, P, 0.36, 0.5, 1.0, rgb("#E0B48A"))
    _fist(d, P, 0.64, 0.56, 1.0, rgb("#E8C29A"))
    for k in range(3):  # the strike's lines
        y = 0.22 + 0.08 * k
        d.line([P(0.72, y), P(0.9, y - 0.04)], fill=rgb(SEAL), width=2 * SS)


def icon_double_coins(d, P, s):
    _coin(d, P(0.38, 0.58), 0.26 * s)
    _coin(d, P(0.62, 0.42), 0.26 * s)
    d.arc((*P(0.4, 0.2), *P(0.84, 0.64)), 200, 250, fill=(255, 240, 200, 220), width=3 * SS)


def icon_merge(d, P, s):
    for x, y in ((0.08, 0.1), (0.08, 0.58)):
        d.rounded_rectangle((*P(x, y), *P(x + 0.3, y + 0.3)), radius=4 * SS, fill=rgb(GROUPS["A"]), outline=rgb(INK),
                            width=2 * SS)
    d.rounded_rectangle((*P(0.6, 0.3), *P(0.94, 0.7)), radius=5 * SS, fill=rgb(GOLD), outline=rgb(INK), width=2 * SS)
    for y0 in (0.25, 0.73):
        d.line([P(0.4, y0), P(0.54, 0.5)], fill=rgb(INK), width=3 * SS)
    d.polygon([P(0.5, 0.42), P(0.6, 0.5), P(0.5, 0.58)], fill=rgb(INK))


def icon_target(d, P, s):
    for r, colour in ((0.44, SEAL), (0.33, PAPER), (0.22, SEAL), (0.1, PAPER)):
        disc(d, P(0.5, 0.5), r * s, rgb(colour), outline=rgb(INK), width=SS)
    d.line([P(0.5, 0.5), P(0.92, 0.08)], fill=rgb(INK), width=3 * SS)
    d.polygon([P(0.84, 0.06), P(0.94, 0.06), P(0.94, 0.16)], fill=rgb(INK))


def icon_lock(d, P, s):
    d.arc((*P(0.28, 0.1), *P(0.72, 0.62)), 180, 360, fill=rgb(INK_GREYS[0]), width=7 * SS)
    d.line([P(0.28, 0.36), P(0.28, 0.48)], fill=rgb(INK_GREYS[0]), width=7 * SS)
    d.line([P(0.72, 0.36), P(0.72, 0.48)], fill=rgb(INK_GREYS[0]), width=7 * SS)
    d.rounded_rectangle((*P(0.16, 0.44), *P(0.84, 0.92)), radius=5 * SS, fill=rgb(GOLD), outline=rgb(GOLD_DARK),
                        width=2 * SS)
    disc(d, P(0.5, 0.62), 0.07 * s, rgb(INK))
    d.rectangle((*P(0.47, 0.64), *P(0.53, 0.8)), fill=rgb(INK))


def icon_up_arrow(d, P, s):
    _outline(d, [P(0.5, 0.06), P(0.92, 0.5), P(0.66, 0.5), P(0.66, 0.94), P(0.34, 0.94), P(0.34, 0.5), P(0.08, 0.5)],
             rgb(QUALITIES[1]), 2 * SS)


CONTROL_ICONS = {"book": icon_book, "chest": icon_chest, "armour": icon_armour, "meridians": icon_meridians,
                 "gate": icon_gate, "scroll": icon_scroll, "swords": icon_swords, "double_fist": icon_double_fist,
                 "double_coins": icon_double_coins, "merge": icon_merge, "target": icon_target, "lock": icon_lock,
                 "up_arrow": icon_up_arrow}


def recipe_control_icon(path, m):
    image, d, s, P = _icon(64)
    CONTROL_ICONS[m.group(1)](d, P, s)
    return reduce(image, 64, 64), None


def recipe_badge(path, m):
    """A badge: a seal-red dot with a paper rim (a number or a word is the game's text on it); the wide one
    holds a short word."""
    w, h = (64, 40) if m.group(1) == "_wide" else (40, 40)
    image, d = canvas(w, h)
    d.rounded_rectangle((SS, SS, w * SS - SS, h * SS - SS), radius=h * SS / 2 - SS, fill=rgb(SEAL),
                        outline=rgb(PAPER), width=3 * SS)
    shine = Image.new("RGBA", image.size, (0, 0, 0, 0))
    ImageDraw.Draw(shine).arc((5 * SS, 4 * SS, w * SS - 5 * SS, h * SS - 4 * SS), 200, 250,
                              fill=(255, 255, 255, 110), width=2 * SS)
    border = (18, 18, 18, 18) if m.group(1) == "_wide" else None
    return reduce(Image.alpha_composite(image, shine), w, h), border


def recipe_note_paper(path, m):
    """A short note on paper (the recommended power), framed in ink."""
    return card(path, 128, 64, PAPER, INK_GREYS[0], 4, 12, (20, 20, 20, 20))


def recipe_skin_page(path, m):
    """A page of the skin strip: a paper card with an ink rim and a pale ground under the standing figure."""
    image, border = card(path, 160, 160, PAPER, INK_GREYS[1], 5, 16, (32, 32, 32, 32))
    d = ImageDraw.Draw(image, "RGBA")
    d.ellipse((34, 118, 126, 138), fill=rgb(PAPER_SHADE, 200))
    return image, border


def recipe_skin_select(path, m):
    """The select button of the skin panel: a seal-red plate."""
    return plate(path, SEAL)


def recipe_banner(path, m):
    """A ribbon banner for the stage and result titles: a band with gold trims and swallow-tail ends; the
    ends are the nine-slice border, so the band stretches across the screen."""
    colour = {"stage": INK, "win": SEAL, "lose": INK_GREYS[0]}[m.group(1)]
    w, h = 256, 96
    image, d = canvas(w, h)
    S = SS
    d.polygon([(0, 14 * S), (56 * S, 14 * S), (56 * S, 82 * S), (0, 82 * S), (22 * S, 48 * S)],
              fill=shade(colour, 0.7))
    d.polygon([(w * S, 14 * S), (w * S - 56 * S, 14 * S), (w * S - 56 * S, 82 * S), (w * S, 82 * S),
               (w * S - 22 * S, 48 * S)], fill=shade(colour, 0.7))
    d.rectangle((30 * S, 8 * S, w * S - 30 * S, 88 * S), fill=rgb(colour, 235))
    for y in (12, 80):
        d.rectangle((30 * S, y * S, w * S - 30 * S, (y + 4) * S), fill=rgb(GOLD))
    return reduce(image, w, h), (60, 20, 60, 20)


# The meridian panel: its tabs, the points of a line (closed, open, the next to open), the body figure the
# points lie on (front for the conception vessel, back for the governing vessel) and the power icon.

MERIDIAN_BLUE = "#3F7FD1"


def recipe_meridian_tab(path, m):
    return plate(path, MERIDIAN_BLUE if m.group(1) == "on" else INK_GREYS[2])


def recipe_meridian_point(path, m):
    """A point: a dull ink ring when closed, a filled blue bead when open, a gold bead with a halo next."""
    size = 48
    image, d = canvas(size, size)
    s = size * SS
    c = (s / 2, s / 2)
    kind = m.group(1)
    if kind == "closed":
        disc(d, c, s * 0.3, rgb(PAPER_SHADE), rgb(INK_GREYS[1]), 3 * SS)
    elif kind == "open":
        disc(d, c, s * 0.34, rgb(MERIDIAN_BLUE), rgb(INK), 2 * SS)
        disc(d, (s * 0.42, s * 0.4), s * 0.09, (255, 255, 255, 170))
    else:
        for k in range(4):
            disc(d, c, s * (0.48 - 0.03 * k), rgb(GOLD, 40 + 30 * k))
        disc(d, c, s * 0.3, rgb(GOLD), rgb(GOLD_DARK), 2 * SS)
    return reduce(image, size, size), None


def recipe_meridian_body(path, m):
    """A seated figure in pale ink, facing the viewer or turned away, with the channel up its middle."""
    w, h = 280, 450
    image, d = canvas(w, h)
    s_w, s_h = w * SS, h * SS
    body = rgb(INK_GREYS[2], 150)
    edge = rgb(INK_GREYS[1], 220)
    cx = s_w / 2
    disc(d, (cx, s_h * 0.12), s_w * 0.11, body, edge, 2 * SS)
    d.rounded_rectangle((cx - s_w * 0.05, s_h * 0.18, cx + s_w * 0.05, s_h * 0.24), radius=SS * 4, fill=body)
    d.polygon([(cx - s_w * 0.24, s_h * 0.24), (cx + s_w * 0.24, s_h * 0.24), (cx + s_w * 0.2, s_h * 0.72),
               (cx - s_w * 0.2, s_h * 0.72)], fill=body, outline=edge)
    for side in (-1, 1):
        d.line([(cx + side * s_w * 0.23, s_h * 0.26), (cx + side * s_w * 0.34, s_h * 0.5),
                (cx + side * s_w * 0.16, s_h * 0.68)], fill=edge, width=10 * SS, joint="curve")
    d.ellipse((cx - s_w * 0.46, s_h * 0.66, cx + s_w * 0.46, s_h * 0.86), fill=body, outline=edge, width=2 * SS)
    channel = rgb(MERIDIAN_BLUE, 150)
    if m.group(1) == "front":
        d.line([(cx, s_h * 0.7), (cx, s_h * 0.2)], fill=channel, width=3 * SS)
    else:
        d.line([(cx, s_h * 0.7), (cx, s_h * 0.06)], fill=channel, width=3 * SS)
        d.arc((cx - s_w * 0.11, s_h * 0.01, cx + s_w * 0.11, s_h * 0.23), 180, 360, fill=channel, width=3 * SS)
    return reduce(image, w, h), None


def recipe_acupower(path, m):
    """Acupoint power: a blue flame-shaped drop with a light core."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s * 0.6), s * 0.3, rgb(MERIDIAN_BLUE), rgb(INK), 2 * SS)
    d.polygon([(s * 0.24, s * 0.52), (s / 2, s * 0.06), (s * 0.76, s * 0.52)], fill=rgb(MERIDIAN_BLUE))
    disc(d, (s / 2, s * 0.62), s * 0.12, (220, 236, 255, 255))
    return reduce(image, size, size), None



# The school: its tabs, and a portrait per disciple of the roster, in colour once recruited and in pale
# grey while not yet.

SCHOOL_TAB = "#9C3B2E"
DISCIPLE_ROBES = ("#2F6F9F", "#C2562B", "#8E55C8", "#4E8A4A", "#B0457A", "#3F5F7F", "#7A5230", "#5DAA5A",
                  "#2B2B33", "#6C7FD1", "#A07A20", "#9C3B2E")


def recipe_school_tab(path, m):
    return plate(path, SCHOOL_TAB if m.group(1) == "on" else INK_GREYS[2])


def recipe_disciple_head(path, m):
    """A disciple: a round portrait, the robe's collar in the disciple's colour, the hair in a bun or a
    band by turns; the grey picture is the same face washed out."""
    i = int(m.group(1))
    grey = bool(m.group(2))
    r = rng("Sprites/Head/Disciple_%02d" % i)
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    robe = rgb(DISCIPLE_ROBES[i % len(DISCIPLE_ROBES)])
    disc(d, (s / 2, s / 2), s * 0.48, rgb(GOLD_DARK))
    disc(d, (s / 2, s / 2), s * 0.44, rgb(PAPER_SHADE))
    d.pieslice((s * 0.16, s * 0.7, s * 0.84, s * 1.2), 180, 360, fill=robe, outline=rgb(INK), width=2 * SS)
    d.polygon([(s * 0.42, s * 0.72), (s * 0.5, s * 0.84), (s * 0.58, s * 0.72)], fill=rgb(PAPER))
    skin = mix("#EBCBA5", "#C08A5C", r.uniform(0, 0.6))
    d.ellipse((s * 0.32, s * 0.3, s * 0.68, s * 0.76), fill=skin, outline=rgb(INK), width=2 * SS)
    eye_y = s * (0.52 + r.uniform(-0.02, 0.02))
    for ex in (0.43, 0.57):
        d.line([(s * (ex - 0.04), eye_y), (s * (ex + 0.04), eye_y)], fill=rgb(INK), width=2 * SS)
        d.line([(s * (ex - 0.05), eye_y - s * 0.06), (s * (ex + 0.05), eye_y - s * 0.07)], fill=rgb(INK),
               width=2 * SS)
    d.line([(s * 0.46, s * 0.66), (s * 0.54, s * 0.66)], fill=rgb(SEAL_DARK), width=2 * SS)
    d.pieslice((s * 0.3, s * 0.2, s * 0.7, s * 0.58), 180, 360, fill=rgb(INK))
    if i % 2 == 0:
        disc(d, (s / 2, s * 0.18), s * 0.09, rgb(INK))
        d.line([(s * 0.4, s * 0.16), (s * 0.6, s * 0.2)], fill=robe, width=2 * SS)
    else:
        d.rectangle((s * 0.3, s * 0.33, s * 0.7, s * 0.37), fill=robe)
    image = reduce(image, size, size)
    if grey:
        alpha = image.getchannel("A")
        washed = Image.blend(image.convert("L").convert("RGB"), Image.new("RGB", image.size, (235, 235, 235)), 0.45)
        image = washed.convert("RGBA")
        image.putalpha(alpha)
    return image, None


# ---------------------------------------------------------------------------------------------------------
# The challenge mode's panels

def recipe_challenge_stage(path, m):
    """A stage button of the challenge strip: a paper plaque, gold-rimmed once the stage is won."""
    won = m.group(1) == "won"
    return card(path, 128, 128, "#F1DFA8" if won else PAPER_SHADE, GOLD_DARK if won else PAPER_EDGE, 6, 18,
                (30, 30, 30, 30))


def recipe_challenge_won_mark(path, m):
    """The won mark on a stage button: the character 胜 in a seal-red ring stamp."""
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.46, None, outline=rgb(SEAL, 230), width=5 * SS)
    glyph(d, (s / 2, s / 2), "胜", round(s * 0.55), rgb(SEAL, 230))
    return image.rotate(-10, resample=Image.BICUBIC).resize((size, size), Image.LANCZOS), None


def recipe_challenge_marker(path, m):
    """The marker round the next stage: a gold ring with four corner ticks, open in the middle."""
    size = 160
    image, d = canvas(size, size)
    s = size * SS
    d.rounded_rectangle((4 * SS, 4 * SS, s - 4 * SS, s - 4 * SS), radius=22 * SS, outline=rgb(GOLD), width=7 * SS)
    for x, y in ((0, 0), (1, 0), (0, 1), (1, 1)):
        cx, cy = (s - 14 * SS) * x + 7 * SS, (s - 14 * SS) * y + 7 * SS
        disc(d, (cx, cy), 9 * SS, rgb(GOLD_DARK))
    return reduce(image, size, size), None


def recipe_challenge_tip(path, m):
    """The tip button on the next stage: a round ink-blue badge with a question mark."""
    size = 64
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.47, rgb(GROUPS["B"]), outline=rgb(PAPER), width=3 * SS)
    glyph(d, (s / 2, s * 0.5), "?", round(s * 0.62), rgb(PAPER), kind="sans")
    return reduce(image, size, size), None


def recipe_challenge_map_card(path, m):
    """A map's card in the map list."""
    return card(path, 128, 160, PAPER, PAPER_EDGE, 5, 14, (26, 26, 26, 26))


def recipe_challenge_map_lock(path, m):
    """The lock over a map not yet open: a heavy ink padlock on a grey disc."""
    size = 96
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.47, rgb(INK_GREYS[1], 230), outline=rgb(INK), width=3 * SS)
    d.arc((s * 0.32, s * 0.18, s * 0.68, s * 0.56), 180, 360, fill=rgb(PAPER), width=round(s * 0.08))
    d.line((s * 0.32, s * 0.37, s * 0.32, s * 0.48), fill=rgb(PAPER), width=round(s * 0.08))
    d.line((s * 0.68, s * 0.37, s * 0.68, s * 0.48), fill=rgb(PAPER), width=round(s * 0.08))
    d.rounded_rectangle((s * 0.24, s * 0.46, s * 0.76, s * 0.82), radius=4 * SS, fill=rgb(PAPER))
    disc(d, (s / 2, s * 0.62), s * 0.06, rgb(INK))
    return reduce(image, size, size), None


def recipe_challenge_map_complete(path, m):
    """The completion mark of a map: a gold disc with a tick."""
    size = 72
    image, d = canvas(size, size)
    s = size * SS
    disc(d, (s / 2, s / 2), s * 0.46, rgb(GOLD), outline=rgb(GOLD_DARK), width=3 * SS)
    d.line([(s * 0.28, s * 0.52), (s * 0.44, s * 0.68), (s * 0.74, s * 0.34)], fill=rgb(PAPER), width=8 * SS,
           joint="curve")
    return reduce(image, size, size), None


def recipe_challenge_map_select(path, m):
    """The frame round the chosen map: a seal-red brush rim, empty inside (nine-sliced)."""
    w, h = 128, 160
    image, d = canvas(w, h)
    d.rounded_rectangle((2 * SS, 2 * SS, w * SS - 2 * SS, h * SS - 2 * SS), radius=16 * SS, outline=rgb(SEAL),
                        width=7 * SS)
    d.rounded_rectangle((9 * SS, 9 * SS, w * SS - 9 * SS, h * SS - 9 * SS), radius=10 * SS,
                        outline=rgb(GOLD, 200), width=2 * SS)
    return reduce(image, w, h), (28, 28, 28, 28)


def recipe_challenge_lock_frame(path, m):
    """The cover over the grid and the row during a fight: dark translucent paper with an ink rim."""
    w, h = 128, 128
    image, d = canvas(w, h)
    d.rounded_rectangle((SS, SS, w * SS - SS, h * SS - SS), radius=18 * SS, fill=rgb(INK, 150),
                        outline=rgb(INK_GREYS[0], 220), width=4 * SS)
    return reduce(image, w, h), (30, 30, 30, 30)


def recipe_challenge_using(path, m):
    """The in-use glow round a row slot, in the colour of the skill's group."""
    size = 144
    colour = GROUPS[m.group(1)]
    image, d = canvas(size, size)
    s = size * SS
    for k, alpha in enumerate((60, 110, 200)):
        inset = (12 - 4 * k) * SS
        d.rounded_rectangle((inset, inset, s - inset, s - inset), radius=24 * SS, outline=rgb(colour, alpha),
                            width=(5 - k) * SS)
    return reduce(image, size, size), None


def recipe_challenge_enemy_special(path, m):
    """The mark of an enemy skill that is special in the challenge mode: a seal-red flame drop."""
    size = 48
    image, d = canvas(size, size)
    s = size * SS
    d.polygon([(s * 0.5, s * 0.04), (s * 0.84, s * 0.56), (s * 0.5, s * 0.96), (s * 0.16, s * 0.56)],
              fill=rgb(SEAL), outline=rgb(SEAL_DARK))
    disc(d, (s * 0.5, s * 0.62), s * 0.16, rgb(GOLD))
    return reduce(image, size, size), None


def recipe_guide_finger(path, m):
    """The tutorials' pointing hand: a paper-white hand in an ink outline, the index finger pointing up
    with its tip at the top edge (the panels flip it to point down)."""
    w, h = 96, 128
    image, d = canvas(w, h)
    k = SS
    outline, fill = rgb(INK), rgb(PAPER)
    # Palm and folded fingers, then the raised index finger.
    d.rounded_rectangle((18 * k, 58 * k, 84 * k, 122 * k), radius=22 * k, fill=fill, outline=outline, width=4 * k)
    for x in (48, 62):
        d.line([(x * k, 66 * k), (x * k, 86 * k)], fill=outline, width=3 * k)
    d.rounded_rectangle((30 * k, 4 * k, 52 * k, 80 * k), radius=11 * k, fill=fill, outline=outline, width=4 * k)
    d.rectangle((34 * k, 60 * k, 48 * k, 84 * k), fill=fill)
    # The thumb along the left side.
    d.rounded_rectangle((6 * k, 70 * k, 30 * k, 100 * k), radius=11 * k, fill=fill, outline=outline, width=4 * k)
    d.rectangle((22 * k, 74 * k, 34 * k, 96 * k), fill=fill)
    # A seal-red cuff.
    d.rounded_rectangle((24 * k, 110 * k, 78 * k, 126 * k), radius=5 * k, fill=rgb(SEAL), outline=outline,
                        width=3 * k)
    return reduce(image, w, h), None


def recipe_guide_bubble(path, m):
    """The tutorials' hint bubble: a paper card with a gold rim, nine-sliced."""
    return card(path, 160, 96, PAPER, GOLD_DARK, 5, 18, (32, 32, 32, 32))


def recipe_guide_mask(path, m):
    """The tutorials' veil: ink at half strength, even over the whole screen (maskBg), or shading off
    towards its open edge where it meets the merge board (bottomMaskBg's bands)."""
    w, h = 64, 64
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ink = rgb(INK)
    for y in range(h):
        t = 1.0 if m.group(1) is None else min(1.0, (y + 0.5) / (h * 0.25))
        for x in range(w):
            image.putpixel((x, y), (ink[0], ink[1], ink[2], int(150 * t)))
    border = None if m.group(1) is None else (0, 0, 0, 16)
    return image, border


RECIPES = [
    (r"Sprites/Skill/([ABC])([1-4])$", recipe_skill_icon),
    (r"Sprites/Skill/cell_bg_(\d)$", recipe_cell_bg),
    (r"Sprites/Skill/detail_bg_(\d)$", recipe_detail_bg),
    (r"Sprites/UI/Skill_Quality_([0-4])$", quality_ring),
    (r"Sprites/UI/Equip_Quality_([0-4])$", recipe_equip_quality),
    (r"Sprites/UI/UI_Skills_frame_([0-4])$", recipe_skills_frame),
    (r"Sprites/UI/skill_panel_frame$", recipe_skill_panel_frame),
    (r"Sprites/Skill/title_bg_([ABC])$", recipe_skill_title_bg),
    (r"Sprites/UI/skill_select_frame$", recipe_skill_select_frame),
    (r"Sprites/UI/level_up_arrow$", recipe_level_up_arrow),
    (r"Sprites/UI/new_skill_mark$", recipe_new_skill_mark),
    (r"Sprites/UI/skill_tip_(normal|edge)$", recipe_skill_tip),
    (r"Sprites/UI/UI_button_(blue|gray|yellow)$", recipe_button),
    (r"Sprites/UI/UI_Guild_button_(Gray|green|yellow)$", recipe_button),
    (r"Sprites/UI/UI_Guild_frame_miss_([12])$", recipe_guild_frame),
    (r"Sprites/UI/UI_Guild_icon_person$", recipe_guild_icon_person),
    (r"Sprites/UI/UI_Guild_person_(free|inMission)$", recipe_guild_person),
    (r"Sprites/UI/UI_NumFrame_gongfu$", recipe_num_frame),
    (r"Sprites/UI/UI_skill_icon_star$", recipe_star),
    (r"Sprites/UI/UI_skills_icon_lv$", recipe_level_tag),
    (r"Sprites/UI/icon_coin$", recipe_coin),
    (r"Sprites/UI/icon_ingot$", recipe_ingot),
    (r"Sprites/UI/board_slot_(open|locked)$", recipe_board_slot),
    (r"Sprites/UI/trash_can$", recipe_trash_can),
    (r"Sprites/UI/equip_lock$", recipe_equip_lock),
    (r"Sprites/UI/equip_slot_(Weapon|Armor|Shoe|Item)$", recipe_equip_slot),
    (r"Sprites/UI/red_point$", recipe_red_point),
    (r"Sprites/UI/icon_iron$", recipe_iron),
    (r"Sprites/UI/upgrade_burst$", recipe_upgrade_burst),
    (r"Sprites/UI/slot_hint$", recipe_slot_hint),
    (r"Sprites/UI/lv_frame$", recipe_lv_frame),
    (r"Sprites/UI/exp_bar_(bg|fill)$", recipe_exp_bar),
    (r"Sprites/UI/icon_money_big$", recipe_money),
    (r"Sprites/UI/ad_bar_(bg|fill)$", recipe_ad_bar),
    (r"Sprites/UI/offer_video$", recipe_offer_video),
    (r"Sprites/UI/arrow_right$", recipe_arrow),
    (r"Sprites/UI/day_cell$", recipe_day_cell),
    (r"Sprites/UI/day_taken$", recipe_day_taken),
    (r"Sprites/Buff/(\w+)$", recipe_buff),
    (r"Sprites/Equipment/(Cloth|Bamboo|Sand|Frost|Blood|Dragon)_(Weapon|Armor|Shoe|Item)$", recipe_equipment),
    (r"Sprites/Head/(Bandit|Bamboo|Desert|Snow|Cult|Palace)_(\w+)$", recipe_head),
    (r"Sprites/LevelBar/(boss|normal)$", recipe_level_bar),
    (r"Sprites/Rank/rank_(\d)$", recipe_rank),
    (r"Sprites/Reward/box_(closed|open)$", recipe_reward_box),
    (r"Sprites/Reward/glow$", recipe_reward_glow),
    (r"Sprites/Reward/burst$", recipe_reward_burst),
    (r"Sprites/Reward/mark_upgrade$", recipe_mark_upgrade),
    (r"Sprites/Reward/mark_extra$", recipe_mark_extra),
    (r"Sprites/UI/icon_ad$", recipe_icon_ad),
    (r"Sprites/UI/mark_taken$", recipe_mark_taken),
    (r"Sprites/Treasure/box_(\d)$", recipe_treasure),
    (r"Sprites/Challenge/map_([1-6])(_big)?$", recipe_challenge_map),
    (r"Sprites/Challenge/stage_(won|open)$", recipe_challenge_stage),
    (r"Sprites/Challenge/stage_mark_won$", recipe_challenge_won_mark),
    (r"Sprites/Challenge/stage_marker$", recipe_challenge_marker),
    (r"Sprites/Challenge/stage_tip$", recipe_challenge_tip),
    (r"Sprites/Challenge/map_card$", recipe_challenge_map_card),
    (r"Sprites/Challenge/map_lock$", recipe_challenge_map_lock),
    (r"Sprites/Challenge/map_complete$", recipe_challenge_map_complete),
    (r"Sprites/Challenge/map_select$", recipe_challenge_map_select),
    (r"Sprites/Challenge/lock_frame$", recipe_challenge_lock_frame),
    (r"Sprites/Challenge/using_([ABC])$", recipe_challenge_using),
    (r"Sprites/Challenge/enemy_special$", recipe_challenge_enemy_special),
    (r"Sprites/Opening/op_([1-5])$", recipe_opening),
    (r"Sprites/Scenery/scenery_([1-6])_[01]$", recipe_scenery),
    (r"Sprites/Story/frame$", recipe_story_frame),
    (r"Sprites/Story/btn_(a|b|continue)$", recipe_story_button),
    (r"Sprites/Story/collected$", recipe_story_collected),
    (r"Sprites/Story/step_box$", recipe_story_box),
    (r"Sprites/Story/current$", recipe_story_current),
    (r"Sprites/Story/line$", recipe_story_line),
    (r"Sprites/Story/end_mark$", recipe_story_end),
    (r"Sprites/UI/icon_(%s)$" % "|".join(CONTROL_ICONS), recipe_control_icon),
    (r"Sprites/UI/badge_red(_wide)?$", recipe_badge),
    (r"Sprites/UI/banner_(stage|win|lose)$", recipe_banner),
    (r"Sprites/UI/note_paper$", recipe_note_paper),
    (r"Sprites/UI/skin_page$", recipe_skin_page),
    (r"Sprites/UI/skin_select$", recipe_skin_select),
    (r"Sprites/UI/meridian_tab_(on|off)$", recipe_meridian_tab),
    (r"Sprites/UI/meridian_point_(closed|open|next)$", recipe_meridian_point),
    (r"Sprites/UI/meridian_body_(front|back)$", recipe_meridian_body),
    (r"Sprites/UI/icon_acupower$", recipe_acupower),
    (r"Sprites/UI/school_tab_(on|off)$", recipe_school_tab),
    (r"Sprites/Head/Disciple_(\d\d)(_grey)?$", recipe_disciple_head),
    (r"Sprites/UI/guide_finger$", recipe_guide_finger),
    (r"Sprites/UI/guide_bubble$", recipe_guide_bubble),
    (r"Sprites/UI/guide_mask(_edge)?$", recipe_guide_mask),
]


def recipe_for(path):
    for pattern, recipe in RECIPES:
        m = re.match(pattern, path)
        if m:
            return recipe, m
    return None, None


def draw(path):
    recipe, m = recipe_for(path)
    image, border = recipe(path, m)
    image = image.convert("RGBA")
    description = None
    if border:
        description = json.dumps({"border": list(border)}) + "\n"
    return path, image.size, image.tobytes(), description


# ---------------------------------------------------------------------------------------------------------

def file_of(path):
    return os.path.join(ROOT, path + ".png")


def existing_files():
    out = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "Sprites")):
        for name in files:
            if name.endswith(".png") or name.endswith(".json"):
                out.add(os.path.relpath(os.path.join(folder, name), ROOT))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare data/ with the recipes, write nothing")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()

    named = named_sprites()
    paths = sorted(set(named) | set(EXTRA))
    problems = [f"{p} (named in {named[p]}): no recipe" for p in paths if recipe_for(p)[0] is None]
    paths = [p for p in paths if recipe_for(p)[0] is not None]
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        drawn = list(pool.map(draw, paths, chunksize=4))

    wanted = set()
    for path, size, pixels, description in drawn:
        png = file_of(path)
        wanted.add(os.path.relpath(png, ROOT))
        if description:
            wanted.add(path + ".json")
        if args.check:
            if not os.path.exists(png):
                problems.append(f"{path}: no file")
                continue
            with Image.open(png) as have:
                have = have.convert("RGBA")
                if have.size != size or have.tobytes() != pixels:
                    problems.append(f"{path}: out of date")
            side = os.path.join(ROOT, path + ".json")
            have_text = open(side, encoding="utf-8").read() if os.path.exists(side) else None
            if have_text != description:
                problems.append(f"{path}.json: out of date")
        else:
            os.makedirs(os.path.dirname(png), exist_ok=True)
            Image.frombytes("RGBA", size, pixels).save(png, optimize=True)
            if description:
                with open(os.path.join(ROOT, path + ".json"), "w", encoding="utf-8") as f:
                    f.write(description)
    for stale in sorted(existing_files() - wanted):
        if args.check:
            problems.append(f"{stale}: no recipe draws it")
        else:
            os.remove(os.path.join(ROOT, stale))
    for p in problems:
        print(p, file=sys.stderr)
    if args.check:
        print(f"{len(drawn)} sprites checked, {len(problems)} problems")
    else:
        print(f"{len(drawn)} sprites drawn")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
