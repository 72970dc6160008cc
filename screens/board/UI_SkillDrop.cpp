// The drop rules of a main-board tile and its recycling in the trash can.
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/tween/TransformTweens.h"
#include "screens/board/UI_Skill.h"
#include "screens/board/UI_TrashConfrim.h"
#include "screens/main/UI_Main.h"
#include "tutorials/BoardGuideHook.h"
#include "tutorials/GuideManager.h"

namespace {

constexpr std::string_view kStorageSlot = "ShortageSlot";
constexpr std::string_view kEquipSlot = "EqupeSlot";

// The cast gives null both for a panel that is not found and for one that is no guide hook, so
// callers may name several guides and only those present react.
void callGuide(const char* panel, const std::function<void(BoardGuideHook&)>& call) {
    if (auto* hook = dynamic_cast<BoardGuideHook*>(UIMgr::Instance()->FindUI<UIBase>(panel))) call(*hook);
}

// The guide's tile is known only by its object name. The match is on a part of the name, so "A110"
// would count as well, and renaming the object cuts the tile off from the guide.
bool isGuideTile(const UI_Skill& tile) {
    return tile.gameObject().name().find("A11") != std::string::npos;
}

bool inGuide() {
    return GuideManager::HasInstance() && GuideManager::Instance()->inGuide();
}

}  // namespace

// Checks that the drop target is a tile that can be merged or traded with: not this one, not being
// destroyed, not in flight. slot is written only on success, so after a null result it keeps the
// caller's value.
UI_Skill* UI_Skill::TargetTile(engine::SceneObject* target, bool inRow, int& slot) const {
    UI_Skill* tile = target ? target->getComponent<UI_Skill>() : nullptr;
    if (!tile || tile == this || tile->isDestroy() || tile->isFlying) return nullptr;
    const auto number = SlotNumber(target->parent());
    UI_Main* main = findMainScreen<UI_Main>();
    if (!number || !main) return nullptr;
    const UI_Skill* held = nullptr;
    if (inRow && main->ui_Equipement) held = main->ui_Equipement->SkillAt(*number);
    if (!inRow && main->ui_Shortage) held = main->ui_Shortage->SkillAt(*number);
    // A slot number alone does not tell storage from row, as both count their own slots. The
    // container that holds this very tile at that number decides, which is why callers ask first
    // for one and then for the other.
    if (held != tile) return nullptr;
    slot = *number;
    return tile;
}

// Hands the drop to the handler of the container the tile came from. A host slot with neither tag,
// or without a number, makes the drop do nothing.
void UI_Skill::HandleEndDrag() {
    engine::SceneObject* target = currentOverlayObj.get();
    engine::RectTransform* host = HostSlot.get();
    if (!target || !host) return;
    const auto h = SlotNumber(&host->gameObject());
    if (!h) return;
    const std::string& tag = target->tag();
    if (host->gameObject().compareTag(kStorageSlot))
        HandleDropFromStorage(*h, tag, target);
    else if (host->gameObject().compareTag(kEquipSlot))
        HandleDropFromRow(*h, tag, target);
}

