#!/usr/bin/env python3
"""Writes the game's configuration under data/Config (and the model templates it names).

The regular content (stage levels, prices, enemy growth, star tables, rewards) is computed here so
that its numbers follow one design; data/README.md explains that design. Run from anywhere:

    python3 tools/gen_content.py          # writes data/
    python3 tools/gen_content.py --check  # fails when data/ differs from what it would write

The English language table gets an entry for every display text written here that the game passes
through the language lookup; entries already there are kept as they are.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import sync  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "data")

files = {}  # relative path under data/ -> text
english = {}  # Chinese display text -> English


def put_json(path, obj):
    files[path + ".json"] = json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def put_table(path, header, rows):
    # Tables that do not skip empty rows may hold none, not even a trailing line feed.
    lines = [",".join(header)] + [",".join(fmt(v) for v in row) for row in rows]
    files[path + ".csv"] = "\n".join(lines)


def fmt(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        return num(v)
    return str(v)


def num(x):
    """Shortest decimal text of a float, with '.' as the point and no exponent."""
    if x == int(x) and abs(x) < 1e15:
        return str(int(x))
    text = ("%.6f" % x).rstrip("0").rstrip(".")
    return text


def sig(x, digits=3):
    """x rounded to a number of significant digits (prices and rewards read better that way)."""
    if x == 0:
        return 0.0
    d = digits - int(math.floor(math.log10(abs(x)))) - 1
    return float(round(x, d))


def tr(chinese, eng):
    english[chinese] = eng
    return chinese


# ---------------------------------------------------------------------------------------------
# Design constants (see data/README.md).

LEVELS = 300
THEME_LEVELS = 50  # the scenery changes every 50 stage levels
BOSS_EVERY = 5
BUY_LEVELS = 60

PRICE_BASE, PRICE_GROWTH = 100.0, 1.6  # skill price at buy level b: 100 x 1.6^(b-1)
REWARD_BASE, REWARD_GROWTH = 25.0, 1.07  # money per ordinary enemy at level L: 25 x 1.07^(L-1)
BOSS_REWARD_FACTOR = 6  # a boss level's single enemy pays six ordinary kills
SLOPE_EARLY, SLOPE_LATE = 0.128, 0.15  # strength exponent per level up to 50 and beyond
EARLY_BOSS_EASE = 1.0  # the first boss is one exponent step easier, tapering off by level 20

ORDINARY_HEALTH, ORDINARY_ATTACK = 100, 12
BOSS_HEALTH, BOSS_ATTACK = 420, 60

UNLOCK = {  # (shown from, unlocked from) highest stage level passed
    "Plot": (18, 20),
    "Acupoint": (25, 30),
    "Equip": (35, 40),
    "Challenge": (45, 50),
    "School": (55, 60),
}
FREE_EQUIP_LEVEL = 45

# ---------------------------------------------------------------------------------------------
# Skills: 12 group skills with three motion stages each.

# (state class, damage ticks, first animation trigger) of each move; the ticks are the move's damage
# steps, so that the ticks of one attack add up to the whole attack.
MOVES = {
    "SkillA11": (1, "any2attack1"), "SkillA12": (1, "any2attack1"), "SkillA13": (2, "any2attack1"),
    "SkillA21": (2, "any2SkillA21"), "SkillA22": (3, "any2SkillA21"), "SkillA23": (5, "any2SkillA21"),
    "SkillA31": (5, "any2attack7"), "SkillA32": (5, "any2attack4"), "SkillA33": (9, "any2attack4"),
    "SkillA41": (7, "any2attack9_1"), "SkillA42": (9, "any2SkillA42"), "SkillA43": (12, "any2SkillA42"),
    "SkillB11": (1, "any2attack2"), "SkillB12": (1, "any2attack2"), "SkillB13": (3, "any2attack2"),
    "SkillB21": (1, "any2SkillB21"), "SkillB22": (3, "any2attack6"), "SkillB23": (4, "any2attack6"),
    "SkillB31": (5, "any2attack8"), "SkillB32": (6, "any2attack8"), "SkillB33": (10, "any2attack8"),
    "SkillB41": (5, "any2SkillB41"), "SkillB42": (7, "any2SkillB41"), "SkillB43": (10, "any2attack2"),
    "SkillC11": (1, "any2SkillC11"), "SkillC12": (3, "any2SkillC11"), "SkillC13": (6, "any2SkillC11"),
    "SkillC21": (1, "any2SkillC21"), "SkillC22": (1, "any2SkillC21"), "SkillC23": (3, "any2SkillC21"),
    "SkillC31": (5, "any2attack5"), "SkillC32": (6, "any2SkillC32"), "SkillC33": (6, "any2SkillC32"),
    "SkillC41": (1, "any2SkillC41"), "SkillC42": (1, "any2SkillC41"), "SkillC43": (1, "any2SkillC41"),
}

# The triggers the moves set after their first stroke.
MOVE_STROKE_TRIGGERS = [
    "any2SkillA22", "any2SkillA23", "any2SkillA43", "any2attack7_2", "any2attack7_3", "any2attack9_2",
    "any2SkillB23", "any2SkillB32", "any2SkillB33",
]

# Group skills: name, English name, duel distance, base attack, base health, unlock cost, buff kinds.
GROUP_SKILLS = {
    "A": [
        ("罗汉拳", "Arhat Fist", 1.6, 10, 60, 5, ["baoji", "qianghua", "xixue"]),
        ("旋风腿", "Whirlwind Kick", 1.6, 13, 70, 10, ["lianji", "pofang", "baoji"]),
        ("通臂拳", "Long-Arm Fist", 1.8, 17, 85, 15, ["qianghua", "xuli", "shuairuo"]),
        ("天罡剑", "Heavenly Sword", 1.8, 22, 100, 20, ["pofang", "baoji", "shixue"]),
    ],
    "B": [
        ("霸王举鼎", "Overlord Lift", 1.6, 12, 55, 8, ["tiebi", "huifu", "qianghua"]),
        ("追风剑", "Wind-Chasing Sword", 1.8, 16, 65, 12, ["lianji", "xixue", "pofang"]),
        ("连环掌", "Chain Palm", 1.6, 21, 80, 16, ["du", "shuairuo", "lianji"]),
        ("暴雨梨花", "Pear Blossom Storm", 2.0, 27, 95, 20, ["du", "baoji", "paidu"]),
    ],
    "C": [
        ("玄冰指", "Frost Finger", 3.0, 15, 50, 10, ["shuairuo", "xuli", "tiebi"]),
        ("震地锤", "Earth-Shaking Slam", 2.0, 20, 60, 15, ["xuli", "pofang", "huifu"]),
        ("惊雷诀", "Thunder Art", 4.0, 26, 75, 20, ["baoji", "lianji", "shixue"]),
        ("焚天印", "Heaven-Burning Seal", 2.2, 34, 90, 25, ["qianghua", "paidu", "xuli"]),
    ],
}
STAGES = [("一式", "I"), ("二式", "II"), ("三式", "III")]
STARS = 10
ATTACK_PER_STAR, HEALTH_PER_STAR = 1.3, 1.25


def buff_params(kind, star):
    """Parameters of a buff kind at a star: rates are fractions, baoji and lianji percent chances."""
    s = star
    table = {
        "baoji": [5 + s],
        "lianji": [4 + s],
        "qianghua": [0.05 + 0.02 * s, 2],
        "xixue": [0.03 + 0.01 * s],
        "du": [0.05 + 0.01 * s, 3],
        "pofang": [0.05 + 0.02 * s, 2],
        "shixue": [0.05 + 0.01 * s],
        "shuairuo": [0.05 + 0.02 * s, 2],
        "paidu": [],
        "tiebi": [0.05 + 0.02 * s, 2],
        "huifu": [0.02 + 0.005 * s],
        "xuli": [0.1 + 0.03 * s],
    }
    return [round(p, 3) for p in table[kind]]


def star_kind(kinds, star):
    # Stars 1-2 the first buff, 3-5 the second, 6-9 the third, 10 the first at its strongest: the fight
    # takes the highest star's buff of each kind, so a skill gathers its three buffs as it rises.
    if star <= 2 or star == 10:
        return kinds[0]
    return kinds[1] if star <= 5 else kinds[2]


def star_cost(unlock, star):
    return unlock if star == 1 else int(round(unlock * (0.4 + 0.2 * star)))


def skill_stage(star):
    return 1 if star <= 3 else 2 if star <= 6 else 3


def write_skills():
    for group, skills in GROUP_SKILLS.items():
        for i, (name, eng, distance, *_rest) in enumerate(skills):
            tr(name, eng)
            for stage, (stage_zh, stage_en) in enumerate(STAGES, 1):
                move = "Skill%s%d%d" % (group, i + 1, stage)
                ticks, trigger = MOVES[move]
                put_json("Config/Skills/" + move, {
                    "identity": move,
                    "skillName": tr(name + "·" + stage_zh, eng + " " + stage_en),
                    "skillTypeName": name,
                    "attackDistance": distance,
                    "outputMoneySecond": 0,
                    "stateName": move,
                    "animation": trigger,
                    "isMultiStepSkill": False,
                    "skillStepList": [],
                    "DamageStepCount": ticks,
                })
        group_skills = []
        for i, (name, eng, distance, atk, hp, unlock, kinds) in enumerate(skills):
            table = "Config/Table/SkillStar/%s%d" % (group, i + 1)
            rows = []
            for star in range(1, STARS + 1):
                kind = star_kind(kinds, star)
                params = "#".join(num(p) for p in buff_params(kind, star))
                rows.append([star, "Skill%s%d%d" % (group, i + 1, skill_stage(star)), star_cost(unlock, star),
                             num(round(hp * HEALTH_PER_STAR ** (star - 1), 1)),
                             num(round(atk * ATTACK_PER_STAR ** (star - 1), 1)), kind, params,
                             num(round(1 + 0.05 * (star - 1), 2))])
            put_table(table, ["starLevel", "skillData", "needMat", "BaseHealth", "BaseAttack", "buffType",
                              "buffParams", "offlineBonus"], rows)
            group_skills.append({"groupSkillIcon": "Sprites/Skill/%s%d" % (group, i + 1),
                                 "SingleSkillListTable": table})
        put_json("Config/SkillGroup/SkillGroup" + group, {"groupType": group, "groupSkillDatas": group_skills})


# ---------------------------------------------------------------------------------------------
# Themes: one per 50 stage levels, each with its enemies, its equipment set and its challenge map.

THEMES = [
    # key, scenery, English, ordinary enemies, bosses (two that alternate, then the final one)
    ("Bandit", "山野", "Wild Hills", ["Bandit_Scout", "Bandit_Blade", "Bandit_Brute"],
     ["Bandit_Chief", "Bandit_Archer", "Bandit_King"]),
    ("Bamboo", "竹林", "Bamboo Grove", ["Bamboo_Swordsman", "Bamboo_Monk", "Bamboo_Assassin"],
     ["Bamboo_Master", "Bamboo_Twin", "Bamboo_Elder"]),
    ("Desert", "大漠", "Desert", ["Desert_Rider", "Desert_Lancer", "Desert_Shaman"],
     ["Desert_Khan", "Desert_Witch", "Desert_Tyrant"]),
    ("Snow", "雪山", "Snow Peaks", ["Snow_Disciple", "Snow_Hunter", "Snow_Guardian"],
     ["Snow_Sage", "Snow_Beast", "Snow_Sovereign"]),
    ("Cult", "魔教", "Demon Cult", ["Cult_Zealot", "Cult_Reaper", "Cult_Hexer"],
     ["Cult_Envoy", "Cult_Inquisitor", "Cult_Patriarch"]),
    ("Palace", "皇城", "Imperial City", ["Palace_Guard", "Palace_Eunuch", "Palace_General"],
     ["Palace_Commander", "Palace_Spymaster", "Palace_Regent"]),
]
ORDINARY_KIND = [(0.85, 1.1), (1.0, 1.0), (1.2, 0.9)]  # health and attack factors of the three kinds
BOSS_KIND = [(0.9, 1.0), (1.0, 0.9), (1.4, 1.1)]


def theme_of(level):
    return (level - 1) // THEME_LEVELS


def enemy_skills(theme, kind, boss):
    """Ordinary enemies use early motion stages of groups A and B; bosses the later stages of all three
    groups, with a buff."""
    stage = min(3, 1 + theme // 2)
    if not boss:
        group = "AB"[kind % 2]
        first = "Skill%s%d%d" % (group, kind + 1, stage)
        second = "Skill%s%d%d" % ("BA"[kind % 2], (kind + theme) % 4 + 1, max(1, stage - 1))
        return [{"SkillIdentity": first, "SkillIcon": "Sprites/Skill/" + first[5:7], "SkillRate": 1.0},
                {"SkillIdentity": second, "SkillIcon": "Sprites/Skill/" + second[5:7], "SkillRate": 0.9}]
    boss_stage = min(3, 2 + theme // 3)
    buffs = [("tiebi", [0.2, 2]), ("xixue", [0.15]), ("du", [0.1, 3]), ("pofang", [0.2, 2]),
             ("shuairuo", [0.2, 2]), ("huifu", [0.05])]
    skills = []
    for j, group in enumerate("ABC"):
        move = "Skill%s%d%d" % (group, (kind + theme + j) % 4 + 1, boss_stage if j < 2 else max(1, boss_stage - 1))
        kind_name, params = buffs[(theme + kind + j) % len(buffs)]
        skill = {"SkillIdentity": move, "SkillIcon": "Sprites/Skill/" + move[5:7],
                 "SkillRate": round(1.0 + 0.15 * j, 2), "SpecialInChallengeMode": j == 2,
                 "buffData": {"buffType": kind_name, "buffParams": params}}
        if kind < 2 and j == 2:
            continue  # the alternating bosses know two skills, the final boss three
        skills.append(skill)
    return skills


# ---------------------------------------------------------------------------------------------
# Fighters: one animator controller for every character model, the models, and the two fighter
# templates (the hero's and the enemies'), which carry the body, the status and the fighter component.

FIGHTER_ANIMATOR = "Prefabs/Animator/Fighter"

# (state, clip length in seconds, loops, the trigger that enters it from any state or None). The
# reaction states fade into the hurt, flight, float and lying clips by name.
FIGHTER_CLIPS = [
    ("Idle", 1.0, True, "any2idle"),
    ("Run", 0.6, True, "any2run"),
    ("Get_up", 2.0, False, "any2get_up"),
    ("Ukemi", 13 / 30, False, "any2ukemi"),
    ("Die", 1.0, False, "any2die"),
    ("Lie_loop", 1.0, True, None),
    ("Hurt1", 0.5, False, None),
    ("Hurt2", 0.5, False, None),
    ("Hurt3", 0.5, False, None),
    ("Hurt4", 0.5, False, None),
    ("Float_up_loop", 0.5, True, None),
    ("Float_up", 0.3, False, "any2float_up"),
    ("Float_top", 0.1, False, "any2float_top"),
    ("Float_down", 0.3, True, "any2float_down"),
    ("Fly_land", 0.5, False, "any2fly_land"),
    ("Float_land", 0.4, False, "any2float_land"),
    ("Fly_1_loop", 0.5, True, None),
    ("Fly_2_loop", 0.5, True, None),
]


def fighter_animator():
    states, transitions = [], []
    for name, length, loop, trigger in FIGHTER_CLIPS:
        states.append({"name": name, "length": round(length, 6), "loop": loop})
        if trigger:
            transitions.append({"from": "", "to": name, "trigger": trigger, "duration": 0.1})
    # Each skill animation is one clip entered by its trigger.
    for trigger in sorted({t for _ticks, t in MOVES.values()} | set(MOVE_STROKE_TRIGGERS)):
        clip = trigger[len("any2"):]
        states.append({"name": clip, "length": 1.0, "loop": False})
        transitions.append({"from": "", "to": clip, "trigger": trigger, "duration": 0.05})
    return {"defaultState": "Idle", "states": states, "transitions": transitions}


def fighter_model(name):
    # The root bone is the model's first child; effects that follow a fighter track it.
    return {"name": name,
            "components": [{"type": "Animator", "controller": FIGHTER_ANIMATOR, "speed": 1}],
            "children": [{"name": "Root", "position": [0, 1, 0], "children": [
                {"name": "Hips", "position": [0, 0.2, 0], "children": [{"name": "Head", "position": [0, 0.8, 0]}]}]}]}


# The hero's own health besides what its skills give: enough for a new game's one starting tile, in
# the one equip slot open at the start, to win the first stage levels; the first boss wants merged tiles.
HERO_BASE_HEALTH = 500


def fighter_template(name, hero):
    # Rotation and x stay fixed (constraints 114); the capsule is the body that blocks others while the
    # fighter lives, the feet keep it on the ground also when the body no longer blocks. Only the hero
    # wears equipment and has meridians; the fighter component comes last so that it finds them all.
    own = [{"type": "CEquipment"}, {"type": "CAcupoint"}] if hero else []
    return {"name": name, "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": True, "isKinematic": False, "constraints": 114},
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
        {"type": "BoxCollider", "center": [0, 0.1, 0], "size": [0.4, 0.2, 0.4]},
        {"type": "CStatus", "BaseHealth": HERO_BASE_HEALTH} if hero else {"type": "CStatus"},
        {"type": "CBuffer"},
    ] + own + [{"type": "CControler"}]}


def write_fighters():
    put_json(FIGHTER_ANIMATOR, fighter_animator())
    put_json("Prefabs/Fighter/Hero", fighter_template("Hero", True))
    put_json("Prefabs/Fighter/Enemy", fighter_template("Enemy", False))


def write_enemies():
    for t, (key, _scene, _eng, ordinary, bosses) in enumerate(THEMES):
        kinds = [(identity, k, False) for k, identity in enumerate(ordinary)] + \
                [(identity, k, True) for k, identity in enumerate(bosses)]
        for identity, k, boss in kinds:
            hf, af = (BOSS_KIND if boss else ORDINARY_KIND)[k]
            put_json("Config/Enemy/" + identity, {
                "Identity": identity,
                "EnemyModel": "Prefabs/Model/%s_%s" % (key, "Boss" if boss else "Minion%d" % (1 + k % 2)),
                "EnemyLevel": t + 1,
                "enemyType": "Boss" if boss else "Snotlings",
                "HeadIcon": "Sprites/Head/" + identity,
                "Health": int(round((BOSS_HEALTH if boss else ORDINARY_HEALTH) * hf)),
                "Attack": int(round((BOSS_ATTACK if boss else ORDINARY_ATTACK) * af)),
                "rewardExp": 5 if boss else 1,
                "rewardMoney": 0,
                "SkillList": [],
                "enemySkillList": enemy_skills(t, k, boss),
            })
        for model in ("%s_Minion1" % key, "%s_Minion2" % key, "%s_Boss" % key):
            put_json("Prefabs/Model/" + model, fighter_model(model))


def spawn_set(identity, enemies, preview=()):
    return {"SpawnHeap": 0.5, "MinDistance2PC": 2.5, "MaxDistance2PC": 8.0, "Identity": identity,
            "spawnList": [{"EnemyIdentity": e, "ShowChallengePreview": i in preview} for i, e in enumerate(enemies)]}


def ordinary_count(level):
    return 3 if level <= 10 else 4 if level <= 100 else 5


def level_enemies(level):
    t = theme_of(level)
    _key, _s, _e, ordinary, bosses = THEMES[t]
    if level % BOSS_EVERY == 0:
        if level % THEME_LEVELS == 0:
            return [bosses[2]]
        return [bosses[(level // BOSS_EVERY) % 2]]
    within = (level - 1) % THEME_LEVELS
    kinds = 2 if within < 10 else 3  # the third kind joins ten levels into a scenery
    return [ordinary[(level + j) % kinds] for j in range(ordinary_count(level))]


def strength(level):
    m = SLOPE_EARLY * (level - 1) if level <= 50 else SLOPE_EARLY * 49 + SLOPE_LATE * (level - 50)
    if level % BOSS_EVERY == 0 and level < 20:
        m -= EARLY_BOSS_EASE * (20 - level) / 15
    return round(max(m, 0.0), 3)


def reward_money(level):
    money = REWARD_BASE * REWARD_GROWTH ** (level - 1)
    if level % BOSS_EVERY == 0:
        money *= BOSS_REWARD_FACTOR
    return sig(money)


def price(buy_level):
    return sig(PRICE_BASE * PRICE_GROWTH ** (buy_level - 1))


def write_levels():
    rows = []
    for level in range(1, LEVELS + 1):
        identity = "Level_%03d" % level
        put_json("Config/SpawnEnemy/" + identity, spawn_set(identity, level_enemies(level)))
        boss = level % BOSS_EVERY == 0
        rows.append([level, identity, boss, num(strength(level)), num(reward_money(level)),
                     "Boss_%03d" % level if boss else ""])
    put_table("Config/Table/SceneLevelTable",
              ["LevelID", "levelSpawnData", "isBossLevel", "sceneLevelMulti", "RewardMoney", "DropUid"], rows)
    put_table("Config/Table/BuyConfig", ["BuyLevel", "BuyCost"],
              [[b, num(price(b))] for b in range(1, BUY_LEVELS + 1)])
    # The demo battle: the first scenery's enemies, ordinary ones first, then its chief.
    demo = THEMES[0][3] + [THEMES[0][4][0]]
    put_json("Config/SpawnEnemy/TestSpawnData", spawn_set("TestSpawnData", demo))


# ---------------------------------------------------------------------------------------------
# Equipment: one set per scenery, a piece of each type, five qualities each.

QUALITIES = ["White", "Green", "Blue", "Purple", "Gold"]
TYPES = ["Weapon", "Armor", "Shoe", "Item"]
SETS = [  # identity, set name, English, piece names (weapon, armor, shoe, item)
    ("Cloth", "布衣", "Cloth", ["布衣剑", "布衣袍", "布衣靴", "布衣佩"], ["Cloth Sword", "Cloth Robe", "Cloth Boots", "Cloth Pendant"]),
    ("Bamboo", "青竹", "Green Bamboo", ["青竹剑", "青竹甲", "青竹靴", "青竹符"],
     ["Bamboo Sword", "Bamboo Armour", "Bamboo Boots", "Bamboo Charm"]),
    ("Sand", "黄沙", "Yellow Sand", ["黄沙刀", "黄沙铠", "黄沙履", "黄沙珠"],
     ["Sand Sabre", "Sand Mail", "Sand Sandals", "Sand Pearl"]),
    ("Frost", "寒霜", "Frost", ["寒霜剑", "寒霜衣", "寒霜靴", "寒霜玉"],
     ["Frost Sword", "Frost Garb", "Frost Boots", "Frost Jade"]),
    ("Blood", "血煞", "Blood Fiend", ["血煞刀", "血煞甲", "血煞靴", "血煞令"],
     ["Fiend Sabre", "Fiend Armour", "Fiend Boots", "Fiend Token"]),
    ("Dragon", "龙威", "Dragon Might", ["龙威剑", "龙鳞甲", "龙行靴", "龙纹佩"],
     ["Dragon Sword", "Dragon Scale Armour", "Dragon Stride Boots", "Dragon Pendant"]),
]
UPGRADE_MAT = [0, 20, 60, 150, 400]
RECYCLE_MAT = [5, 15, 40, 100, 250]


def effect(kind, *params):
    return {"effectType": kind, "effectParams": [num(p) if isinstance(p, float) else str(p) for p in params]}


def piece_effects(piece_type, q, t):
    scale = 1 + 0.5 * t
    r = lambda x: round(x * scale, 3)
    skill = "%s,%d" % ("ABC"[t % 3], t % 4 + 1)  # the skill a set favours
    effects = []
    if piece_type == "Weapon":
        effects.append(effect("AtkAddition", r(0.05 + 0.05 * q)))
        if q >= 2:
            effects.append(effect("EnhanceSkillAtk", skill, r(0.1 * (q - 1))))
        if q >= 3:
            effects.append(effect("EnhanceCriticalDmg", round(0.1 * (q - 2), 2)))
    elif piece_type == "Armor":
        effects.append(effect("HpAddition", r(0.08 + 0.06 * q)))
        if q >= 2:
            effects.append(effect("EnhanceSkillHp", skill, r(0.1 * (q - 1))))
        if q == 4:
            effects.append(effect("EnhanceBuffRound", "tiebi", 2))
    elif piece_type == "Shoe":
        effects.append(effect("HpAddition", r(0.03 + 0.03 * q)))
        if q >= 1:
            effects.append(effect("DoubleAddtion", round(0.1 * q, 2)))
        if q >= 3:
            effects.append(effect("MoneyAddtion", 0.1))
    else:
        effects.append(effect("MoneyAddtion", round(0.05 + 0.05 * q, 2)))
        if q >= 2:
            effects.append(effect("HealAddtion", round(0.1 * (q - 1), 2)))
        if q == 4:
            # The cult's pendant turns its wearer's dispel into the strong one.
            effects.append(effect("EnhanceBuffValue", "paidu", 1) if t == 4 else effect("EnhanceBuffValue", "baoji", 5))
    return effects


def equipment_id(t, type_index):
    return "%s_%s" % (SETS[t][0], TYPES[type_index])


def write_equipment():
    for t, (set_id, set_name, set_eng, pieces, pieces_eng) in enumerate(SETS):
        scale = 1 + 0.5 * t
        for i, piece_type in enumerate(TYPES):
            identity = equipment_id(t, i)
            name = tr(pieces[i], pieces_eng[i])
            put_json("Config/Equipment/" + identity, {
                "Identity": identity,
                "equipmentTpye": piece_type,
                "qualitySetups": [{
                    "equipmentName": name,
                    "icon": "Sprites/Equipment/" + identity,
                    "qualityLevel": quality,
                    "needMat": int(UPGRADE_MAT[q] * scale),
                    "recyleMat": int(RECYCLE_MAT[q] * scale),
                    "equipmentEffects": piece_effects(piece_type, q, t),
                    "unitIdentity": set_id,
                } for q, quality in enumerate(QUALITIES)],
            })
        put_json("Config/Unit/" + set_id, {"identity": set_id, "unitEffects": [
            {"activeCount": 2, "unitEffect": effect("AtkAddition", round(0.05 * (t + 1), 2))},
            {"activeCount": 3, "unitEffect": effect("HpAddition", round(0.08 * (t + 1), 2))},
            {"activeCount": 4, "unitEffect": effect("EnhanceBuffValue", "lianji", 3 + t)},
        ]})
    put_json("Config/Treasure/Treasure_Free", {"TreasureInfos": [
        {"QualityLevel": "White", "mustInType": False, "EquipmentType": "Weapon", "mustInEquipment": False, "equipIdentity": ""},
        {"QualityLevel": "Green", "mustInType": False, "EquipmentType": "Weapon", "mustInEquipment": False, "equipIdentity": ""},
        {"QualityLevel": "Green", "mustInType": True, "EquipmentType": "Weapon", "mustInEquipment": False, "equipIdentity": ""},
        {"QualityLevel": "Blue", "mustInType": False, "EquipmentType": "Weapon", "mustInEquipment": False, "equipIdentity": ""},
    ]})


def theme_quality(t):
    """The quality of the pieces that the boxes of a scenery give (0 White .. 4 Gold)."""
    return min(4, (t + 1) // 2 + (1 if t >= 5 else 0))


# ---------------------------------------------------------------------------------------------
# Reward boxes and their lotteries.

FRAGMENT_WEIGHTS = [
    {"A": [8, 6, 4, 2], "B": [6, 4, 2, 1], "C": [0, 0, 0, 0]},  # before group C opens
    {"A": [8, 6, 4, 2], "B": [6, 4, 2, 1], "C": [3, 2, 1, 1]},
    {"A": [6, 6, 4, 3], "B": [6, 5, 3, 2], "C": [4, 3, 2, 1]},
    {"A": [5, 5, 4, 4], "B": [5, 5, 4, 4], "C": [5, 5, 4, 4]},
]
LOTTERY_HEADER = ["isBuyMat", "GroupType", "StarLevel", "equipIdentity", "equipLevel", "AwardCount"]


def lottery_rows(weights, buy_mat_weight, pieces):
    rows = []
    for group in "ABC":
        for place, w in enumerate(weights[group], 1):
            if w > 0:
                rows.append([False, group, place, "", "", w])
    rows.append([True, "", "", "", "", buy_mat_weight])
    # The reward box merges a draw into an earlier entry of the same group and skill place unless that
    # entry is a piece, so every piece row carries a place of its own past the four skills (group C,
    # places 5, 6, ...): a piece never joins fragments, material or another piece.
    for k, (identity, quality) in enumerate(pieces):
        rows.append([False, "C", 5 + k, identity, quality + 1, 2])  # qualities are written from 1
    return rows


def theme_pieces(t, quality):
    return [(equipment_id(t, i), quality) for i in range(len(TYPES))]


def write_lotteries():
    tables = {
        "Lottery_Early": lottery_rows(FRAGMENT_WEIGHTS[0], 3, []),
        "Lottery_GroupC": lottery_rows(FRAGMENT_WEIGHTS[1], 3, []),
        "Lottery_Equip": lottery_rows(FRAGMENT_WEIGHTS[1], 3, theme_pieces(0, 0)),
        "Lottery_Guide": lottery_rows({"A": [4, 3, 2, 1], "B": [2, 1, 0, 0], "C": [0, 0, 0, 0]}, 0, []),
        "Lottery_Shop": lottery_rows(FRAGMENT_WEIGHTS[2], 2, []),
    }
    for t in range(1, len(THEMES)):
        weights = FRAGMENT_WEIGHTS[2 if t < 3 else 3]
        q = theme_quality(t)
        tables["Lottery_T%d" % (t + 1)] = lottery_rows(weights, 3, theme_pieces(t, max(0, q - 1)) + theme_pieces(t, q))
    for name, rows in tables.items():
        put_table("Config/Table/Reward/" + name, LOTTERY_HEADER, rows)


def boss_lottery(level):
    if level < 14:
        return "Lottery_Early"
    if level < UNLOCK["Equip"][1]:
        return "Lottery_GroupC"
    t = theme_of(level)
    return "Lottery_Equip" if t == 0 else "Lottery_T%d" % (t + 1)


def award(desc, table="", lottery=None, drop_count=6, buy_mat=0, must=None, drop_all=False, other=True):
    config = {
        "boxImage": "Sprites/Reward/box_closed",
        "boxOpenImage": "Sprites/Reward/box_open",
        "showOtherReward": other,
        "DropAll": drop_all,
        "dropCount": drop_count,
        "awardDesc": desc,
        "Lottery": lottery or [],
        "LotteryTable": "Config/Table/Reward/" + table if table else "",
        "buyMat": buy_mat,
        "hasMustDrop": must is not None,
        "dropInGroup": False,
        "dropGroup": "A",
        "dropStar": 0,
        "equipIdentity": "",
        "equipLevel": "White",
        "dropNum": 0,
    }
    if must:
        config.update(must)
    return config


def write_rewards():
    write_lotteries()
    b1_unlock = GROUP_SKILLS["B"][0][5]
    c1_unlock = GROUP_SKILLS["C"][0][5]
    fragment_boxes = 0
    for level in range(BOSS_EVERY, LEVELS + 1, BOSS_EVERY):
        t = theme_of(level)
        if level == BOSS_EVERY:
            # The first boss opens group B just before purchases start to offer it.
            must = {"dropInGroup": True, "dropGroup": "B", "dropStar": 1, "dropNum": b1_unlock}
        elif level == UNLOCK["Equip"][1] or level % THEME_LEVELS == 0 and level > UNLOCK["Equip"][1]:
            # A piece on the level that opens equipment, and at the end of every scenery.
            must = {"equipIdentity": equipment_id(t, (level // THEME_LEVELS) % 4), "equipLevel": QUALITIES[theme_quality(t)],
                    "dropNum": 1}
        else:
            # The guaranteed fragments go round the twelve group skills, group by group, and pay in
            # proportion to the skill's unlock cost (as its star costs are), growing with the level as the
            # stars climb; so every group skill rises alike, about to star 10 by the last level.
            group, place = "ABC"[fragment_boxes % 3], fragment_boxes // 3 % 4
            fragment_boxes += 1
            must = {"dropInGroup": True, "dropGroup": group, "dropStar": place + 1,
                    "dropNum": int(round(GROUP_SKILLS[group][place][5] * (1 + 4 * level / LEVELS)))}
        put_json("Config/Reward/Boss_%03d" % level,
                 award("击败强敌的奖励", boss_lottery(level), drop_count=6 + t // 2,
                       buy_mat=2 if level % 10 == 0 else 1, must=must))
    # The shop tutorial's gift opens group C at stage 14.
    put_json("Config/Reward/FreeAward_Guide",
             award("新手礼包", "Lottery_Guide", drop_count=3, other=False,
                   must={"dropInGroup": True, "dropGroup": "C", "dropStar": 1, "dropNum": c1_unlock}))
    put_json("Config/Reward/Shop_Free", award("免费宝箱", "Lottery_Shop", drop_count=4))
    put_json("Config/Reward/Shop_Ad", award("秘籍宝箱", "Lottery_Shop", drop_count=6, buy_mat=1))
    put_json("Config/Reward/Shop_Big", award("至尊宝箱", "Lottery_Shop", drop_count=10, buy_mat=2,
                                             must={"dropStar": 1, "dropNum": 5}))
    for m in range(len(THEMES)):
        q = theme_quality(m)
        lottery = [
            {"isBuyMat": False, "GroupType": "ABC"[m % 3], "StarLevel": m % 4 + 1, "equipIdentity": "",
             "equipLevel": "White", "AwardCount": 5 + 2 * m},
            {"isBuyMat": False, "GroupType": "ABC"[(m + 1) % 3], "StarLevel": (m + 2) % 4 + 1, "equipIdentity": "",
             "equipLevel": "White", "AwardCount": 5 + 2 * m},
            {"isBuyMat": True, "GroupType": "A", "StarLevel": 1, "equipIdentity": "", "equipLevel": "White",
             "AwardCount": 2 + m // 2},
            {"isBuyMat": False, "GroupType": "C", "StarLevel": 5, "equipIdentity": equipment_id(m, 3),
             "equipLevel": QUALITIES[min(4, q + 1)], "AwardCount": 1},
        ]
        put_json("Config/Reward/Challenge_Map_%d" % (m + 1),
                 award("挑战宝箱", lottery=lottery, drop_all=True, other=False))


# ---------------------------------------------------------------------------------------------
# Challenge maps: one per scenery, five stages each.

CHALLENGE_UNLOCK = [50, 80, 120, 160, 210, 260]
CHALLENGE_NAMES = [("山野试炼", "Trial of the Wild Hills"), ("竹林试炼", "Trial of the Bamboo Grove"),
                   ("大漠试炼", "Trial of the Desert"), ("雪山试炼", "Trial of the Snow Peaks"),
                   ("魔教试炼", "Trial of the Demon Cult"), ("皇城试炼", "Trial of the Imperial City")]
CHALLENGE_TIPS = ["先用控制类武功打乱敌人的节奏", "敌人数量较多，注意回复", "首领擅长防御，破防类武功效果更好",
                  "首领会吸血，尽快击败它", "两名首领同时出现，选择你最强的武功"]

# The fixed captions of the challenge panels (tools/gen_challenge.py writes the panels).
CHALLENGE_CAPTIONS = [("江湖挑战", "Martial Trials"), ("五关依次挑战，全部通关可开启宝箱",
                                                      "Clear the five stages in order to open the chest"),
                      ("选择地图", "Choose a map"), ("本关敌人", "Enemies"), ("可用武功", "Available Skills"),
                      ("战斗中", "Fighting"), ("挑战成功", "Victory"), ("获得装备", "Reward"),
                      ("挑战失败", "Defeat"), ("换一套武功再来挑战吧", "Try again with other skills")]

# The danger degree a player on the curve beats in each stage's line-up at stage level 100 (stage 1: two
# ordinary enemies ... stage 5: two bosses) and its rise per stage level (faster below 100, slower past
# 200), as the scripted player measures them (data/README.md). A map's first stage is set to fall when
# the map opens, its fifth ten levels before the next map opens (the last map: before level 300), the
# stages between evenly in between.
CHALLENGE_STAGE_EASE = (2.0, 2.15, 1.6, 1.45, 0.25)
CHALLENGE_DANGER_RISE = ((100, 0.035), (200, 0.025), (LEVELS, 0.025))  # per level, up to each level
CHALLENGE_DANGER_MARGIN = 0.15
# Per map, what its scenery's enemies (their skills and buffs) add to the danger a player beats.
CHALLENGE_MAP_EASE = (-0.4, 0, -0.2, 0, 0, 0.1)


def challenge_curve(level):
    """The rise of the danger a player on the curve beats, from its value at stage level 100."""
    rise, low = 0.0, 0
    for high, per_level in CHALLENGE_DANGER_RISE:
        if low == 0:  # below 100 the rise counts down from 100
            rise -= per_level * max(0, 100 - level)
        else:
            rise += per_level * max(0, min(level, high) - low)
        low = high
    return rise


def challenge_danger(m, s):
    opens = CHALLENGE_UNLOCK[m]
    last = (CHALLENGE_UNLOCK[m + 1] if m + 1 < len(CHALLENGE_UNLOCK) else LEVELS) - 10
    level = opens + (s - 1) / 4 * (last - opens)
    ease = CHALLENGE_STAGE_EASE[s - 1] + CHALLENGE_MAP_EASE[m]
    return round(ease + challenge_curve(level) - CHALLENGE_DANGER_MARGIN, 2)


def write_challenges():
    for chinese, eng in CHALLENGE_CAPTIONS:
        tr(chinese, eng)
    maps = []
    for m, (key, _scene, _eng, ordinary, bosses) in enumerate(THEMES):
        rows = []
        for s in range(1, 6):
            identity = "Challenge_%d_%d" % (m + 1, s)
            if s == 5:
                enemies, preview = [bosses[0], bosses[2]], (0, 1)
            else:
                enemies = [ordinary[(s + j) % 3] for j in range(2 + s // 2)]
                if s >= 3:
                    enemies.append(bosses[1])  # a mixed list: the ordinary enemies first
                preview = (0, len(enemies) - 1)
            put_json("Config/SpawnEnemy/" + identity, spawn_set(identity, enemies, preview))
            quality = min(5, theme_quality(m) + 1 + (1 if s == 5 else 0))  # counted from 1 in the table
            rows.append([s, identity, equipment_id(m, (s - 1) % 4), quality, num(challenge_danger(m, s))])
        table = "Config/Table/Challenge/Map_%d" % (m + 1)
        put_table(table, ["challengeIndex", "challengeSpawnId", "equipIdentity", "equipQuality", "dangerDegree"], rows)
        name, eng = CHALLENGE_NAMES[m]
        maps.append({
            "mapName": tr(name, eng),
            "unlockLevel": CHALLENGE_UNLOCK[m],
            "awardId": "Config/Reward/Challenge_Map_%d" % (m + 1),
            "mapIcon": "Sprites/Challenge/map_%d" % (m + 1),
            "mapBigIcon": "Sprites/Challenge/map_%d_big" % (m + 1),
            "challengeItems": table,
            "chalengeTips": CHALLENGE_TIPS,
        })
    put_json("Config/Challenge/ChallengeAsset", {"dangerChangeLevel": 3, "challengeSet": maps})


# ---------------------------------------------------------------------------------------------
# Meridian lines.

ACUPOINT_LINES = [
    # name, unlock level, effect, parameter, points (name, pinyin)
    ("任脉·下", 30, "D_AtkDuration", "1.5",
     [("会阴", "Huiyin"), ("曲骨", "Qugu"), ("中极", "Zhongji"), ("关元", "Guanyuan"), ("石门", "Shimen")]),
    ("任脉·中", 50, "D_BonusDuration", "1.5",
     [("气海", "Qihai"), ("阴交", "Yinjiao"), ("神阙", "Shenque"), ("水分", "Shuifen"), ("下脘", "Xiawan"),
      ("建里", "Jianli")]),
    ("任脉·上", 80, "GainAcuEnhance", "",
     [("中脘", "Zhongwan"), ("上脘", "Shangwan"), ("巨阙", "Juque"), ("鸠尾", "Jiuwei"), ("中庭", "Zhongting"),
      ("膻中", "Danzhong"), ("玉堂", "Yutang")]),
    ("任脉·顶", 120, "AutoDuration", "2",
     [("紫宫", "Zigong"), ("华盖", "Huagai"), ("璇玑", "Xuanji"), ("天突", "Tiantu"), ("廉泉", "Lianquan"),
      ("承浆", "Chengjiang")]),
    ("督脉·下", 160, "D_AtkMulti", "3",
     [("长强", "Changqiang"), ("腰俞", "Yaoshu"), ("腰阳关", "Yaoyangguan"), ("命门", "Mingmen"),
      ("悬枢", "Xuanshu"), ("脊中", "Jizhong"), ("中枢", "Zhongshu"), ("筋缩", "Jinsuo")]),
    ("督脉·中", 210, "D_BonusMulti", "3",
     [("至阳", "Zhiyang"), ("灵台", "Lingtai"), ("神道", "Shendao"), ("身柱", "Shenzhu"), ("陶道", "Taodao"),
      ("大椎", "Dazhui"), ("哑门", "Yamen"), ("风府", "Fengfu"), ("脑户", "Naohu")]),
    ("督脉·上", 260, "TreasureAddition", "",
     [("强间", "Qiangjian"), ("后顶", "Houding"), ("百会", "Baihui"), ("前顶", "Qianding"), ("囟会", "Xinhui"),
      ("上星", "Shangxing"), ("神庭", "Shenting"), ("素髎", "Suliao"), ("水沟", "Shuigou"), ("兑端", "Duiduan"),
      ("龈交", "Yinjiao")]),
]
ACU_POWER_PER_SECOND = 0.1
MEDITATION_SECONDS = 1800


def write_acupoints():
    index = 0
    for uid, (name, unlock, kind, param, points) in enumerate(ACUPOINT_LINES, 1):
        acupoints = []
        for point, pinyin in points:
            # The first point costs less than one meditation gathers; costs rise 7% a point.
            acupoints.append({"acupName": tr(point, pinyin), "needMat": sig(100 * 1.07 ** index, 2),
                              "atkAddtion": round(0.01 * uid, 3), "hpAddtion": round(0.01 * uid, 3)})
            index += 1
        put_json("Config/Acupoint/Acupoint_%02d" % uid, {
            "uid": uid, "totalName": name, "unlockSceneLevel": unlock,
            "effectData": {"effectType": kind, "effectParams": [param] if param else []},
            "acupoints": acupoints, "acupointUI": "Prefabs/UI/Acupoints/Line_%02d" % uid,
        })


# ---------------------------------------------------------------------------------------------
# The story: one tale of the game's world, told by the story panel a step at a time. Steps are numbered
# 1 to N in list order; a choice names the step it leads to, or None when it ends the story. The story
# tree places a step under the step that first leads to it, so the links are laid out level by level and
# a step leads back only to steps placed before it: no two boxes of the tree share a place.

STORY_ID = 0
STORY_STEP_COINS = (10, 2)  # coins of a step: 10 on the first level of the tree, 2 more per level
STORY_ENDING_COINS = 40     # a final step ("结局")

# (title, text, (choice A label, result, leads to), (choice B label, result, leads to))
STORY = [
    ("山村劫火", "夜半火起，一伙山贼洗劫了你自幼长大的小山村。混乱中，一位重伤的老剑客倒在你家门前，手里紧握半卷残破的剑谱。",
     ("追出村去", "你抄起柴刀，循着马蹄印追进了漆黑的山道。", 2),
     ("护送乡亲", "你背着老剑客，护着乡亲们躲进了山后的破庙。", 3)),
    ("山道追贼", "山道崎岖，前方隐约传来山贼的笑骂声，他们押着几个被掳走的村民，正往黑风寨去。",
     ("夜闯山寨", "你摸黑绕到寨后，翻过了木栅。", 4),
     ("回村务农", "你自知不敌，默默回到村里，重建家园。江湖从此与你无关。", None)),
    ("破庙遗剑", "老剑客在破庙中醒来，自称是竹林剑派的弃徒。他将半卷剑谱塞到你手中：“另外半卷，在魔教手里……”",
     ("收下残谱", "你郑重收下剑谱，老剑客含笑而逝。", 5),
     ("拜入竹林", "你带着剑谱，连夜赶往竹林剑派求师。", 6)),
    ("山寨夜探", "黑风寨灯火通明，寨主正在大厅分赃。被掳的村民关在后院的柴房里，只有两个喽啰看守。",
     ("救出人质", "你打昏看守，带着村民从后山小路逃了出来。", 7),
     ("孤身硬闯", "你提刀闯进大厅，寡不敌众，力竭而亡。", None)),
    ("残谱之秘", "你在灯下细看剑谱，字迹潦草，每一招都只写了一半。书页夹缝里，画着一幅去往西域的地图。",
     ("独自参悟", "你照着残招苦练三月，竟也练出几分门道。", 8),
     ("寻访高人", "你听说山下镇上住着一位隐居的老先生，便去拜访。", 7)),
    ("竹林拜师", "竹林剑派的掌门看过剑谱，脸色大变，收你为关门弟子，却命你不可对外人提起此事。",
     ("潜心练剑", "你在竹林中日夜练剑，剑法突飞猛进。", 9),
     ("下山历练", "掌门赐你一柄竹剑，让你下山历练。", 8)),
    ("江湖初闻", "镇上茶馆里人声嘈杂。有人说魔教在西域大漠重出江湖，也有人说有位神秘剑客在打听一卷剑谱的下落。",
     ("前往大漠", "你买了一匹瘦马，向西而去。", 10),
     ("回到破庙", "你放心不下，决定先回破庙看看老剑客的坟。", 5)),
    ("黑衣刺客", "月黑风高，一名黑衣刺客闯入你的住处，一言不发，招招直取你怀中的剑谱。",
     ("追踪刺客", "你刺伤了刺客，循着血迹一路追去。", 11),
     ("避其锋芒", "你跳窗而逃，一路向西躲进了大漠。", 10)),
    ("师门之变", "一夜之间，竹林剑派的掌门暴毙。大师兄接任掌门，第一件事便是向你索要剑谱。",
     ("查明真相", "你暗中查访，发现掌门之死另有蹊跷。", 12),
     ("叛出师门", "你不愿交出剑谱，连夜逃下山去，被同门视为叛徒。", 13)),
    ("大漠驼铃", "黄沙漫天，你遇上了一支被马贼围困的商队。领头的老掌柜跪地求你出手相救。",
     ("护送商队", "你击退马贼，随商队一路东行。", 14),
     ("迷失黄沙", "你独自深入大漠，再也没有人见过你。", None)),
    ("黄沙古城", "刺客的血迹消失在一座半埋在黄沙里的古城门前。城中到处是断壁残垣，地面上刻着与剑谱相同的纹路。",
     ("深入地宫", "你找到了通往地宫的暗门，举着火把走了下去。", 15),
     ("结交马贼", "你在城中遇到一伙马贼，与他们喝酒结义。", 14)),
    ("真相大白", "原来是大师兄勾结魔教，毒害了掌门。他许诺魔教，用剑谱换取天下第一的名号。",
     ("清理门户", "你当众揭穿大师兄，他恼羞成怒，逃往魔教。", 16),
     ("隐忍不发", "你假装不知，暗中收集他的罪证。", 15)),
    ("亡命天涯", "你被同门追杀，一路北逃，身上的伤越来越重。远处的雪山上，据说住着一位神医。",
     ("远走雪山", "你咬牙登上了雪山。", 17),
     ("投身魔教", "走投无路之下，你接过了魔教递来的橄榄枝。", 16)),
    ("结局·大漠孤烟", "多年以后，大漠上多了一位护送商旅的刀客。没有人知道他的名字，只知道有他在，马贼便不敢靠近。",
     ("策马西去", "大漠孤烟直，长河落日圆。", None),
     ("把酒言欢", "你与商旅们围着篝火，唱起了家乡的歌。", None)),
    ("地宫剑冢", "地宫深处是一座剑冢，千百柄断剑插在石台四周，正中一柄古剑寒光逼人，剑下压着另外半卷剑谱。",
     ("取出神剑", "你拔出古剑，地宫轰然震动。", 18),
     ("循原路出城", "你不敢惊动剑冢，原路退出了古城。", 14)),
    ("魔教密使", "魔教的密使找到了你，带来教主的口信：只要献上剑谱，便封你为魔教护法。",
     ("接下密令", "你接下了密令，跟着密使前往魔教总坛。", 19),
     ("将计就计", "你假意答应，却趁夜潜回古城，想抢在魔教之前找到另外半卷剑谱。", 18)),
    ("雪山求医", "雪山神医治好了你的伤，却说你体内有一股奇异的内力，与剑谱同源。",
     ("寒潭练剑", "神医指点你在寒潭中修炼内功。", 20),
     ("救下圣女", "下山时，你在雪地里救起一位昏迷的少女，她竟是魔教的圣女。", 21)),
    ("神剑出世", "古剑与两卷剑谱合而为一，你终于明白：这卷剑谱记载的，是当年镇压魔教的绝世剑法。",
     ("剑指魔教", "你持剑东行，直指魔教总坛。", 22),
     ("封剑归隐", "你将古剑与剑谱封回剑冢，从此隐姓埋名。", None)),
    ("魔教总坛", "魔教总坛建在一座火山口上。教主端坐高台，大师兄侍立一旁，满脸得意。",
     ("刺杀教主", "你趁献谱之机，拔剑刺向教主。", 23),
     ("潜伏教中", "你隐忍不发，暗中联络被魔教欺压的弟子。", 22)),
    ("寒潭悟剑", "寒潭之水冷彻骨髓。你在潭底一坐七日，终于将残缺的剑招补全了一半。",
     ("下山复仇", "你辞别神医，下山寻大师兄复仇。", 24),
     ("留守雪山", "你留在雪山，继续参悟剑谱的另一半。", 23)),
    ("圣女之约", "圣女醒来后告诉你，她是被教主追杀的。她愿意带你潜入皇城，找出魔教与朝中权臣勾结的证据。",
     ("同闯皇城", "你与圣女换上便装，混进了京城。", 25),
     ("送她回教", "你护送圣女回到魔教，她说会在教中接应你。", 26)),
    ("结局·侠之大者", "魔教覆灭，江湖重归太平。你没有留下姓名，只在竹林剑派的祖师堂前，放下了那柄古剑。",
     ("为国为民", "侠之大者，为国为民。", None),
     ("回到山村", "你回到小山村，村口的老槐树又发了新芽。", None)),
    ("教主真面目", "教主摘下面具，竟是当年那位将剑谱托付给你的老剑客的师兄。他说，剑谱本就是他的东西。",
     ("舍身一击", "你使出剑谱上最后一招，与教主一同坠入火山口。", 27),
     ("劝其回头", "你放下剑，讲起老剑客临终的嘱托。", 22)),
    ("正邪决战", "大师兄率魔教高手围攻雪山。神医被擒，你孤身一人，面对数十名强敌。",
     ("拼死一战", "你以一敌百，杀出一条血路。", 28),
     ("引敌入阵", "你将敌人引进寒潭，借冰阵困住了他们。", 27)),
    ("皇城风云", "京城之中暗流涌动。权臣与魔教勾结，意图谋反，而皇帝对此一无所知。",
     ("面圣陈情", "你冒死闯入宫中，将证据呈给了皇帝。", 29),
     ("夜探相府", "你潜入相府，在密室中与权臣正面相遇。", 28)),
    ("武林大会", "魔教内乱，圣女召集正邪两道，在泰山之巅召开武林大会，推举新的盟主。",
     ("登台比武", "你登上擂台，以一柄竹剑连败群雄。", 30),
     ("退居幕后", "你不愿抛头露面，只在台下为圣女护法。", 29)),
    ("结局·同归", "火光吞没了教主，也吞没了你。后来的江湖传说里，总有一位不知名的少年，以一剑换来了天下太平。",
     ("无怨无悔", "此生无憾。", None),
     ("来世再会", "若有来世，愿再做一回侠客。", None)),
    ("结局·一代宗师", "你重建了竹林剑派，将补全的剑法传给弟子。江湖中人尊你为一代宗师。",
     ("开宗立派", "竹林剑派从此名扬天下。", None),
     ("云游四方", "你将掌门之位传给弟子，独自云游四方。", None)),
    ("结局·封侯拜将", "皇帝平定了叛乱，封你为镇国将军。你从此执掌禁军，护卫京城。",
     ("领旨谢恩", "一身武艺，终为天下所用。", None),
     ("辞官归去", "你辞去官职，只留下一句：江湖人，终归江湖。", None)),
    ("结局·武林盟主", "群雄拜服，你被推举为武林盟主。圣女站在你身旁，正邪两道从此罢兵言和。",
     ("执掌江湖", "你定下规矩，正邪两道不得再起纷争。", None),
     ("携手归隐", "你将盟主之位让出，与圣女一同归隐山林。", None)),
]


def story_places():
    """The tree's places of the boxes (columns and levels), placed as the story tree places them."""
    places, children = {1: (0, 0)}, {}
    for k in range(2, len(STORY) + 1):
        father = next(d for d, (_t, _x, a, b) in enumerate(STORY, 1) if a[2] == k or b[2] == k)
        c = children.get(father, 0)
        children[father] = c + 1
        places[k] = (places[father][0] + c, places[father][1] + 1)
    return places


