#!/usr/bin/env python3
"""Writes the school's templates: data/Prefabs/UI/UI_SchoolMain.json (the disciple and mission pages, the
refresh button, the naming panel and the award dialog) and the rows the registry hands out under
data/Prefabs/UI/School/: the disciple row, the dispatch dialog's smaller free-disciple row, the mission
row, the head icon of a seat and the dispatch dialog. The panels find the rows' widgets by the child
names written here. Run: python3 tools/gen_school.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_meridians import image, node, rect, write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
UI = os.path.join(ROOT, "Prefabs", "UI")

INK = [0.12, 0.1, 0.09, 1]
SOFT_INK = [0.3, 0.25, 0.2, 1]
PAPER = [0.98, 0.94, 0.85, 1]
ROW = [1, 1, 1, 1]
GOLD = [0.61, 0.48, 0.13, 1]
WARN = [0.75, 0.15, 0.12, 1]
SHADE = [0, 0, 0, 0.6]

DISCIPLE_ROW = (940, 230)
FREE_ROW = (820, 190)
MISSION_ROW = (940, 250)
HEAD = (96, 96)


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def text(value, size, colour=INK, align="MiddleCenter", rich=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(colour), "alignment": align,
            "raycastTarget": False, "supportRichText": rich}


def label(name, value, pos, size, font, colour=INK, align="MiddleCenter", anchor=(0.5, 0.5), children=(),
          rich=True):
    # A fixed caption goes through the language lookup; the texts the panel writes start empty.
    components = [rect(pos, size, anchor), text(value, font, colour, align, rich)]
    if value:
        components.append({"type": "LanText"})
    return node(name, components, children)


def button(path, name, caption, pos, size, sprite="Sprites/UI/UI_button_yellow", font=38, children=(),
           anchor=(0.5, 0.5), active=True, caption_pos=(0, 0), stretch_caption=False):
    caption_node = label("Text", caption, caption_pos, size, font)
    if stretch_caption:  # placed by its offsets inside the button
        caption_node["components"][0] = stretch()
    kids = [caption_node] + list(children)
    return node(name, [rect(pos, size, anchor), image(sprite, raycast=True),
                       {"type": "Button", "interactable": True, "targetGraphic": path + name}], kids, active)


def sign(pos):
    return node("Sign_img", [rect(pos, (34, 34)), image("Sprites/UI/badge_red")], active=False)


def scroll(path, name, pos, size, cell, spacing=14, top=12, colour=(0.89, 0.83, 0.68, 1)):
    """A vertical scroll view whose content lays its rows out as a one-column grid."""
    content = node("Content", [rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                               {"type": "GridLayoutGroup",
                                "padding": {"left": 0, "right": 0, "top": top, "bottom": 0},
                                "cellSize": list(cell), "spacing": [0, spacing], "constraint": "FixedColumnCount",
                                "constraintCount": 1, "childAlignment": "UpperCenter"}])
    return node(name, [rect(pos, size), image(None, colour, True), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": path + name + "/Content", "viewport": path + name,
                        "horizontal": False, "vertical": True}], [content])


def seats(pos, size=(380, 150)):
    # Head icons are added here, one per seat, by the panels.
    return node("MissionPerson", [rect(pos, size),
                                  {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleLeft",
                                   "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}}])


# ---------------------------------------------------------------------------------------------------------
# The registry's rows

def disciple_texts(w):
    x = -w / 2 + 190
    return [
        node("HeadIcon_img", [rect((-w / 2 + 90, 10), (140, 140)), image("Sprites/UI/UI_Guild_icon_person")]),
        label("Name_txt", "", (x + 110, 70), (220, 50), 38, INK, "MiddleLeft", rich=False),
        label("Level_txt", "", (x + 340, 70), (220, 46), 30, SOFT_INK, "MiddleLeft"),
        label("Fighting_txt", "", (x + 110, 22), (220, 44), 30, GOLD, "MiddleLeft"),
        label("Info_txt", "", (x + 200, -48), (400, 90), 26, INK, "UpperLeft"),
        label("UnlockLevel_txt", "", (-w / 2 + 90, -84), (200, 34), 20, WARN),
    ]


def disciple_row():
    w, h = DISCIPLE_ROW
    right = w / 2 - 120
    kids = disciple_texts(w) + [
        # The badge, with its caption beside it.
        node("State", [rect((right - 70, 70), (48, 48)), image("Sprites/UI/UI_Guild_person_free")],
             [label("State_txt", "", (100, 0), (150, 44), 26, SOFT_INK, "MiddleLeft")]),
        label("ExpInfo_txt", "", (right, 12), (200, 44), 28, SOFT_INK),
        label("RecruitInfo_txt", "", (right, 12), (200, 44), 30, GOLD),
        button("", "Upgrade_btn", "升级", (right, -60), (190, 80), "Sprites/UI/UI_Guild_button_Gray", 34,
               [sign((84, 30))]),
        button("", "Recruit_btn", "招募", (right, -60), (190, 80), "Sprites/UI/UI_Guild_button_Gray", 34,
               [sign((84, 30))]),
    ]
    return node("UI_DiscipleItem", [rect((0, 0), DISCIPLE_ROW), image("Sprites/UI/note_paper", ROW, True)], kids)


def free_disciple_row():
    w, h = FREE_ROW
    kids = disciple_texts(w)
    return node("UI_DiscipleItem_Free", [rect((0, 0), FREE_ROW), image("Sprites/UI/note_paper", ROW, True),
                                         {"type": "Button", "interactable": True}], kids)


def head_icon():
    return node("HeadIcon_img", [rect((0, 0), HEAD), image("Sprites/UI/UI_Guild_icon_person", raycast=True),
                                 {"type": "Button", "interactable": False},
                                 {"type": "UI_Headicon"}],
                [label("Text", "", (0, -60), (140, 28), 22, INK, rich=False)])


def mission_texts(w, time_caption=""):
    """What a mission row and the dispatch dialog's summary share, down the left: the name frame, the need
    and the time."""
    left = -w / 2 + 20
    return [
        node("MissionName", [rect((left + 150, 80), (300, 70)), image("Sprites/UI/UI_Guild_frame_miss_2")],
             [label("MissionName_txt", "", (0, 0), (280, 60), 36)]),
        label("NeedTitle", "战力", (left + 90, 10), (180, 44), 26, SOFT_INK, "MiddleLeft"),
        label("NeedFighting_txt", "", (left + 300, 10), (220, 44), 30, GOLD, "MiddleLeft"),
        # The duration while waiting and the countdown once started share one text; its label says which.
        label("MissionTime_txt", "", (left + 300, -45), (220, 44), 30, INK, "MiddleLeft",
              children=[label("txt", time_caption, (-210, 0), (180, 44), 26, SOFT_INK, "MiddleLeft")]),
    ]


def mission_row():
    w, h = MISSION_ROW
    p = ""
    right = w / 2 - 120
    kids = mission_texts(w) + [
        # The item's picture, its name beside it.
        node("Item_img", [rect((-40, 75), (80, 80)), image(None)],
             [label("Item_txt", "", (140, 0), (200, 34), 24, SOFT_INK, "MiddleLeft")]),
        seats((75, -40), (320, 110)),
        button(p, "Dispatch_btn", "派遣", (right, -40), (190, 84), "Sprites/UI/UI_button_yellow", 36),
        button(p, "ReduceTime_btn", "加速", (right, -40), (190, 84), "Sprites/UI/UI_button_blue", 30,
               [node("Ad", [rect((-68, 0), (40, 40)), image("Sprites/UI/icon_ad")])], caption_pos=(28, 0),
               active=False),
        button(p, "Get_btn", "领取", (right, -40), (190, 84), "Sprites/UI/UI_Guild_button_green", 36, active=False),
    ]
    fields = {"type": "UI_MissionItem", "cutdown_txt": "MissionTime_txt", "item_img": "Item_img",
              "item_txt": "Item_img/Item_txt", "get_btn": "Get_btn", "reduceTime_btn": "ReduceTime_btn"}
    return node("UI_MissionItem", [rect((0, 0), MISSION_ROW), image("Sprites/UI/note_paper", ROW, True), fields],
                kids)


def dispatch_dialog():
    w = 900
    summary = node("UI_MissionItem", [rect((0, 470), (w, 330)), image("Sprites/UI/note_paper", ROW, True)],
                   # No row reads the summary each frame: its time keeps the waiting caption.
                   mission_texts(w, "任务时间") + [
                       seats((40, -40), (320, 110)),
                       button("UI_MissionItem/", "Begin_btn", "开始任务", (w / 2 - 130, -100), (240, 90),
                              "Sprites/UI/UI_button_yellow", 36),
                   ])
    card = node("Card", [rect((0, 0), (980, 1560)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
        label("Title", "派遣弟子", (0, -70), (600, 80), 52, INK, anchor=(0.5, 1)),
        button("Card/", "Close_btn", "关闭", (-370, -70), (180, 86), "Sprites/UI/UI_button_gray", 34, anchor=(0.5, 1)),
        label("FreeTitle", "空闲弟子", (0, 125), (400, 56), 36, SOFT_INK),
    ])
    fields = {"type": "UI_ChooseDisciple", "begin_btn": "UI_MissionItem/Begin_btn", "close_btn": "Card/Close_btn"}
    return node("UI_ChooseDisciplePanel", [stretch(), image(None, SHADE, True), fields], [
        card, summary, scroll("", "Scroll", (0, -330), (FREE_ROW[0] + 60, 820), FREE_ROW, 12),
    ])


# ---------------------------------------------------------------------------------------------------------
# The school panel

def naming_panel():
    p = "SchoolNamePanel/Card/"
    field = node("schoolName_if", [rect((0, 10), (560, 100)), image("Sprites/UI/note_paper", ROW, True),
                                   {"type": "InputField", "interactable": True, "targetGraphic": p + "schoolName_if", "characterLimit": 16,
                                    "textComponent": p + "schoolName_if/Text",
                                    "placeholder": p + "schoolName_if/Placeholder"}], [
        # The name shows as typed: no rich-text tags.
        label("Text", "", (0, 0), (520, 90), 44, INK, rich=False),
        label("Placeholder", "点击输入门派名", (0, 0), (520, 90), 36, [0.5, 0.45, 0.4, 1]),
    ])
    card = node("Card", [rect((0, 80), (820, 560)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
        label("Title", "创建门派", (0, -70), (600, 80), 52, INK, anchor=(0.5, 1)),
        label("Hint", "为你的门派取一个名字（最多五个字）", (0, 110), (720, 50), 30, SOFT_INK),
        field,
        button(p, "confirm_btn", "确定", (0, -170), (280, 100)),
    ])
    return node("SchoolNamePanel", [stretch(), image(None, [0, 0, 0, 0.75], True),
                                    {"type": "UI_SchoolNamePanel", "confirm_btn": p + "confirm_btn",
                                     "schoolName_if": p + "schoolName_if"}], [card], active=False)


def award_dialog():
    p = "AwardInfoPanel/Card/"
    exp_texts = [label("Exp_%d" % j, "", (0, 0), (150, 40), 26, GOLD) for j in range(3)]
    card = node("Card", [rect((0, 60), (860, 900)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
        label("Title", "任务完成", (0, -70), (600, 80), 52, INK, anchor=(0.5, 1)),
        node("headiconParent", [rect((0, 210), (490, 150)),
                                {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                                 "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}}]),
        node("addExpParent", [rect((0, 90), (530, 50)),
                              {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                               "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0}}], exp_texts),
        label("addTotalExp_txt", "", (0, 10), (500, 56), 38, GOLD),
        node("item_img", [rect((0, -110), (120, 120)), image(None)],
             [label("item_txt", "", (0, -80), (300, 40), 28, SOFT_INK)]),
        button(p, "Confirm_btn", "领取", (0, -320), (280, 100)),
    ])
    fields = {"type": "UI_AwardInfo", "confirm_btn": p + "Confirm_btn", "headiconParent": p + "headiconParent",
              "addExpParent": p + "addExpParent", "addTotalExp_txt": p + "addTotalExp_txt",
              "item_img": p + "item_img", "item_txt": p + "item_img/item_txt"}
    return node("AwardInfoPanel", [stretch(), image(None, [0, 0, 0, 0.7], True), fields], [card], active=False)


def panel():
    f = "Frame/"
    dp = f + "DisciplePanel/"
    mp = f + "MissionPanel/"
    disciples = node("DisciplePanel", [rect((0, -130), (1000, 1500))], [
        label("DiscipleCount_txt", "", (0, 680), (600, 56), 36, SOFT_INK),
        scroll(dp, "Scroll", (0, -40), (980, 1380), DISCIPLE_ROW),
    ])
    missions = node("MissionPanel", [rect((0, -130), (1000, 1500))], [
        scroll(mp, "Scroll", (0, 40), (980, 1380), MISSION_ROW),
        button(mp, "refreshMission_btn", "刷新任务", (0, -700), (340, 96), "Sprites/UI/UI_button_yellow", 36,
               [node("Image", [rect((-130, 0), (52, 52)), image("Sprites/UI/icon_scroll")], active=False)],
               stretch_caption=True),
        label("cutdown_txt", "", (290, -700), (220, 56), 34, GOLD, "MiddleLeft"),
    ], active=False)
    frame = node("Frame", [rect((0, 0), (1000, 1800)), image("Sprites/UI/UI_Skills_frame_0", PAPER, True)], [
        label("Title", "门派", (0, -64), (600, 80), 56, INK, anchor=(0.5, 1)),
        button(f, "back_btn", "返回", (-380, -64), (180, 90), "Sprites/UI/UI_button_gray", 36, anchor=(0.5, 1)),
        node("SchoolName", [rect((-200, -160), (440, 70), (0.5, 1))],
             [label("SchoolName_txt", "", (0, 0), (440, 70), 42, SEAL_INK, rich=False)]),
        node("TotalExp", [rect((260, -160), (360, 70), (0.5, 1))], [
            label("Caption", "声望", (-110, 0), (120, 60), 32, SOFT_INK, "MiddleRight"),
            label("TotalExp_txt", "", (80, 0), (220, 60), 38, GOLD, "MiddleLeft"),
        ]),
        button(f, "disciple_btn", "弟子", (-150, -250), (280, 90), "Sprites/UI/school_tab_on", 40, anchor=(0.5, 1)),
        button(f, "task_btn", "任务", (150, -250), (280, 90), "Sprites/UI/school_tab_off", 40, anchor=(0.5, 1)),
        disciples, missions,
    ])
    fields = {
        "type": "UI_SchoolMain", "Identity": "UI_SchoolMain",
        "disciplePanel": f + "DisciplePanel", "missionPanel": f + "MissionPanel",
        "schoolNamePanel": "SchoolNamePanel", "awardInfoPanel": "AwardInfoPanel",
        "cutdown_txt": mp + "cutdown_txt", "disciple_btn": f + "disciple_btn", "task_btn": f + "task_btn",
        "back_btn": f + "back_btn", "refreshMission_btn": mp + "refreshMission_btn",
        "select_sprite": "Sprites/UI/school_tab_on", "unselect_sprite": "Sprites/UI/school_tab_off",
    }
    return node("UI_SchoolMain", [stretch(), image(None, SHADE, True), fields],
                [frame, award_dialog(), naming_panel()])


SEAL_INK = [0.55, 0.13, 0.1, 1]


def main():
    write(os.path.join(UI, "UI_SchoolMain.json"), panel())
    write(os.path.join(UI, "School", "DiscipleItem.json"), disciple_row())
    write(os.path.join(UI, "School", "DiscipleItem_Free.json"), free_disciple_row())
    write(os.path.join(UI, "School", "MissionItem.json"), mission_row())
    write(os.path.join(UI, "School", "HeadIcon.json"), head_icon())
    write(os.path.join(UI, "School", "ChooseDisciplePanel.json"), dispatch_dialog())


if __name__ == "__main__":
    main()