void UI_Skill::HandleDropFromStorage(int h, const std::string& tag, engine::SceneObject* target) {
    UI_Main* main = findMainScreen<UI_Main>();
    if (!main || !main->ui_Shortage || !main->ui_Equipement) return;
    UI_Shortage& storage = *main->ui_Shortage;
    UI_Equipement& row = *main->ui_Equipement;
    if (tag == "TrashCan") {
        Recycle(h);
    } else if (tag == kStorageSlot) {
        if (const auto s = SlotNumber(target)) storage.SwitchShortage(h, *s);
    } else if (tag == kEquipSlot) {
        const auto s = SlotNumber(target);
        // An empty slot within the row's count is required. Trading with an equipped tile goes
        // through the "SkillUI" branch, where the target is the tile itself.
        if (!s || *s >= row.SlotCount || !row.isSlotEmpty(*s)) return;
        // The tile leaves storage before it is equipped, so the two containers never both hold it.
        storage.RemoveFromShortage(h);
        row.EquipSkill(*s, this);
        if (isGuideTile(*this)) {
            callGuide("UI_Guide1", [](BoardGuideHook& g) { g.onEquip(); });
            callGuide("UI_Guide3", [](BoardGuideHook& g) { g.onEquip(); });
        }
    } else if (tag == "SkillUI") {
        int s = -1;
        if (UI_Skill* other = TargetTile(target, false, s)) {
            // A merge of two stored tiles by hand is tried only while no auto-merge time is left;
            // until then the drop just trades places.
            const bool mergeTime = GameManager::Instance()->GetAutoMergeRestTime() == 0;
            if (mergeTime && storage.MergeSkill(h, s, s)) return;
            // During the guide a drop that did not merge leaves both tiles where they are, so the
            // board keeps the layout the guide works with.
            if (!inGuide()) storage.SwitchShortage(h, s);
            (void)other;
        } else if (UI_Skill* equipped = TargetTile(target, true, s)) {
            // Read before the merge, because a successful merge may use this tile up; after it
            // nothing of this tile is touched.
            const bool guideTile = isGuideTile(*this);
            // This merge takes the tiles themselves, not their slots, so both are lifted out
            // first. Every path after this must either merge them or put both back.
            storage.RemoveFromShortage(h);
            row.UnequipSkill(s);
            if (row.MergeSkill(this, equipped, s)) {
                if (guideTile) callGuide("UI_Guide2", [](BoardGuideHook& g) { g.onEquip(); });
                return;
            }
            // The merge was refused, so the tiles go back crossed. With h = 3 and s = 1 the
            // equipped tile lands in storage slot 3 and this one in row slot 1.
            storage.AddToShortage(h, equipped);
            row.EquipSkill(s, this);
            engine::Log::info(std::to_string(h));
            engine::Log::info(std::to_string(s));
            engine::Log::info("装备区交换");
        }
    }
}

