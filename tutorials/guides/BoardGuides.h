// The merge-board story tutorials of stages 1, 2, 3 and 7: the tutorial hands out the first tiles itself
// (10 money each, or free when the player holds less) and leads the player through merging and equipping
// them, one drag at a time. Stages 1 to 3 follow one script each over the same board rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "skills/SkillGroupData.h"
#include "tutorials/guides/GuidePanel.h"

class UI_Shortage;
class UI_Equipement;

// One place of the board: a storage slot or an equip slot.
struct BoardPlace {
    bool equip = false;
    int index = 0;
};

// A change of the drag limits over a run of places (last -1: to the last unlocked slot).
struct BoardChange {
    enum class What { UntagSlot, TagSlot, UntagTile, TagTile, Lock, Unlock };
    What what;
    bool equip = false;
    int first = 0;
    int last = 0;
};

// One drag the tutorial shows; the merge or equip it waits for moves it on.
struct BoardStep {
    BoardPlace from;
    BoardPlace to;
    float seconds = 1;
    std::vector<BoardChange> changes;
    const char* hint = nullptr;  // none: the bubble keeps its text
    bool hintIsKey = false;
    // What moves it on: a storage merge giving a tile of that level in that slot; or (level 0) the tile
    // reaching the equip row, into an empty slot or onto the equal tile there.
    int mergeLevel = 0;
    int mergeSlot = -1;
};

struct BoardScript {
    GuideManager::GuideState step;
    const char* openHint;
    const char* buyHint;  // shown at each purchase, when given
    int buys;
    int buySlots;                  // purchases land only in slots below this (-1: any slot)
    std::vector<BoardStep> steps;  // the first follows the last purchase
};

class BoardGuide : public GuidePanel {
public:
    engine::Ref<engine::Image> maskBg;
    engine::Ref<engine::Image> bottomMaskBg;
    engine::Ref<engine::Button> buyButton;
    int CurBuyCount = 0;

    FIELDS(GuidePanel, maskBg, bottomMaskBg, buyButton, CurBuyCount)

    void onMerge(int level, int slot) override;
    void onEquip() override;
    // The purchase step, bound to the tutorial's own buy button.
    void onBuy();

    // The step shown now: -1 while buying, steps.size() once done.
    int currentStep() const { return step_; }

protected:
    explicit BoardGuide(const BoardScript& script) : script_(script) {}
    Opening opening() const override { return {false, true, false}; }
    void Begin() override;

private:
    void BuyComplete();
    // Shows the first step from `index` whose drag can still be made; finishes when none is left.
    void Present(size_t index);
    bool CanMake(const BoardStep& step) const;
    void Apply(const BoardChange& change);
    engine::SceneObject* PlaceObject(const BoardPlace& place) const;
    UI_Skill* TileAt(const BoardPlace& place) const;

    const BoardScript& script_;
    int step_ = -1;
};

class UI_Guide1 : public BoardGuide {
public:
    // A template part that no code touches.
    engine::Ref<engine::RectTransform> Cycle;
    FIELDS(BoardGuide, Cycle)
    UI_Guide1();
};

class UI_Guide2 : public BoardGuide {
public:
    FIELDS_NONE(BoardGuide)
    UI_Guide2();
};

class UI_Guide3 : public BoardGuide {
public:
    FIELDS_NONE(BoardGuide)
    UI_Guide3();
};

// Stage 7: one tap on a copy of the buy button gives a free tile of group B.
class UI_Guide4 : public GuidePanel {
public:
    engine::Ref<engine::Button> buyButton;
    FIELDS(GuidePanel, buyButton)

    void onBuy();

protected:
    void Begin() override;
};

// A story tutorial panel that no step names: it only freezes saving while shown.
class UI_Guide5 : public UIBase {
public:
    FIELDS_NONE(UIBase)
    void OnView() override;
    void OnDisview() override;
};

// A tutorial's purchase: 10 money when the player holds it, the tile given in any case, at merge level 1.
void GuidePurchase(UI_Shortage& storage, int slot, SkillGroupData::GroupType group);
