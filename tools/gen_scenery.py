#!/usr/bin/env python3
"""Writes the fight's view: the battle camera with the scenery of each 50-level set, and the skill
preview with its camera and off-screen picture (data/Prefabs/Battle, data/Textures). The fight runs
along z at x = 0; the battle camera looks at it from +x, the scenery stands behind it at negative x.

    python3 tools/gen_scenery.py          # writes data/
    python3 tools/gen_scenery.py --check  # fails when data/ differs from what it would write
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import sync  # noqa: E402

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))

GROUND = -22.06          # the height of the battle ground (CControler::kGroundHeight)
UI_LAYER, FRONT_BG_LAYER, PREVIEW_LAYER = 5, 8, 9
SETS = 6                 # the scenery sets drawn by gen_sprites.py (Sprites/Scenery/scenery_<set>_<k>)
SEGMENT = (18.4, 13.8)   # one segment's length along z and its height (the pictures are 512x384)
SCENERY_X = -8.0         # how far behind the fight the scenery stands
CAMERA = (12.0, GROUND - 0.75, 0.0)  # the fight stands low in its region over the board, jumps room above
FACING_MINUS_X = [0, -90, 0]        # a camera or picture turned so that +z runs to the right
PREVIEW_AT = [200.0, GROUND, 0.0]   # the preview stands far behind the battle camera


def segment(set_index, k):
    length, height = SEGMENT
    return {"name": "Seg%d" % k, "tag": "Background", "layer": FRONT_BG_LAYER,
            "position": [0, 0, (k - 1) * length], "rotation": FACING_MINUS_X,
            "components": [
                {"type": "RectTransform", "sizeDelta": [length, height]},
                # Three segments of two pictures that join each other and themselves seamlessly.
                {"type": "Image", "sprite": "Sprites/Scenery/scenery_%d_%d" % (set_index, k % 2),
                 "raycastTarget": False},
                {"type": "BoxCollider", "size": [length, height, 0.2]}]}


def scenery(set_index):
    name = "Scenery%d" % set_index
    path = "Backgrounds/" + name
    return {"name": name, "active": False, "position": [0, 0, 0],
            "components": [{"type": "BackGround", "distance": SEGMENT[0], "layMask": 1 << FRONT_BG_LAYER,
                            "sceneBackground": [path + "/Seg%d" % k for k in range(3)]}],
            "children": [segment(set_index, k) for k in range(3)]}


def battle_view():
    sets = range(1, SETS + 1)
    return {"name": "BattleView", "children": [
        {"name": "MainCamera", "tag": "MainCamera", "position": list(CAMERA), "rotation": FACING_MINUS_X,
         "components": [
             {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 200,
              "cullingMask": ~((1 << UI_LAYER) | (1 << PREVIEW_LAYER))},
             {"type": "CameraFellow", "lerpSpeed": 5, "maxTargetDistance": 3, "followType": "ByPCAndEnemy"},
             {"type": "CameraShake"}]},
        # The sceneries stand at the origin of their parent, which is where a challenge map's puts them.
        {"name": "Backgrounds", "position": [SCENERY_X, GROUND + 3.8, 0],
         "components": [{"type": "BackgroundManager", "ChangeLevelCount": 50,
                         "Backgrounds": ["Backgrounds/Scenery%d" % s for s in sets]}],
         "children": [scenery(s) for s in sets]}]}


def skill_preview():
    return {"name": "SkillPreview", "position": PREVIEW_AT,
            "components": [{"type": "SkillPreview", "previewCamera": "PreviewCamera", "previewChar": "PreviewChar"}],
            "children": [
                {"name": "PreviewChar", "layer": PREVIEW_LAYER,
                 "components": [{"type": "CStatus"}, {"type": "CBuffer"}]},
                {"name": "PreviewCamera", "layer": PREVIEW_LAYER, "position": [4.0, 1.0, 0],
                 "rotation": FACING_MINUS_X,
                 "components": [
                     {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 50,
                      "cullingMask": 1 << PREVIEW_LAYER, "targetTexture": "Textures/SkillPreview"},
                     {"type": "CameraFellow", "followType": "Fellow"}]}]}


def files():
    out = {}
    for path, obj in (("Prefabs/Battle/BattleView", battle_view()), ("Prefabs/Battle/SkillPreview", skill_preview()),
                      ("Textures/SkillPreview", {"width": 512, "height": 512})):
        out[path + ".json"] = json.dumps(obj, ensure_ascii=False, indent=1) + "\n"
    return out


def main():
    check = "--check" in sys.argv[1:]
    changed = sync(DATA, files(), check)
    for rel in changed:
        print(("out of date: data/" if check else "wrote data/") + rel)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
