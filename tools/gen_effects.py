#!/usr/bin/env python3
"""Writes the effect templates data/Prefabs/Effect/<name>.json that the skill moves and buffs name.

Each is one particle burst (the coin orb PowerOrbSmallYellow also carries its flight) whose colour, size and spread follow its name. Looping glows (the charge
glow effect_C4) keep emitting until hidden. Run: python3 tools/gen_effects.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Prefabs", "Effect")

NAMES = [
    "BloodExplosionSpikyAnimated", "CartoonyBodySlam", "CartoonyFightAction2", "CartoonyPunchHeavy",
    "CartoonyPunchLight", "Clock", "HealOnce", "MagicChargeBlue", "MagicChargeYellow", "MagicSoftMuzzleFire",
    "MegaExplosionYellow", "RocketMuzzleBlue", "RocketMuzzleFire", "ShadowExplosion", "SoftFightAction",
    "SoftPunchExtreme", "SoftPunchHeavy", "StormMissile", "SwordHitBlueCriticalLegacy", "SwordSlashThickRed",
    "SwordSlashThickRedDown", "SwordSlashThickRed_Left", "SwordSlashThickRed_Right", "SwordSlashThickYellow",
    "Trail", "effect_C1", "effect_C4", "effect_SkillC11", "effect_SkillC11down", "effect_SkillC11up",
    "effect_skillC31", "effect_skillC32", "effect_skillC33", "effect_skillC42", "effect_skillC43",
]

COLOURS = [  # first keyword found in the name wins
    ("Blood", [0.7, 0.05, 0.05, 1]), ("Heal", [0.3, 1, 0.4, 1]), ("Shadow", [0.5, 0.2, 0.8, 1]),
    ("Blue", [0.3, 0.6, 1, 1]), ("Yellow", [1, 0.85, 0.2, 1]), ("Fire", [1, 0.5, 0.1, 1]),
    ("Red", [1, 0.25, 0.2, 1]), ("Storm", [0.6, 0.9, 1, 1]), ("Clock", [0.9, 0.9, 0.6, 1]),
    ("effect_C1", [0.9, 0.9, 1, 1]), ("effect_C4", [1, 0.6, 0.1, 1]), ("C1", [0.4, 0.8, 1, 1]),
    ("C3", [0.8, 0.4, 1, 1]), ("C4", [1, 0.4, 0.2, 1]),
]


def colour(name):
    for key, rgba in COLOURS:
        if key in name:
            return rgba
    return [1, 1, 1, 1]


def template(name):
    big = any(k in name for k in ("Heavy", "Mega", "Explosion", "Extreme", "Slam", "Critical"))
    loop = name == "effect_C4"
    system = {
        "type": "ParticleSystem",
        "duration": 1.0 if loop else 0.2,
        "loop": loop,
        "playOnAwake": True,
        "startLifetime": 0.6 if loop else (0.5 if big else 0.35),
        "startSpeed": 0.5 if loop else (4.0 if big else 2.5),
        "startSize": 0.25 if big else 0.15,
        "startColor": colour(name),
        "rateOverTime": 12 if loop else 0,
        "burstCount": 0 if loop else (30 if big else 14),
        "maxParticles": 100,
    }
    return {"name": name, "components": [system]}


# The orbs fly in the interface at a scale of 100: a size of 0.2 is 20 canvas units across, and their
# particles stay where they were let go, a trail along the flight.
def coin_orb():
    """The coin orb of a dead enemy: a small golden glow that flies to the money icon."""
    glow = {"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": True, "startLifetime": 0.3,
            "startSpeed": 0.2, "startSize": 0.2, "startColor": [1, 0.85, 0.2, 1], "rateOverTime": 30,
            "burstCount": 0, "maxParticles": 50}
    return {"name": "PowerOrbSmallYellow", "components": [glow, {"type": "EnemyDieEffect", "timeval": 0.3}]}


def power_orb():
    """An orb of collected acupoint power: a small blue glow that flies to the meridian panel's power icon."""
    glow = {"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": True, "startLifetime": 0.3,
            "startSpeed": 0.2, "startSize": 0.2, "startColor": [0.35, 0.65, 1, 1], "rateOverTime": 30,
            "burstCount": 0, "maxParticles": 50}
    return {"name": "PowerOrbSmallBlue", "components": [glow, {"type": "AcupointEffect", "timeval": 0.3}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in NAMES:
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(template(name), f, indent=1)
            f.write("\n")
    with open(os.path.join(OUT, "PowerOrbSmallYellow.json"), "w", encoding="utf-8") as f:
        json.dump(coin_orb(), f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "PowerOrbSmallBlue.json"), "w", encoding="utf-8") as f:
        json.dump(power_orb(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
