/*
 * Runs the tutorials played on the merge board. BoardGuide follows a script: the player first taps
 * a buy button until the board holds the tiles needed, then makes a fixed series of drags, each
 * shown by a demonstration. Present prepares the board for a drag and waits; onMerge or onEquip,
 * called from outside, moves on to the next, and the story is finished after the last. The single
 * counter step_ tells the phases apart: -1 while buying, the step's index while dragging, the
 * number of steps once done. UI_Guide4 needs only one tap and no script, and UI_Guide5 just
 * freezes saving while it is shown.
 */
#include "tutorials/guides/BoardGuides.h"

#include "core/GameManager.h"
#include "core/ui/PanelControls.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "screens/board/UI_Equipement.h"
#include "screens/board/UI_Shortage.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"

REGISTER_COMPONENT(UI_Guide1)
REGISTER_COMPONENT(UI_Guide2)
REGISTER_COMPONENT(UI_Guide3)
REGISTER_COMPONENT(UI_Guide4)
REGISTER_COMPONENT(UI_Guide5)

namespace {

using What = BoardChange::What;
using Guide = GuideManager::GuideState;
// As the end of a slot range this means up to the final slot; as a script's buySlots it means
// purchases may land in any slot.
constexpr int kLast = -1;

// A slot of the storage; E below is a slot of the equipment row.
constexpr BoardPlace S(int i) {
    return {false, i};
}
constexpr BoardPlace E(int i) {
    return {true, i};
}

// Stages 1 and 2 share their drags: slot 0 onto 1, 2 onto 3, 1 onto 3, then 3 into the row.
std::vector<BoardStep> fourTileSteps(bool second) {
    // With four level 1 tiles in slots 0 to 3, the merges give level 2 in slot 1, level 2 in slot
    // 3, then level 3 in slot 3. Here only tile 0 is unlocked and tiles 2 and 3 lose their tag,
    // which leaves tile 1 as the partner. Changes are not undone between steps, so each later step
    // lists what it must restore.
    BoardStep first{S(0),
                    S(1),
                    1.0f,
                    {{What::UntagSlot, false, 4, kLast},
                     {What::UntagSlot, true, 0, 0},
                     {What::Unlock, false, 0, 0},
                     {What::Lock, false, 1, 3},
                     {What::UntagTile, false, 2, 3}},
                    "tips_1008",
                    true,
                    2,
                    1};
    // The worn tile is untagged and locked so that the storage merges can't involve it; the final
    // step gives its tag back.
    if (second) {
        // The tile equipped at stage 1 stays where it is until the last drag.
        first.changes.push_back({What::UntagTile, true, 0, 0});
        first.changes.push_back({What::Lock, true, 0, 0});
        first.hint = "上次做的很好，再合成一个3级武功吧";
        first.hintIsKey = false;
    }
    // Tiles 2 and 3 get back the tag the first step took, while the fresh level 2 tile in slot 1
    // is put out of play until the third step.
    BoardStep again{S(2),
                    S(3),
                    1.0f,
                    {{What::UntagSlot, false, 0, 0},
                     {What::TagTile, false, 2, 3},
                     {What::UntagTile, false, 1, 1},
                     {What::Lock, false, 1, 1},
                     {What::Unlock, false, 2, 2},
                     {What::Lock, false, 3, 3}},
                    second ? nullptr : "就是这样，再来一次",
                    false,
                    2,
                    3};
    BoardStep third{S(1),
                    S(3),
                    1.2f,
                    {{What::Unlock, false, 1, 1},
                     {What::Lock, false, 3, 3},
                     {What::TagTile, false, 1, 1},
                     {What::UntagSlot, false, 2, 2}},
                    second ? nullptr : "做得好，把他们合成为3级武功",
                    false,
                    3,
                    3};
    // Row slot 0 gets back the tag removed in the first step, otherwise it would still be untagged
    // for this drop. A merge level of 0 marks a step that onEquip completes instead of onMerge.
    BoardStep equip{S(3),
                    E(0),
                    1.2f,
                    {{What::UntagSlot, false, 1, 1}, {What::TagSlot, true, 0, 0}},
                    "厉害，拖动武功到上面的装备区即可打败敌人",
                    false,
                    0,
                    -1};
    // At stage 2 the level 3 tile goes onto the level 3 tile worn since stage 1, making level 4,
    // so that tile must be tagged again.
    if (second) {
        equip.changes.push_back({What::TagTile, true, 0, 0});
        equip.hint = "装备区也可以进行合成，来合成一个4级武功吧";
    }
    return {first, again, third, equip};
}

// The two numbers are the purchases wanted and the count of leading storage slots they may fill:
// four tiles, in slots 0 to 3, where the drags expect them.
const BoardScript kGuide1{Guide::Guide1,       "大侠，快点击按钮获得武功", "单个武功不够，多来几个", 4, 4,
                          fourTileSteps(false)};
const BoardScript kGuide2{Guide::Guide2,      "打败敌人即可获得功力，点击获得更多武功吧", nullptr, 4, 4,
                          fourTileSteps(true)};
// Ten purchases with no slot limit, then one drag from storage slot 0 to row slot 1; the other
// storage tiles are locked and untagged.
const BoardScript kGuide3{Guide::Guide3,
                          "这次我们多储备一些武功",
                          nullptr,
                          10,
                          kLast,
                          {{S(0),
                            E(1),
                            1.0f,
                            {{What::UntagSlot, false, 1, kLast},
                             {What::UntagTile, false, 1, kLast},
                             {What::Lock, false, 1, kLast},
                             // The equipped tile stays where it is, nothing dropped on it.
                             {What::UntagTile, true, 0, 0},
                             {What::Lock, true, 0, 0}},
                            "unlock_tips",
                            true,
                            0,
                            -1}}};

// A tile already being destroyed doesn't count, even if its slot still returns it.
bool isGuideTile(const UI_Skill* tile) {
    return tile && !tile->isDestroy() && tile->gameObject().name().find("A11") != std::string::npos;
}

}  // namespace

