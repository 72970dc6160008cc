#!/usr/bin/env python3
"""Writes the tutorial panels' templates, data/Prefabs/UI/UI_<tutorial>.json: the finger, the hint bubble,
the overlay or the masks, and the buttons a tutorial owns. Copies of real controls are made by the panels
while they run, so they are not part of a template.

    python3 tools/gen_guides.py            # (re)write the templates
    python3 tools/gen_guides.py --check    # fails when a template is out of date
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_meridians import image, node, rect, text  # noqa: E402  (the templates' shared parts)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
UI = os.path.join(ROOT, "Prefabs", "UI")

VEIL = [1, 1, 1, 1]  # the veil's darkness is in its picture
CLEAR = [0, 0, 0, 0]


def stretch(pos=(0, 0), size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5)):
    return rect(pos, size, anchor, anchor_max, pivot)


def finger():
    # Pivoted at the fingertip, so that the shift of a step is the distance from the control's centre.
    return node("Thumb", [rect((0, 0), (96, 128), pivot=(0.5, 1)), image("Sprites/UI/guide_finger")], active=False)


def bubble(pos=(0, 110)):
    return node("Hint", [rect(pos, (520, 150)), image("Sprites/UI/guide_bubble")],
                [node("Text", [stretch(size=(-48, -28)), text("", 30)])], active=False)


def own_button(name, size, label, pos=(0, 0), anchor=(0.5, 0.5), sprite="Sprites/UI/UI_button_yellow", cost=None,
               icon=None, active=True):
    children = []
    if icon:
        children.append(node("Icon", [rect((0, 28), (64, 64)), image(icon)]))
    children.append(node("Text", [stretch((0, 0), (0, 0), (0, 0.42 if cost else 0), (1, 0.8 if cost else 1)),
                                  text(label, 38 if cost else 24), {"type": "LanText"}]))
    if cost:
        children.append(node("Cost", [stretch((0, 0), (0, 0), (0, 0.04), (1, 0.42))],
                             [node("icon", [rect((-40, 0), (36, 36)), image("Sprites/UI/icon_coin")]),
                              node("Text", [rect((20, 0), (100, 40)), text(cost, 32)])]))
    return node(name, [rect(pos, size, anchor), image(sprite, raycast=True),
                       {"type": "Button", "interactable": True}], children, active)


def panel(name, fields, children, overlay=True):
    """A tutorial panel: full screen, with its own overlay image (which takes every tap that no part of
    the panel takes) unless it leaves the screen open and lets its masks do that."""
    components = [stretch()]
    if overlay:
        components.append(image("Sprites/UI/guide_mask", VEIL, raycast=True))
    components.append(dict({"type": name, "Identity": name, "Thumb": "Thumb", "hintRect": "Hint",
                            "hintText": "Hint/Text"}, **fields))
    return node(name, components, list(children) + [finger(), bubble()])


def board_guide(name, extra_fields=None, extra_children=()):
    """The merge-board tutorials: a veil over everything while the player is to buy (with the tutorial's
    own buy button above it), then one that leaves the storage grid and the equip row open."""
    veil = node("maskBg", [stretch(), image("Sprites/UI/guide_mask", VEIL, raycast=True)])
    edge = "Sprites/UI/guide_mask_edge"
    board_mask = node("bottomMaskBg", [stretch(), image(None, CLEAR)], [
        # Above the board: the fight, the stage bar, the boosts and the feature buttons.
        node("Top", [stretch(anchor=(0, 0.45), anchor_max=(1, 1)), image(edge, VEIL, raycast=True)]),
        # Below it: the buy button and the trash can.
        node("Bottom", [rect((0, 0), (0, 150), (0, 0), (1, 0), pivot=(0.5, 0)),
                        image(edge, VEIL, raycast=True)]),
        node("TrashCan", [rect((-120, 90), (160, 160), (1, 0)), image(None, CLEAR, raycast=True)]),
    ], active=False)
    fields = {"maskBg": "maskBg", "bottomMaskBg": "bottomMaskBg", "buyButton": "buyButton", "CurBuyCount": 0}
    fields.update(extra_fields or {})
    buy = own_button("buyButton", (380, 120), "购买武功", (0, 90), (0.5, 0), cost="10")
    return panel(name, fields, [veil, board_mask, buy] + list(extra_children), overlay=False)


def templates():
    out = {}
    cycle = node("Cycle", [rect((0, 0), (120, 120)), image(None, CLEAR)], active=False)
    out["UI_Guide1"] = board_guide("UI_Guide1", {"Cycle": "Cycle"}, [cycle])
    out["UI_Guide2"] = board_guide("UI_Guide2")
    out["UI_Guide3"] = board_guide("UI_Guide3")
    out["UI_Guide4"] = panel("UI_Guide4", {}, [])
    out["UI_Guide5"] = node("UI_Guide5", [stretch(), image(None, CLEAR), {"type": "UI_Guide5", "Identity": "UI_Guide5"}])
    # The skill book's button at the left of the main screen's bottom row; the counters beside the buttons.
    book = own_button("skillButton", (130, 130), "武功", (80, 90), (0, 0.45), icon="Sprites/UI/icon_book")
    book["children"].append(node("matText", [rect((0, -82), (160, 36)), text("", 26, [1, 1, 1, 1])]))
    star = own_button("lvUpButton", (280, 110), "升星", (0, -300))
    out["UI_Guide6"] = panel("UI_Guide6", {"skillButton": "skillButton", "lvUpButton": "lvUpButton",
                                           "matText": "skillButton/matText"}, [book, star])
    out["UI_Guide8"] = panel("UI_Guide8", {}, [])
    book9 = own_button("skillButton", (130, 130), "武功", (80, 90), (0, 0.45), icon="Sprites/UI/icon_book")
    book9["children"].append(node("matText_2", [rect((0, -82), (160, 36)), text("", 26, [1, 1, 1, 1])]))
    power = own_button("buyLevelButton", (300, 96), "内力", (0, 0))
    power["children"] += [
        node("fill", [rect((0, -62), (260, 16)), image("Sprites/UI/exp_bar_fill"),
                      ]),
        node("matText_1", [rect((0, -90), (200, 36)), text("", 26, [1, 1, 1, 1])]),
        node("lvText", [rect((0, 70), (200, 36)), text("", 26, [1, 1, 1, 1])]),
    ]
    level_up = own_button("lvUpButton", (300, 96), "提升", (0, -300))
    out["UI_Guide9"] = panel("UI_Guide9", {"skillButton": "skillButton", "buyLevelButton": "buyLevelButton",
                                           "lvUpButton": "lvUpButton", "matText_1": "buyLevelButton/matText_1",
                                           "fill": "buyLevelButton/fill", "lvText": "buyLevelButton/lvText",
                                           "matText_2": "skillButton/matText_2"}, [book9, power, level_up])
    merge = own_button("buttonAutoMerge", (150, 150), "自动合成", (-95, 346), (1, 0.45), icon="Sprites/UI/icon_merge")
    out["UI_Guide6_1"] = panel("UI_Guide6_1", {"buttonAutoMerge": "buttonAutoMerge"}, [merge])
    for name in ("UI_Guide7", "UI_Guide10"):
        out[name] = panel(name, {}, [])
    for name in ("UI_Guide12", "UI_TrashCanGuide", "UI_BossButtonGuide", "UI_OpenAcupointGuide",
                 "UI_OpenEquipmentGuide", "UI_OpenChallengeGuide", "UI_OpenSchoolGuide"):
        out[name] = panel(name, {}, [])
    return out


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(render(obj))


def render(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare data/ with the script, write nothing")
    args = parser.parse_args()
    problems = []
    for name, obj in templates().items():
        path = os.path.join(UI, name + ".json")
        if args.check:
            have = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if have != render(obj):
                problems.append(name + ": out of date")
        else:
            write(path, obj)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