def write_story():
    n = len(STORY)
    for k, (_title, _text, a, b) in enumerate(STORY, 1):
        for choice in (a, b):
            assert choice[2] is None or 1 <= choice[2] <= n, "step %d leads outside the story" % k
    places = story_places()  # (column, level) of each step
    assert len(set(places.values())) == n, "two steps share a place in the story tree"

    def select(choice):
        label, result, leads = choice
        return {"storyEnd": leads is None, "unLockId": leads or 0, "btnText": label, "storyResult": result}

    steps = []
    for k, (title, text, a, b) in enumerate(STORY, 1):
        final = a[2] is None and b[2] is None
        assert final == ("结局" in title), "step %d: only the final steps are titled 结局" % k
        coins = STORY_ENDING_COINS if final else STORY_STEP_COINS[0] + STORY_STEP_COINS[1] * places[k][1]
        steps.append({"stepId": k, "Title": title, "rewardNum": coins, "StoryText": text, "SelA": select(a),
                      "SelB": select(b)})
    put_json("Config/Story/Story_%d" % STORY_ID, {"StoryId": STORY_ID, "StoryDatas": steps})


# ---------------------------------------------------------------------------------------------
# Game configuration, shop boxes, skins.

RANKS = [("初入江湖", "Newcomer"), ("江湖小虾", "Small Fry"), ("小有名气", "Rising Name"), ("江湖好手", "Skilled Hand"),
         ("一方豪侠", "Local Hero"), ("名震一方", "Renowned"), ("武林高手", "Martial Expert"), ("一代宗师", "Grandmaster"),
         ("武林盟主", "Alliance Leader"), ("天下第一", "Peerless")]