// The slot must be empty; callers check this first. When the skill group is missing, neither the
// money nor the board changes.
void GuidePurchase(UI_Shortage& storage, int slot, SkillGroupData::GroupType group) {
    GameManager* game = GameManager::Instance();
    SkillGroup* skills = game->GetSkillGroup(group);
    if (!skills) return;
    game->CostMoney(10);
    storage.AddToShortage(slot, *skills, 1);
    if (UI_Skill* tile = storage.SkillAt(slot)) tile->PlayShowAnima();
}

UI_Guide1::UI_Guide1() : BoardGuide(kGuide1) {}
UI_Guide2::UI_Guide2() : BoardGuide(kGuide2) {}
UI_Guide3::UI_Guide3() : BoardGuide(kGuide3) {}

void BoardGuide::Begin() {
    // Set before anything can be tapped: a negative step keeps onMerge and onEquip from advancing
    // the script and lets onBuy work.
    step_ = -1;
    CurBuyCount = 0;
    UI_Main* main = mainScreen();
    const engine::SceneObject* realBuy =
        main && main->BuySkillButton ? &main->BuySkillButton->gameObject() : nullptr;
    if (buyButton) {
        LayOver(&buyButton->gameObject(), realBuy, true);
        setShown(buyButton, true);
        Rewire(buyButton.get(), [this] { onBuy(); });
    }
    setShown(maskBg, true);
    setShown(bottomMaskBg, false);
    if (!PointAt(buyButton ? &buyButton->gameObject() : nullptr, {{0, -20}, 10}))
        PassOver("the buy button");
    else
        AwaitTap(&buyButton->gameObject());
    ShowHint(script_.openHint);
}

void BoardGuide::onBuy() {
    // Once the drags have begun the button has done its part.
    if (step_ >= 0) return;
    UI_Main* main = mainScreen();
    UI_Shortage* storage = main ? main->ui_Shortage.get() : nullptr;
    if (!storage) return;
    // With a limit of 4, an empty slot 4 or later doesn't fit, since the drags name slots 0 to 3.
    // A full storage is turned into -1 before asking for an empty slot.
    const int slot = storage->isFull() ? -1 : storage->GetFirstEmptySlot();
    const bool fits = slot >= 0 && (script_.buySlots < 0 || slot < script_.buySlots);
    if (fits) {
        if (script_.buyHint) ShowHint(script_.buyHint);
        GuidePurchase(*storage, slot, SkillGroupData::GroupType::A);
        ++CurBuyCount;
    }
    // No room left where the tutorial buys: the drags begin with what the board holds.
    const bool noRoom =
        storage->isFull() || (script_.buySlots >= 0 && storage->GetFirstEmptySlot() >= script_.buySlots);
    // If slot 1 is already taken at stage 1, purchases fill 0, 2 and 3; the first empty slot is
    // then 4, so buying ends after three with a warning instead of waiting for a fourth that can't
    // fit.
    if (CurBuyCount >= script_.buys || noRoom) {
        if (CurBuyCount < script_.buys)
            engine::Log::warning(Identity + ": the storage has no room for the tutorial's tiles");
        BuyComplete();
    }
}

