#!/usr/bin/env python3
"""Writes the meridian panel's templates: data/Prefabs/UI/UI_Acupoints.json (the meditation and meridian
tabs, the totals page, the glows found by name) and one point map per meridian line,
data/Prefabs/UI/Acupoints/Line_<uid>.json: one image per point along the channel over the body figure,
named as the line's acupointUI; and the meditating hero's animator, data/Prefabs/Animator/MeditateHero.json.
The point counts come from the line configuration, so run it after
tools/gen_content.py. Run: python3 tools/gen_meridians.py
"""
import glob
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
UI = os.path.join(ROOT, "Prefabs", "UI")

INK = [0.12, 0.1, 0.09, 1]
SOFT_INK = [0.3, 0.25, 0.2, 1]
PAPER = [0.98, 0.94, 0.85, 1]
GOLD = [0.61, 0.48, 0.13, 1]
WARN = [0.75, 0.15, 0.12, 1]
# Where each line's points run over the body figure (fractions of the map, from the first point to the
# last): each map shows its line along the whole channel, the conception vessel up the front, the
# governing vessel up the back and over the head.
CHANNELS = {uid: ((0.5, 0.26), (0.5, 0.80)) if uid <= 4 else ((0.5, 0.26), (0.5, 0.95)) for uid in range(1, 8)}
MAP_SIZE = (560, 900)
# The hero of the meditation tab sits cross-legged, breathing slowly (the window's pose "meditate").
MEDITATION_ANIMATOR = "Prefabs/Animator/MeditateHero"


def meditation_animator():
    return {"defaultState": "Meditate", "states": [{"name": "Meditate", "length": 4.0, "loop": True}],
            "transitions": []}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, components, children=(), active=True):
    n = {"name": name, "layer": 5, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, colour=(1, 1, 1, 1), raycast=False):
    c = {"type": "Image", "color": list(colour), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size, colour=INK, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(colour), "alignment": align,
            "raycastTarget": False, "supportRichText": True}


def label(name, value, pos, size, font, colour=INK, align="MiddleCenter", anchor=(0.5, 0.5)):
    # A fixed caption goes through the language lookup; the texts the panel writes start empty.
    components = [rect(pos, size, anchor), text(value, font, colour, align)]
    if value:
        components.append({"type": "LanText"})
    return node(name, components)


def button(path, name, caption, pos, size, sprite="Sprites/UI/UI_button_yellow", font=40, children=(),
           anchor=(0.5, 0.5), active=True):
    kids = [label("Text", caption, (0, 0), size, font)] + list(children)
    return node(name, [rect(pos, size, anchor), image(sprite, raycast=True),
                       {"type": "Button", "interactable": True, "targetGraphic": path + name}], kids, active)


def red_mark(name="Red", pos=(0, 0)):
    return node(name, [rect(pos, (36, 36)), image("Sprites/UI/badge_red")], active=False)


# Particles in a panel: sizes in canvas units (the canvas scales them as it scales the panel), speeds in
# the interface's world units, the screen's pixels.
def glow(name, colour, rate, loop, size, speed, burst=0, pos=(0, 0)):
    return node(name, [rect(pos, (10, 10)),
                       {"type": "ParticleSystem", "duration": 1.0, "loop": loop, "playOnAwake": False,
                        "startLifetime": 1.0, "startSpeed": speed, "startSize": size, "startColor": colour,
                        "rateOverTime": rate, "burstCount": burst, "maxParticles": 80}])