// The trash can has no branch here: an equipped tile dropped on it stays equipped, and recycling
// starts from storage only.
void UI_Skill::HandleDropFromRow(int h, const std::string& tag, engine::SceneObject* target) {
    UI_Main* main = findMainScreen<UI_Main>();
    if (!main || !main->ui_Shortage || !main->ui_Equipement) return;
    UI_Shortage& storage = *main->ui_Shortage;
    UI_Equipement& row = *main->ui_Equipement;
    if (tag == kStorageSlot) {
        // A locked or taken storage slot keeps the tile equipped.
        const auto s = SlotNumber(target);
        if (!s || *s >= storage.SlotCount || !storage.isSlotEmpty(*s)) return;
        // The checks above have to come first; once the tile is unequipped nothing puts it back in
        // the row.
        row.UnequipSkill(h);
        storage.AddToShortage(*s, this);
    } else if (tag == kEquipSlot) {
        if (const auto s = SlotNumber(target)) row.SwitchEquip(h, *s);
    } else if (tag == "SkillUI") {
        int s = -1;
        if (UI_Skill* stored = TargetTile(target, false, s)) {
            // Mirror of the drop from storage onto an equipped tile: both are lifted out, and if
            // the merge fails they return crossed. With h = 1 and s = 4 this tile goes to storage
            // slot 4 and the stored one to row slot 1.
            row.UnequipSkill(h);
            storage.RemoveFromShortage(s);
            if (storage.MergeSkill(this, stored, s)) return;
            storage.AddToShortage(s, this);
            row.EquipSkill(h, stored);
            engine::Log::info(std::to_string(h) + "," + std::to_string(s));
            engine::Log::info("仓库区交换");
        } else if (TargetTile(target, true, s)) {
            // A merge is preferred; only when it is refused do the two equipped tiles change
            // places.
            if (!row.MergeSkill(h, s, s)) row.SwitchEquip(h, s);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Recycling

void UI_Skill::Recycle(int h) {
    // Without player data the buy level counts as 1, here and again when the refund is worked out.
    const auto* player = GameManager::Instance()->GetPlayerData();
    const int buyLevel = player ? player->buyLevel : 1;
    // Only a tile more than two levels above the buy level needs the question. At buy level 3 a
    // tile of level 5 is recycled at once, while one of level 6 opens the panel.
    if (Level - buyLevel <= 2) {
        RecycleConfirmed(h);
        return;
    }
    auto* confirm = UIMgr::Instance()->OpenUI<UI_TrashConfrim>("UI_TrashConfrim");
    if (!confirm) {
        // Without the question the tile stays.
        return;
    }
    // The tile waits where it was dropped until the answer comes.
    isFlying = true;
    // The panel keeps the callback for as long as the question is open, and the tile may be gone
    // by then. The Ref turns that case into a null instead of a dangling pointer.
    const engine::Ref<UI_Skill> self(this);
    confirm->confrimCb = [self, h](bool yes) {
        UI_Skill* tile = self.get();
        if (!tile) return;
        // While the flag is set TargetTile refuses this tile, so no other tile can be dropped on
        // it. It has to be cleared for both answers.
        tile->isFlying = false;
        if (yes)
            tile->RecycleConfirmed(h);
        else
            tile->Reset2Host();
    };
}

// Pays the refund and sends the tile to the can. It is reached directly for cheap tiles and
// through the panel's answer for the others, so it checks the slot again itself.
void UI_Skill::RecycleConfirmed(int h) {
    UI_Main* main = findMainScreen<UI_Main>();
    if (!main || !main->ui_Shortage) return;
    // The slot may have changed hands while the question was open.
    if (main->ui_Shortage->SkillAt(h) != this) {
        Reset2Host();
        return;
    }
    // The slot is freed before the flight starts, so it does not wait for the animation. The
    // refund below is likewise paid at once, not on arrival.
    main->ui_Shortage->RemoveFromShortage(h);
    GameManager* game = GameManager::Instance();
    const auto* player = game->GetPlayerData();
    const int buyLevel = player ? player->buyLevel : 1;
    if (const auto row = GameConfigMgr::Instance()->FindBuyData(buyLevel)) {
        // Half the current buying price, doubled for each level above the buy level and halved for
        // each below. With a BuyCost of 100 at buy level 3, a level 3 tile returns 50, level 5
        // returns 200 and level 2 returns 25.
        const double refund = row->BuyCost * 0.5 * std::pow(2.0, Level - buyLevel);
        game->GainMoney(refund);
        engine::Log::info("回收金钱 = " + engine::formatDoubleGeneral(refund));
    }
    // Without a host HandleEndDrag returns at once, so a drag ending during the flight cannot put
    // the tile back on the board.
    HostSlot.reset();
    engine::Image* can = main->TrashCan.get();
    // Without a can image the tile flies to its own position, so the flight's end still runs and
    // removes it.
    const engine::Vec3 end = can ? can->transform().position() : transform().position();
    const engine::Ref<UI_Skill> self(this);
    FlyTo(end, [self] {
        UI_Skill* tile = self.get();
        if (!tile) return;
        // Marked on arrival, before the shrink, so the tile already counts as destroyed while it
        // is still visible. The object itself goes only when the shrink has ended.
        tile->isDestroy_ = true;
        engine::tweenScale(tile->transform(), 0.0f, 0.5f).setUpdate(true).onComplete([self] {
            if (UI_Skill* t = self.get()) t->DestoryUISkill();
        });
    });
}

// Reports the guide tile's level and slot to both guides. A tile without a host, or whose host has
// no number, is reported at slot -1.
void UI_Skill::CheckGuide() {
    if (!isGuideTile(*this)) return;
    const auto slot = HostSlot ? SlotNumber(&HostSlot->gameObject()) : std::nullopt;
    const int level = Level;
    const int at = slot.value_or(-1);
    callGuide("UI_Guide1", [level, at](BoardGuideHook& g) { g.onMerge(level, at); });
    callGuide("UI_Guide2", [level, at](BoardGuideHook& g) { g.onMerge(level, at); });
}