SKINS = [("少侠", "Young Hero", "初出茅庐的少年侠客", "A young knight-errant fresh on the road", 0),
         ("剑客", "Swordsman", "剑不离身的游侠", "A wanderer who never parts with his sword", 3),
         ("侠女", "Heroine", "来去如风的女侠", "A heroine who comes and goes like the wind", 8),
         ("刀客", "Blade Master", "刀法刚猛的豪客", "A bold fighter of fierce blade work", 15)]
# Steps of 10^4; in English each step is written as its power of ten ("1.23e4", "5e8").
MONEY_UNITS = [tr(unit, "e%d" % (4 * (k + 1))) for k, unit in enumerate(
    ["万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧", "正", "载", "极", "恒河沙", "阿僧祇", "那由他",
     "不可思议", "无量大数"])]
BUFF_KINDS = ["qianghua", "baoji", "lianji", "xixue", "du", "pofang", "shixue", "shuairuo", "paidu", "tiebi",
              "huifu", "xuli", "qiangqusan"]


def write_shop():
    boxes = [
        ("免费宝箱", "看广告免费开启", "WATCHAD", 0, 0, 600, 5, False),
        ("金币宝箱", "看广告获得金币", "WATCHAD", 0, 20, 1800, 3, True),
        ("至尊宝箱", "花费金币开启", "COSTGEM", 100, 0, 0, 0, False),
        ("秘籍宝箱", "看完广告后可用金币开启", "WATCHTHENCOST", 60, 0, 3600, 3, False),
    ]
    paths = []
    for box_id, (title, desc, method, cost, coins, interval, ads, earn) in enumerate(boxes):
        path = "Config/Treasure/Box_%d" % box_id
        put_json(path, {"boxId": box_id, "title": title, "desc": desc, "iconPath": "Sprites/Treasure/box_%d" % box_id,
                        "awardMethod": method, "costCount": cost, "awardCount": coins, "intervalTime": interval,
                        "adCount": ads, "earnGem": earn, "soundName": ""})
        paths.append(path)
    return paths