def panel():
    f = "Frame/"
    gp = f + "GainPowerPanel/"
    ga = f + "GainAcuPanel/"
    meditation = node("GainPowerPanel", [rect((0, -120), (960, 1300))], [
        # The glow rises behind the seated hero's body.
        glow("PowerupGlow", [0.35, 0.65, 1, 0.6], 30, True, 34, 150, pos=(-70, 150)),
        node("HeroParent", [rect((0, 450), (800, 1200))]),  # a seated figure fills half its height
        label("RestTitleText", "", (-170, -240), (300, 60), 40, SOFT_INK, "MiddleRight"),
        label("RestTimeText", "", (160, -240), (300, 60), 44, INK, "MiddleLeft"),
        label("RestCountTitle", "今日剩余次数:", (-170, -310), (300, 60), 36, SOFT_INK, "MiddleRight"),
        label("RestCountText", "", (160, -310), (300, 60), 40, INK, "MiddleLeft"),
        label("GainPowerTitle", "每次获得真气:", (-170, -380), (300, 60), 36, SOFT_INK, "MiddleRight"),
        label("GainPowerText", "", (160, -380), (300, 60), 40, GOLD, "MiddleLeft"),
        button(gp, "DoGainPowerButton", "打坐", (0, -520), (340, 120)),
        node("Skip", [rect((0, -520), (340, 120))],
             [button(gp + "Skip/", "SkipButton", "广告加速", (0, 0), (340, 120), "Sprites/UI/UI_button_blue")],
             active=False),
        button(gp, "GainButton", "领取", (-190, -520), (320, 120), "Sprites/UI/UI_button_gray", active=False),
        button(gp, "DoubleButton", "双倍领取", (190, -520), (320, 120), active=False),
    ])
    meridian = node("GainAcuPanel", [rect((0, -120), (960, 1300))], [
        label("pointNameText", "", (0, -330), (600, 70), 48),
        label("pointAtkTitle", "攻击:", (-200, -400), (160, 56), 36, SOFT_INK, "MiddleRight"),
        label("pointAtkText", "", (90, -400), (400, 56), 36, INK, "MiddleLeft"),
        label("pointHpTitle", "血量:", (-200, -460), (160, 56), 36, SOFT_INK, "MiddleRight"),
        label("pointHpText", "", (90, -460), (400, 56), 36, INK, "MiddleLeft"),
        label("needPowerText", "", (0, -520), (500, 56), 36, GOLD),
        button(ga, "gainPointButton", "打通", (0, -615), (340, 110), children=[red_mark("buttonRed", (150, 40))]),
        label("unlockText", "", (0, -615), (700, 60), 38, WARN),
        label("canGainText", "", (0, -690), (500, 50), 32, WARN),
    ], active=False)
    frame = node("Frame", [rect((0, 0), (1000, 1760)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
        label("Title", "经脉", (0, -70), (600, 80), 56, INK, anchor=(0.5, 1)),
        button(f, "BackButton", "返回", (-380, -70), (180, 90), "Sprites/UI/UI_button_gray", 36, anchor=(0.5, 1)),
        button(f, "TotalButton", "总览", (380, -70), (180, 90), "Sprites/UI/UI_button_blue", 36, anchor=(0.5, 1)),
        button(f, "GainPowerButton", "打坐", (-150, -170), (280, 90), "Sprites/UI/meridian_tab_on", 40,
               anchor=(0.5, 1)),
        button(f, "GainAcuButton", "经脉", (150, -170), (280, 90), "Sprites/UI/meridian_tab_off", 40,
               children=[red_mark("panelRed", (125, 35))], anchor=(0.5, 1)),
        label("AcuNameText", "", (0, -260), (800, 64), 44, INK, anchor=(0.5, 1)),
        label("AcuEffectText", "", (0, -320), (900, 50), 30, SOFT_INK, anchor=(0.5, 1)),
        meditation, meridian,
        glow("PowerupActivateBlue", [0.4, 0.7, 1, 1], 0, False, 30, 260, 40),
    ])
    overlay = node("Overlay", [rect((0, 60), (1000, 1000))], [
        node("AcuPower", [rect((0, 430), (360, 80))], [
            node("icon", [rect((-120, 0), (72, 72)), image("Sprites/UI/icon_acupower")]),
            label("AcupowerText", "", (40, 0), (220, 70), 44, GOLD, "MiddleLeft"),
        ]),
        node("PointEffectObject", [rect((0, 0), (10, 10)),
                                   {"type": "ParticleSystem", "duration": 0.5, "loop": True, "playOnAwake": True,
                                    "startLifetime": 0.5, "startSpeed": 90, "startSize": 18,
                                    "startColor": [1, 0.85, 0.3, 1], "rateOverTime": 30, "burstCount": 10,
                                    "maxParticles": 60}], active=False),
    ])
    total = node("TotalPanel", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image(None, (0, 0, 0, 0.6), True)], [
        node("Card", [rect((0, 0), (800, 900)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
            label("Title", "经脉总览", (0, -70), (600, 80), 52, INK, anchor=(0.5, 1)),
            node("TotalText", [rect((0, 20), (680, 620)), text("", 36, INK, "UpperLeft")]),
            button("TotalPanel/Card/", "CloseTotalButton", "关闭", (0, 90), (280, 100), "Sprites/UI/UI_button_gray",
                   anchor=(0.5, 0)),
        ]),
    ], active=False)
    fields = {
        "type": "UI_Acupoints", "Identity": "UI_Acupoints",
        "selectedSprite": "Sprites/UI/meridian_tab_on", "unselectedSprite": "Sprites/UI/meridian_tab_off",
        "pointLockedSprite": "Sprites/UI/meridian_point_closed",
        "pointUnlockedSprite": "Sprites/UI/meridian_point_open",
        "curPointSprite": "Sprites/UI/meridian_point_next",
        "BackButton": f + "BackButton", "AcuNameText": f + "AcuNameText", "AcuEffectText": f + "AcuEffectText",
        "AcupowerText": "Overlay/AcuPower/AcupowerText", "GainPowerButton": f + "GainPowerButton",
        "GainAcuButton": f + "GainAcuButton", "Overlay": "Overlay", "GainPowerPanel": f + "GainPowerPanel",
        "SkipButton": gp + "Skip/SkipButton", "GainButton": gp + "GainButton", "DoubleButton": gp + "DoubleButton",
        "DoGainPowerButton": gp + "DoGainPowerButton", "RestTitleText": gp + "RestTitleText",
        "RestTimeText": gp + "RestTimeText", "RestCountText": gp + "RestCountText",
        "GainPowerText": gp + "GainPowerText", "GainAcuPanel": f + "GainAcuPanel",
        "pointNameText": ga + "pointNameText", "pointAtkText": ga + "pointAtkText",
        "pointHpText": ga + "pointHpText", "needPowerText": ga + "needPowerText",
        "gainPointButton": ga + "gainPointButton", "unlockText": ga + "unlockText",
        "textColor": [0.2, 0.65, 0.25, 1], "canGainText": ga + "canGainText",
        "panelRed": f + "GainAcuButton/panelRed", "buttonRed": ga + "gainPointButton/buttonRed",
        "HeroParent": gp + "HeroParent", "AnimatorController": MEDITATION_ANIMATOR,
        "TotalButton": f + "TotalButton", "CloseTotalButton": "TotalPanel/Card/CloseTotalButton",
        "TotalPanel": "TotalPanel", "TotalText": "TotalPanel/Card/TotalText",
        "PointEffectObject": "Overlay/PointEffectObject", "PowerIcon": "Overlay/AcuPower/icon",
    }
    return node("UI_Acupoints", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image(None, (0, 0, 0, 0.6), True), fields],
                [frame, overlay, total])