// Runs once per tutorial, because Present leaves step_ at 0 or more and onBuy then returns at
// once.
void BoardGuide::BuyComplete() {
    AwaitTap(nullptr);
    setShown(maskBg, false);
    setShown(bottomMaskBg, true);
    setShown(buyButton, false);
    Present(0);
}

void BoardGuide::Present(size_t index) {
    for (; index < script_.steps.size(); ++index) {
        const BoardStep& step = script_.steps[index];
        // Applied even when the drag turns out to be impossible and is passed over, because later
        // steps build on these tags and locks.
        for (const BoardChange& change : step.changes) Apply(change);
        if (!CanMake(step)) {
            PassOver("the drag of step " + std::to_string(index + 1));
            continue;
        }
        // From here a matching onMerge or onEquip counts for this step.
        step_ = static_cast<int>(index);
        DemoDrag(PlaceObject(step.from), PlaceObject(step.to), step.seconds);
        if (step.hint) ShowHint(step.hintIsKey ? Lan(step.hint) : std::string(step.hint));
        return;
    }
    // Past the last index, so late merges and equips are ignored. This is also reached when no
    // drag could be made, which lets the tutorial end rather than hold the player.
    step_ = static_cast<int>(script_.steps.size());
    FinishStory(script_.step);
}

// Judges the board as it stands after the step's changes. A storage drag needs two guide tiles of
// equal level; a row drag needs a slot below the row's current SlotCount, so stage 3's slot 1
// requires at least two.
bool BoardGuide::CanMake(const BoardStep& step) const {
    const UI_Skill* tile = TileAt(step.from);
    if (!isGuideTile(tile) || !Usable(PlaceObject(step.to))) return false;
    const UI_Skill* there = TileAt(step.to);
    if (!step.to.equip) return isGuideTile(there) && there->Level == tile->Level;
    UI_Main* main = mainScreen();
    if (!main || !main->ui_Equipement || step.to.index >= main->ui_Equipement->SlotCount) return false;
    // Into an empty slot, or onto the equal tile the script leaves there.
    return there ? there->Level == tile->Level && step.to.index == 0 && script_.step == Guide::Guide2
                 : script_.step != Guide::Guide2;
}

void BoardGuide::onMerge(int level, int slot) {
    if (step_ < 0 || step_ >= static_cast<int>(script_.steps.size())) return;
    const BoardStep& step = script_.steps[static_cast<size_t>(step_)];
    // Both level and slot must match: the first drag waits for level 2 in slot 1, and a level 2
    // tile made elsewhere doesn't advance it.
    if (step.mergeLevel == 0 || step.mergeLevel != level || step.mergeSlot != slot) return;
    Present(static_cast<size_t>(step_) + 1);
}

void BoardGuide::onEquip() {
    if (step_ < 0 || step_ >= static_cast<int>(script_.steps.size())) return;
    // An equip during a merge step is ignored; only steps with merge level 0 end here.
    if (script_.steps[static_cast<size_t>(step_)].mergeLevel != 0) return;
    Present(static_cast<size_t>(step_) + 1);
}

// Gives null when the screen, the board part or the slot is missing. The bound is the slot list's
// size, not SlotCount, so the result alone doesn't prove that the slot is in use.
engine::SceneObject* BoardGuide::PlaceObject(const BoardPlace& place) const {
    UI_Main* main = mainScreen();
    if (!main) return nullptr;
    if (place.equip) {
        const UI_Equipement* row = main->ui_Equipement.get();
        if (!row || place.index < 0 || place.index >= static_cast<int>(row->equipSlots.size()))
            return nullptr;
        auto* slot = row->equipSlots[static_cast<size_t>(place.index)].get();
        return slot ? &slot->gameObject() : nullptr;
    }
    const UI_Shortage* storage = main->ui_Shortage.get();
    if (!storage || place.index < 0 || place.index >= static_cast<int>(storage->shortageSlots.size()))
        return nullptr;
    auto* slot = storage->shortageSlots[static_cast<size_t>(place.index)].get();
    return slot ? &slot->gameObject() : nullptr;
}

