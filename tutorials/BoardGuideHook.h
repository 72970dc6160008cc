// What the merge-board tutorials hear from the skill tile: a merge (the new tile's level and slot) and
// an equip of the tile they lead the player through; the challenge tutorial hears its first row slot
// filled.
#pragma once

class BoardGuideHook {
public:
    virtual ~BoardGuideHook() = default;
    virtual void onMerge(int /*level*/, int /*slot*/) {}
    virtual void onEquip() {}
    virtual void onFinish() {}
};