def point_map(uid, count):
    (x0, y0), (x1, y1) = CHANNELS[uid]
    w, h = MAP_SIZE
    points, paths = [], []
    for i in range(count):
        t = i / (count - 1) if count > 1 else 0
        x = (x0 + (x1 - x0) * t - 0.5) * w
        y = (y0 + (y1 - y0) * t - 0.5) * h
        name = "Point_%02d" % i
        paths.append("Body/" + name)
        # Names alternate sides so that neighbours never overlap.
        side = 1 if i % 2 == 0 else -1
        points.append(node(name, [rect((round(x), round(y)), (44, 44)), image("Sprites/UI/meridian_point_closed")],
                           [node("Name", [rect((side * 110, 0), (170, 40)),
                                          text("", 24, INK, "MiddleLeft" if side > 0 else "MiddleRight")])]))
    figure = "Sprites/UI/meridian_body_back" if uid >= 5 else "Sprites/UI/meridian_body_front"
    body = node("Body", [rect((0, 0), MAP_SIZE), image(figure, (1, 1, 1, 0.9))], points)
    return node("Line_%02d" % uid, [rect((0, -90), MAP_SIZE), {"type": "UI_AcupointsInfo", "pointsImage": paths}],
                [body])


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write(os.path.join(UI, "UI_Acupoints.json"), panel())
    write(os.path.join(ROOT, "Prefabs", "Animator", "MeditateHero.json"), meditation_animator())
    for path in sorted(glob.glob(os.path.join(ROOT, "Config", "Acupoint", "Acupoint_*.json"))):
        with open(path, encoding="utf-8") as f:
            line = json.load(f)
        write(os.path.join(UI, "Acupoints", "Line_%02d.json" % line["uid"]), point_map(line["uid"], len(line["acupoints"])))


if __name__ == "__main__":
    main()