def write_skins():
    infos = []
    for i, (name, eng, desc, desc_eng, ads) in enumerate(SKINS):
        model = "Prefabs/Model/Hero_%d" % i
        put_json(model, fighter_model("Hero_%d" % i))
        infos.append({"HeroObject": model, "unLockAdCount": ads, "heroName": tr(name, eng),
                      "heroDesc": tr(desc, desc_eng)})
    put_json("Config/HeroSkin/HeroSkinData", {"HeroInfos": infos})


def write_game_config(boxes):
    ranks = []
    for i, (name, eng) in enumerate(RANKS):
        ranks.append({"levelName": tr(name, eng), "nextExp": int(sig(100 * 2.2 ** i, 2)),
                      "levelIcon": "Sprites/Rank/rank_%d" % i, "LevelSpawnData": "", "LevelUpSpawnData": ""})
    config = {
        "showPlotLevel": UNLOCK["Plot"][0], "unlockPlotLevel": UNLOCK["Plot"][1],
        "showAcupointLevel": UNLOCK["Acupoint"][0], "unlockAcupointLevel": UNLOCK["Acupoint"][1],
        "showEquipLevel": UNLOCK["Equip"][0], "unlockEquipLevel": UNLOCK["Equip"][1],
        "showChallengeLevel": UNLOCK["Challenge"][0], "unlockChallengeLevel": UNLOCK["Challenge"][1],
        "showSchoolLevel": UNLOCK["School"][0], "unlockSchoolLevel": UNLOCK["School"][1],
        "isOpenGuide": True,
        "ShowMode": False,
        "minMergeLv": 5,
        "PlayerDefaultModel": "Prefabs/Model/Hero_0",
        "autoMergeDuration": 1800,
        "doubleAttackDuration": 1800,
        "doubleMoneyDuration": 1800,
        "shortageNeedMat": [0, 5, 10, 20, 40, 80],
        "storyShowIntervalTime": 1800,
        "storyShowPerDay": 8,
        "FiveAdCoinNum": 50,
        "moneyUnit": MONEY_UNITS,
        "levelInfos": ranks,
        "rewardInfos": [{"rewardCoin": c} for c in (20, 30, 40, 50, 60, 80, 150)],
        "skillGroups": ["Config/SkillGroup/SkillGroup" + g for g in "ABC"],
        "BossLevelBgm": "BossBattle",
        "NormalLevelBgm": "NormalBattle",
        "TreasureDatas": boxes,
        "BossLevelSprite": "Sprites/LevelBar/boss",
        "NormalLevelSprite": "Sprites/LevelBar/normal",
        "GroupSkillBgSprites": ["Sprites/Skill/cell_bg_%d" % i for i in range(4)],
        "GroupSkillDetialBgSprites": ["Sprites/Skill/detail_bg_%d" % i for i in range(4)],
        # Indexed by (buff kind - 1) div 4: attack buffs, damage-over-time and debuffs, defence, charge.
        "BuffTextColors": [[1, 0.84, 0.2, 1], [0.62, 0.3, 0.85, 1], [0.3, 0.75, 1, 1], [1, 0.45, 0.2, 1]],
        "BuffOutlineColors": [[0.35, 0.2, 0, 1], [0.18, 0.05, 0.25, 1], [0, 0.2, 0.35, 1], [0.35, 0.1, 0, 1]],
        "FloatNormalFontSize": 36,
        "FloatEffectFontSize": 44,
        "OfflineMoneyRatio": 0.5,
        "ChallengeAsset": "Config/Challenge/ChallengeAsset",
        "HeroSkinData": "Config/HeroSkin/HeroSkinData",
        "AcuPowerPerSecond": ACU_POWER_PER_SECOND,
        "GainAcuOnceDuration": MEDITATION_SECONDS,
        "DaylyGainAcuCount": 8,
        # One speed-up finishes a meditation, so the meridian tutorial can collect at once.
        "GainAcuFasterTime": MEDITATION_SECONDS,
        "isOpenDebugConsole": False,
        "onlyShowError": False,
        "freeEquipUnlockLevel": FREE_EQUIP_LEVEL,
        "refrencePowerRate": 75,
        "buffIcons": [{"buffType": k, "buffIcon": "Sprites/Buff/" + k} for k in BUFF_KINDS],
        "RandomMoneyOpenLevel": 8,
        "RandomMoneyMinTime": 120,
        "RandomMoneyMaxTime": 300,
        "RandomMoneyRatio": 200,
        "RandomMoneyDuration": 30,
        "RandomLvUpOpenLevel": 12,
        "RandomLvUpMinTime": 180,
        "RandomLvUpMaxTime": 420,
        "RandomLvUpDuration": 30,
    }
    put_json("Config/GameConfig", config)