UI_Skill* BoardGuide::TileAt(const BoardPlace& place) const {
    UI_Main* main = mainScreen();
    if (!main) return nullptr;
    if (place.equip) return main->ui_Equipement ? main->ui_Equipement->SkillAt(place.index) : nullptr;
    return main->ui_Shortage ? main->ui_Shortage->SkillAt(place.index) : nullptr;
}

void BoardGuide::Apply(const BoardChange& change) {
    UI_Main* main = mainScreen();
    if (!main) return;
    const int count = change.equip ? (main->ui_Equipement ? main->ui_Equipement->SlotCount : 0)
                                   : (main->ui_Shortage ? main->ui_Shortage->SlotCount : 0);
    // Ranges include their last slot and are cut to the slots in use. With 10 slots, 4 to kLast
    // covers 4 to 9; a range that starts past the end does nothing.
    const int last = change.last < 0 ? count - 1 : std::min(change.last, count - 1);
    for (int i = change.first; i <= last; ++i) {
        const BoardPlace place{change.equip, i};
        UI_Skill* tile = TileAt(place);
        switch (change.what) {
            case What::UntagSlot:
                SetTag(PlaceObject(place), "Untagged");
                break;
            case What::TagSlot:
                // These texts must stay exactly the tags the slots carry outside the tutorial, or
                // a restored slot would not be recognised.
                SetTag(PlaceObject(place), change.equip ? "EqupeSlot" : "ShortageSlot");
                break;
            case What::UntagTile:
                if (tile) SetTag(&tile->gameObject(), "Untagged");
                break;
            case What::TagTile:
                if (tile) SetTag(&tile->gameObject(), "SkillUI");
                break;
            case What::Lock:
                SetCanDrag(tile, false);
                break;
            case What::Unlock:
                SetCanDrag(tile, true);
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Stage 7

void UI_Guide4::Begin() {
    UI_Main* main = mainScreen();
    const engine::SceneObject* realBuy =
        main && main->BuySkillButton ? &main->BuySkillButton->gameObject() : nullptr;
    ShowHint("你又解锁了一个新的装备格子，而且获得了一种新的武功，快装备看看吧");
    // Without a usable button to copy, the stage 7 tutorial ends at once and no tile is given.
    if (!Usable(realBuy)) {
        PassOver("the buy button");
        FinishStory(GuideManager::GuideState::Guide4);
        return;
    }
    buyButton = CopyButton(realBuy, [this] { onBuy(); });
    if (PointAt(buyButton ? &buyButton->gameObject() : nullptr, {{0, -50}, 10}))
        AwaitTap(&buyButton->gameObject());
}

void UI_Guide4::onBuy() {
    UI_Main* main = mainScreen();
    UI_Shortage* storage = main ? main->ui_Shortage.get() : nullptr;
    if (storage && storage->isFull()) {
        // Room is made from the last slot that holds a tile; a reward box is never taken.
        for (int slot = storage->SlotCount - 1; slot >= 0; --slot) {
            UI_Skill* tile = storage->SkillAt(slot);
            if (!tile) continue;
            // The tile leaves the storage before it is destroyed, and the loop stops after one. If
            // slot 9 holds a box and slot 8 a tile, slot 8 is freed and, being the only empty
            // slot, receives the new tile.
            storage->RemoveFromShortage(slot);
            tile->DestoryUISkill();
            break;
        }
    }
    if (storage && !storage->isFull())
        GuidePurchase(*storage, storage->GetFirstEmptySlot(), SkillGroupData::GroupType::B);
    else
        engine::Log::warning(Identity + ": the storage holds only boxes; no tile is given");
    // One tap ends the tutorial whether or not a tile could be given.
    FinishStory(GuideManager::GuideState::Guide4);
}

// ---------------------------------------------------------------------------------------------

void UI_Guide5::OnView() {
    UIBase::OnView();
    // Switches saving directly instead of through GuideManager's counter, so this call doesn't
    // make inGuide() true.
    GameManager::Instance()->SetCanSave(false);
}

void UI_Guide5::OnDisview() {
    UIBase::OnDisview();
    // Saving is allowed first so that the Save after it isn't held by the freeze set in OnView.
    GameManager::Instance()->SetCanSave(true);
    GameManager::Instance()->Save();
}
