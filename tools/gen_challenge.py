#!/usr/bin/env python3
"""Writes the challenge mode's panel templates under data/Prefabs/UI/: UI_ChallengeManager.json (the map
panel: the chosen map's header, the strip of five stage buttons and the box, the map list with its item
template, the box bubble and the tip pop-up), UI_ChallengeMode.json (the fight panel: the enemy preview at
the top, the equip row of five and the grid of two rows of six over the board, the cover during the fight,
the in-use marks and the tooltips), UI_ChallengeWin.json and UI_ChallengeLose.json. The skill tooltip is
the shared template UI_SkillDetailDes.json, copied in. Sizes are for the 1080-unit-wide portrait canvas;
the panels size the strip, the row and the grid from the canvas width when they are made.
Run: python3 tools/gen_challenge.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The template pieces every panel generator writes alike.
from gen_meridians import GOLD, INK, PAPER, SOFT_INK, WARN, button, image, label, rect, text, write  # noqa: E402
from gen_meridians import node as meridian_node  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
UI = os.path.join(ROOT, "Prefabs", "UI")

LIGHT = [1, 0.9, 0.6, 1]
DIM = [0, 0, 0, 0.6]
CLEAR = [0, 0, 0, 0]

STAGES = 5
GRID_SLOTS, GRID_COLUMNS, CELL = 12, 6, 120
ROW_SLOTS = 5
MAP_ITEM = (200, 240)  # each takes 210 units of the list with the spacing


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, components, children=(), active=True, tag=None):
    n = meridian_node(name, components, children, active)
    if tag:
        n["tag"] = tag
    return n


def tooltip(name, prefix):
    """The shared skill tooltip, renamed, with its references rooted at `prefix` + name."""
    with open(os.path.join(UI, "UI_SkillDetailDes.json"), encoding="utf-8") as f:
        tip = json.load(f)
    tip = copy.deepcopy(tip)
    tip["name"] = name
    tip["active"] = False
    for c in tip["components"]:
        if c["type"] == "UI_SkillDetailDes":
            for field in ("Desbg", "starLevelText", "skillName", "atkText", "effectText"):
                c[field] = prefix + name + "/" + c[field]
    return tip


# ---------------------------------------------------------------------------------------------------------
# The map panel

def stage_button(strip, k):
    name = "Stage%d" % (k + 1)
    return node(name, [rect((0, 0), (160, 160)), image("Sprites/Challenge/stage_open", raycast=True),
                       {"type": "Button", "interactable": True, "targetGraphic": strip + name}], [
        node("Win", [rect((0, 14), (96, 96)), image("Sprites/Challenge/stage_mark_won")]),
        node("Lock", [rect((0, 14), (76, 76)), image("Sprites/UI/equip_lock", (1, 1, 1, 0.55))]),
        node("Num", [rect((0, -50), (120, 40))], [node("Text", [stretch(), text("", 30, INK)])]),
    ])


def box_button(strip):
    return node("Box", [rect((0, 0), (160, 160)), image("Sprites/Challenge/stage_open", raycast=True),
                        {"type": "Button", "interactable": True, "targetGraphic": strip + "Box"}], [
        node("BoxImage", [rect((0, 6), (130, 104)), image("Sprites/Reward/box_closed")]),
    ])


def map_item(path):
    w, h = MAP_ITEM
    return node("MapTemplate", [rect((0, 0), MAP_ITEM), image("Sprites/Challenge/map_card", raycast=True),
                                {"type": "Button", "interactable": True, "targetGraphic": path + "MapTemplate"},
                                {"type": "ChalllengeMapItem", "MapName": path + "MapTemplate/MapName",
                                 "Icon": path + "MapTemplate/Icon", "LockObject": path + "MapTemplate/LockObject",
                                 "MapButton": path + "MapTemplate", "Select": path + "MapTemplate/Select"}], [
        node("Icon", [rect((0, 28), (176, 150)), image("Sprites/Challenge/map_1")]),
        label("MapName", "", (0, -84), (w - 16, 64), 24),
        node("LockObject", [rect((0, 28), (176, 150)), image(None, (0, 0, 0, 0.35))], [
            node("Lock", [rect((0, 0), (80, 80)), image("Sprites/Challenge/map_lock")]),
        ], active=False),
        node("Complete", [rect((66, 86), (72, 72)), image("Sprites/Challenge/map_complete")], active=False),
        node("Select", [rect((0, 0), (w + 14, h + 14)), image("Sprites/Challenge/map_select")], active=False),
    ], active=False)


def manager():
    f = "Frame/"
    strip = f + "ChallengeGroup/"
    frame = node("Frame", [rect((0, 0), (0, 1180), (0, 0), (1, 0), (0.5, 0)),
                           image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
        label("Title", "江湖挑战", (0, -62), (600, 80), 54, INK, anchor=(0.5, 1)),
        node("IconFrame", [rect((-330, -230), (316, 216), (0.5, 1)), image(None, SOFT_INK)], [
            node("ChallengeIcon", [rect((0, 0), (300, 200)), image("Sprites/Challenge/map_1")]),
        ]),
        label("ChallengeName", "", (150, -190), (600, 70), 40, INK, anchor=(0.5, 1)),
        label("Rule", "五关依次挑战，全部通关可开启宝箱", (150, -275), (600, 80), 28, SOFT_INK, anchor=(0.5, 1)),
        node("ChallengeGroup", [rect((0, -470), (1080, 200), (0.5, 1)),
                                {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter"}],
             [stage_button(strip, k) for k in range(STAGES)] + [box_button(strip)]),
        node("PointIndex", [rect((0, 0), (184, 184)), image("Sprites/Challenge/stage_marker")]),
        button(f, "PointTips", "", (0, 0), (64, 64), "Sprites/Challenge/stage_tip", anchor=(1, 1)),
        node("AwardTips", [rect((300, -300), (420, 130), (0.5, 1)), image("Sprites/UI/note_paper")], [
            node("Text", [rect((0, 0), (390, 110)), text("", 28, INK)]),
        ], active=False),
        label("MapsTitle", "选择地图", (0, -620), (400, 56), 36, SOFT_INK, anchor=(0.5, 1)),
        node("MapList", [rect((0, -790), (1080, 260), (0.5, 1)), image(None, CLEAR, True), {"type": "RectMask2D"},
                         {"type": "ScrollRect", "content": f + "MapList/MapGroup", "viewport": f + "MapList",
                          "horizontal": True, "vertical": False}], [
            node("MapGroup", [rect((0, 0), (0, 250), (0, 0.5), pivot=(0, 0.5)),
                              {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleLeft"}]),
        ]),
        map_item(f),
        button(f, "BtnBack", "返回", (0, 110), (320, 110), "Sprites/UI/UI_button_gray", 40, anchor=(0.5, 0)),
    ])
    pop = node("ChallengePop", [stretch(), image(None, DIM, True)], [
        node("Card", [rect((0, 0), (800, 520)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
            node("Text", [rect((0, 60), (700, 300)), text("", 36, INK)]),
            button("ChallengePop/Card/", "BtnClosePop", "关闭", (0, 80), (280, 100), "Sprites/UI/UI_button_gray",
                   anchor=(0.5, 0)),
        ]),
    ], active=False)
    fields = {
        "type": "UI_ChallengeManager", "Identity": "UI_ChallengeManager",
        "ChallengeIcon": f + "IconFrame/ChallengeIcon", "MapGroup": f + "MapList/MapGroup",
        "ChallengeGroup": f + "ChallengeGroup", "mapTemplate": f + "MapTemplate", "PointIndex": f + "PointIndex",
        "PointTips": f + "PointTips", "ChallengeName": f + "ChallengeName", "AwardTips": f + "AwardTips",
        "ChallengePop": "ChallengePop", "WinBg": "Sprites/Challenge/stage_won",
        "UnLockBg": "Sprites/Challenge/stage_open", "BtnBack": f + "BtnBack",
        "BtnClosePop": "ChallengePop/Card/BtnClosePop",
    }
    return node("UI_ChallengeManager", [stretch(), image(None, CLEAR, True), fields], [frame, pop])


# ---------------------------------------------------------------------------------------------------------
# The fight panel

def skill_cell(path, name, x):
    return node(name, [rect((x, 0), (150, 150))], [
        node("icon", [rect((0, 10), (120, 120)), image("Sprites/Skill/A1", raycast=True),
                      {"type": "Button", "interactable": True, "targetGraphic": path + name + "/icon"}], [
            node("Text", [rect((0, -72), (150, 36)), text("", 26, INK)]),
        ]),
        node("Effect", [rect((48, 58), (44, 44)), image("Sprites/Challenge/enemy_special")], active=False),
    ])


def enemy_info(root):
    p = root + "EnemyInfo/"

    def details(name):
        return node(name, [rect((0, -268), (1000, 170), (0.5, 1))],
                    [skill_cell(p + name + "/", "Skill%d" % i, -380 + 190 * i) for i in range(5)])

    def head(name, x):
        return node(name, [rect((x, -116), (140, 140), (0.5, 1)), image(None, raycast=True),
                           {"type": "Button", "interactable": True, "targetGraphic": p + name}])

    fields = {"type": "UI_ChallengeEnemyInfo", "Enemy1": p + "Enemy1", "Enemy2": p + "Enemy2",
              "EnemyInfo1": p + "EnemyInfo1", "EnemyInfo2": p + "EnemyInfo2",
              "Enemy1Skills": [p + "EnemyInfo1/Skill%d" % i for i in range(5)],
              "Enemy2Skills": [p + "EnemyInfo2/Skill%d" % i for i in range(5)],
              "HealthText": p + "HealthText", "ui_SkillDetailDes": p + "EnemyTip"}
    return node("EnemyInfo", [rect((0, -47.5), (1040, 380), (0.5, 1), pivot=(0.5, 1)),
                              image("Sprites/UI/note_paper", (1, 1, 1, 1), True), fields], [
        label("Title", "本关敌人", (-350, -26), (300, 40), 26, SOFT_INK, anchor=(0.5, 1)),
        head("Enemy1", -430), head("Enemy2", -270),
        label("HealthText", "", (200, -116), (560, 60), 40, WARN, "MiddleLeft", anchor=(0.5, 1)),
        details("EnemyInfo1"), details("EnemyInfo2"),
        tooltip("EnemyTip", p),
    ])


def mode():
    b = "Board/"
    slot = lambda i, tag: node(str(i), [rect((0, 0), (CELL, CELL)), image("Sprites/UI/board_slot_open", (0.86, 0.8, 0.7, 1), raycast=True)],
                               tag=tag)
    using = [node("Using%d" % g, [rect((0, 0), (CELL + 24, CELL + 24)), image("Sprites/Challenge/using_%s" % c)],
                  active=False) for g, c in enumerate("ABC")]
    board = node("Board", [rect((0, 0), (0, 0), (0, 0), (1, 0.535)), image(None, [0.16, 0.12, 0.1, 1], True)], [
        label("textHealth", "", (0, -70), (700, 60), 40, LIGHT, anchor=(0.5, 1)),
        label("EquipTitle", "出战武功", (0, -150), (600, 50), 36, LIGHT, anchor=(0.5, 1)),
        node("EquipRow", [rect((0, -260), (1080, 140), (0.5, 1)),
                          {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter"}],
             [slot(i, "EqupeSlot") for i in range(ROW_SLOTS)]),
        label("StorageTitle", "可用武功", (0, -380), (600, 50), 36, LIGHT, anchor=(0.5, 1)),
        node("Storage", [rect((0, -560), (1080, 270), (0.5, 1)),
                         {"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [20, 15],
                          "constraint": "FixedColumnCount", "constraintCount": GRID_COLUMNS,
                          "childAlignment": "UpperCenter"}],
             [slot(i, "ShortageSlot") for i in range(GRID_SLOTS)]),
        node("LockFrame", [rect((0, -465), (1060, 600), (0.5, 1)), image("Sprites/Challenge/lock_frame", raycast=True),
                           {"type": "Button", "interactable": True, "targetGraphic": b + "LockFrame"}], [
            label("Text", "战斗中", (0, 0), (400, 70), 44, LIGHT),
        ], active=False),
        button(b, "BtnBack", "返回", (-280, 110), (300, 110), "Sprites/UI/UI_button_gray", 40, anchor=(0.5, 0)),
        button(b, "BtnBattle", "挑战", (240, 110), (380, 120), "Sprites/UI/UI_button_yellow", 44, anchor=(0.5, 0)),
    ])
    effects = node("SlotEffects", [stretch()], using)
    fields = {
        "type": "UI_ChallengeMode", "Identity": "UI_ChallengeMode", "uiSkillTemp": "Prefabs/UI/UISkill",
        "equipSkillGroup": b + "EquipRow", "storageSkillGroup": b + "Storage", "BtnBack": b + "BtnBack",
        "BtnBattle": b + "BtnBattle", "textHealth": b + "textHealth", "LockFrame": b + "LockFrame",
        "pcSkillDetailDes": "PlayerTip", "ui_challengeEnemyInfo": "EnemyInfo",
        "UsingSlotEffects": ["SlotEffects/Using%d" % g for g in range(3)],
    }
    return node("UI_ChallengeMode", [stretch(), fields], [board, effects, enemy_info(""), tooltip("PlayerTip", "")])


# ---------------------------------------------------------------------------------------------------------
# The result panels

def win():
    c = "Card/"
    fields = {"type": "UI_ChallengeWin", "Identity": "UI_ChallengeWin", "EquipName": c + "EquipName",
              "BGQuality": c + "BGQuality", "EquipIcon": c + "BGQuality/EquipIcon", "EquipInfo": c + "EquipInfo",
              "BtnGet": c + "BtnGet"}
    return node("UI_ChallengeWin", [stretch(), image(None, DIM, True), fields], [
        node("Card", [rect((0, 60), (820, 980)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
            node("Banner", [rect((0, -20), (640, 170), (0.5, 1)), image("Sprites/UI/banner_win")]),
            label("Title", "挑战成功", (0, -200), (600, 70), 50, GOLD, anchor=(0.5, 1)),
            label("Reward", "获得装备", (0, -270), (600, 50), 32, SOFT_INK, anchor=(0.5, 1)),
            node("BGQuality", [rect((0, -420), (220, 220), (0.5, 1)), image("Sprites/UI/Equip_Quality_0")], [
                node("EquipIcon", [rect((0, 0), (170, 170)), image(None)]),
            ]),
            label("EquipName", "", (0, -570), (700, 64), 44, INK, anchor=(0.5, 1)),
            node("EquipInfo", [rect((0, -700), (660, 180), (0.5, 1)), text("", 32, SOFT_INK)]),
            button(c, "BtnGet", "领取", (0, 110), (340, 120), anchor=(0.5, 0)),
        ]),
    ])


def lose():
    c = "Card/"
    fields = {"type": "UI_ChallengeLose", "Identity": "UI_ChallengeLose", "BtnBack": c + "BtnBack"}
    return node("UI_ChallengeLose", [stretch(), image(None, DIM, True), fields], [
        node("Card", [rect((0, 60), (760, 620)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
            node("Banner", [rect((0, -20), (600, 160), (0.5, 1)), image("Sprites/UI/banner_lose")]),
            label("Title", "挑战失败", (0, -200), (600, 70), 50, WARN, anchor=(0.5, 1)),
            label("Hint", "换一套武功再来挑战吧", (0, -290), (640, 56), 34, SOFT_INK, anchor=(0.5, 1)),
            button(c, "BtnBack", "返回", (0, 100), (320, 110), "Sprites/UI/UI_button_gray", anchor=(0.5, 0)),
        ]),
    ])


def main():
    write(os.path.join(UI, "UI_ChallengeManager.json"), manager())
    write(os.path.join(UI, "UI_ChallengeMode.json"), mode())
    write(os.path.join(UI, "UI_ChallengeWin.json"), win())
    write(os.path.join(UI, "UI_ChallengeLose.json"), lose())


if __name__ == "__main__":
    main()