# ---------------------------------------------------------------------------------------------
# The school: a roster of twelve disciples (the mission pool stops growing at twelve recruited) and
# thirty missions, one for every place of the largest pool.

DISCIPLES = [
    ("李青", "Li Qing"), ("赵云飞", "Zhao Yunfei"), ("苏婉儿", "Su Wan'er"), ("韩冰", "Han Bing"),
    ("柳如烟", "Liu Ruyan"), ("萧远", "Xiao Yuan"), ("秦岳", "Qin Yue"), ("白芷", "Bai Zhi"),
    ("陆沉", "Lu Chen"), ("沈月", "Shen Yue"), ("顾长风", "Gu Changfeng"), ("叶孤城", "Ye Gucheng"),
]
MISSIONS = [
    ("巡山", "Mountain Patrol"), ("采药", "Herb Gathering"), ("挑水", "Water Carrying"),
    ("送信", "Letter Delivery"), ("护院", "Guarding the Manor"), ("寻猫", "Lost Cat"),
    ("驱狼", "Driving off Wolves"), ("修桥", "Mending the Bridge"), ("捕鱼", "Fishing Trip"),
    ("问路", "Scouting the Road"), ("护送商队", "Caravan Escort"), ("剿灭山贼", "Bandit Sweep"),
    ("押镖", "Armed Escort"), ("夜探敌营", "Night Raid"), ("擂台比武", "Arena Bout"),
    ("寻访名医", "Seeking a Healer"), ("追捕飞贼", "Chasing a Thief"), ("镇守关隘", "Holding the Pass"),
    ("救援村庄", "Village Rescue"), ("清剿水寇", "River Pirates"), ("夺回秘籍", "Recovering a Manual"),
    ("探查古墓", "Ancient Tomb"), ("护送公主", "Princess Escort"), ("围剿魔教", "Cult Siege"),
    ("平定叛乱", "Quelling a Revolt"), ("远征西域", "Western Expedition"), ("破阵", "Breaking the Array"),
    ("屠龙", "Dragon Slaying"), ("论剑华山", "Sword Summit"), ("武林大会", "Martial Conclave"),
]
SCHOOL_REFRESH_COOLDOWN = 3600
SCHOOL_AD_CUT = 900  # one advert finishes the first mission (the school tutorial cuts it once)


def disciple_skill(i):
    group, place = "ABC"[i % 3], i % 4 + 1
    kinds = [
        [effect("AtkAddition", round(0.02 + 0.01 * i, 2))],
        [effect("HpAddition", round(0.03 + 0.01 * i, 2))],
        [effect("EnhanceSkillAtk", "%s,%d" % (group, place), round(0.1 + 0.02 * i, 2))],
        [effect("EnhanceSkillHp", "%s,%d" % (group, place), round(0.1 + 0.02 * i, 2)),
         effect("AtkAddition", 0.02)],
    ]
    return kinds[i % 4]


def mission_item(j):
    if j % 3 == 0:
        return {"itemType": "None"}
    if j % 3 == 1:
        return {"itemType": "Skill", "skillType_big": "ABC"[(j // 3) % 3], "skillType_small": (j // 3) % 4 + 1}
    return {"itemType": "Equip", "equipIdentity": equipment_id(min(j // 6, len(SETS) - 1), (j // 3) % 4),
            "equipLevel": QUALITIES[min(4, j // 7)]}


def write_school():
    disciples = []
    for i, (name, eng) in enumerate(DISCIPLES):
        disciples.append({
            "headicon": "Sprites/Head/Disciple_%02d" % i, "unlockIcon": "Sprites/Head/Disciple_%02d_grey" % i,
            "name": tr(name, eng),
            "initFighting": 30 + 20 * i, "addExp": 20 + 5 * i, "addFighting": 10 + 4 * i,
            "recruitExp": 0 if i == 0 else int(sig(150 * 1.6 ** (i - 1), 2)),
            "unlockSkillLevel": 2 + i // 3, "skill": disciple_skill(i),
        })
    missions = []
    for j, (name, eng) in enumerate(MISSIONS):
        mission = {
            "missionName": tr(name, eng), "missionType": 1 + j // 10,
            # Disciple 0 at level 1 has 30 + 10 power: just what the first mission needs.
            "needFighting": int(sig(40 * 1.18 ** j, 2)),
            "time": int(sig(600 * 1.12 ** j, 2)),
            "addTotalExp": int(sig(20 * 1.2 ** j, 2)), "addExp": int(sig(10 * 1.17 ** j, 2)),
            "missionPerson": 1 + j // 10,
            "itemType": "None", "skillType_big": "A", "skillType_small": 1, "equipIdentity": "", "equipLevel": "White",
        }
        mission.update(mission_item(j))
        missions.append(mission)
    put_json("Config/School/SchoolData", {
        "maximumDailyRefreshMissionCount": 3, "missionCutdownTime": SCHOOL_REFRESH_COOLDOWN,
        "addMissionCount_minimum": 1, "addMissionCount_maximum": 3, "watchAdReduceTime": SCHOOL_AD_CUT,
        "disciple": disciples, "mission": missions,
    })


# ---------------------------------------------------------------------------------------------

def merge_english():
    path = "Language/en.json"
    with open(os.path.join(DATA, path), encoding="utf-8") as f:
        table = json.load(f)
    known = {entry["key"].strip() for entry in table["listLan"]}
    for key, content in english.items():
        if key not in known:
            table["listLan"].append({"key": key, "content": content})
            known.add(key)
    entries = ",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in table["listLan"])
    files[path] = ('{\n "Id": %s,\n "Title": %s,\n "listLan": [\n%s\n ]\n}\n'
                   % (json.dumps(table["Id"]), json.dumps(table["Title"], ensure_ascii=False), entries))


def generate():
    write_skills()
    write_fighters()
    write_enemies()
    write_levels()
    write_equipment()
    write_rewards()
    write_challenges()
    write_acupoints()
    write_skins()
    write_story()
    write_school()
    write_game_config(write_shop())
    merge_english()


def pace_report():
    """A rough model of a player on the curve, for data/README.md: money is spent on skills as soon as it
    suffices, tiles merge as far as they go, the five best tiles are equipped, stars rise evenly to 10 by
    level 300 and equipment, meridians and school together add up to x3 by then. A hero turn and an enemy
    turn take about 3.5 s together."""
    mass, money, buy_level, mat = 2.0, 100.0, 1, 0  # mass: tiles counted in level-0 tiles
    rows = []
    for level in range(1, LEVELS + 1):
        boss = level % BOSS_EVERY == 0
        if level <= 3:
            mass += (4, 4, 10)[level - 1] * 2  # the merge tutorials hand out tiles
        else:
            while money >= price(buy_level):
                money -= price(buy_level)
                mass += 2 ** buy_level
        merge = max(buy_level, math.log2(max(mass / 5, 1)))
        star = 1 + 9 * level / LEVELS
        extra = 1 + 2 * level / LEVELS
        attack = 14 * ATTACK_PER_STAR ** (star - 1) * 1.5 ** merge * extra
        health = 100 + 5 * 65 * HEALTH_PER_STAR ** (star - 1) * 1.5 ** merge * extra
        m = strength(level)
        enemy_health = (BOSS_HEALTH if boss else ORDINARY_HEALTH) * 1.5 ** m
        enemy_attack = (BOSS_ATTACK if boss else ORDINARY_ATTACK) * 1.5 ** m
        enemies = len(level_enemies(level))
        hits = max(1.0, enemy_health / attack)
        money += enemies * reward_money(level)
        if boss:
            mat += 2 if level % 10 == 0 else 1
            while mat >= 3 and buy_level < BUY_LEVELS:
                mat -= 3
                buy_level += 1
                mass = max(mass, 5 * 2 ** buy_level)
        rows.append((level, boss, buy_level, merge, hits, health / enemy_attack, enemies * hits * 3.5 + 2 * enemies,
                     money))
    print("| level | kind | buy level | merge level of the equipped tiles | hero turns per enemy | "
          "enemy turns the hero survives | seconds for the level |")
    print("|---|---|---|---|---|---|---|")
    for level, boss, b, merge, hits, survive, seconds, _money in rows:
        if level in (1, 4, 5, 9, 10, 24, 25, 49, 50, 99, 100, 149, 150, 199, 200, 249, 250, 299, 300):
            print("| %d | %s | %d | %.1f | %.1f | %.0f | %.0f |" % (level, "boss" if boss else "ordinary", b, merge,
                                                               hits, survive, seconds))
    total = sum(r[6] for r in rows)
    print("\nAll %d levels: about %.1f hours of fighting; money left over at the end about %.3g." %
          (LEVELS, total / 3600, rows[-1][7]))


def main():
    generate()
    if "--report" in sys.argv[1:]:
        pace_report()
        return 0
    check = "--check" in sys.argv[1:]
    # Only the folders written here are swept for stale files.
    generated_dirs = ["Config/" + d for d in ("Skills", "SkillGroup", "Enemy", "SpawnEnemy", "Reward", "Acupoint",
                                              "Equipment", "Unit", "Table", "Challenge", "Treasure", "HeroSkin")]
    generated_dirs.append("Config/School")
    generated_dirs.append("Config/Story")
    stale = []
    for d in generated_dirs:
        for base, _dirs, names in os.walk(os.path.join(DATA, d)):
            for n in names:
                rel = os.path.relpath(os.path.join(base, n), DATA).replace(os.sep, "/")
                if rel not in files:
                    stale.append(rel)
    changed = sync(DATA, files, check)
    if not check:
        for rel in stale:
            os.remove(os.path.join(DATA, rel))
    if check:
        for rel in changed + stale:
            print("out of date: data/" + rel)
        return 1 if changed or stale else 0
    print("wrote %d files (%d changed, %d removed)" % (len(files), len(changed), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
