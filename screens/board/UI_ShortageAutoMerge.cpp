// Auto-merge of the storage grid: while the boost runs, pairs of equal tiles fly together and merge by
// themselves, one pair at a time. Both tiles of the pair in flight keep their slots in the grid (and in
// the save) until the merge, so nothing can be dropped into those slots and a game ended mid-flight
// loses no tile.
#include <algorithm>
#include <map>
#include <string>

#include "combat/battle/BattleManager.h"
#include "core/GameManager.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "screens/board/UI_Shortage.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"

namespace {

constexpr float kCheckInterval = 0.05f;

void setAutoMergingAnima(bool on) {
    if (GameManager::HasInstance()) GameManager::Instance()->inAutoMergingAnima = on;
}

bool busy(const UI_Skill* tile) {
    return !tile || tile->isDraging() || tile->delayShow() || tile->isDestroy() || tile->isFlying;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The order of the tile map's places

void UI_Shortage::NotePlaced(int slot) {
    if (std::find(places_.begin(), places_.end(), std::optional<int>(slot)) != places_.end()) return;
    if (!freedPlaces_.empty()) {
        places_[freedPlaces_.back()] = slot;
        freedPlaces_.pop_back();
    } else {
        places_.emplace_back(slot);
    }
}

void UI_Shortage::NoteRemoved(int slot) {
    const auto it = std::find(places_.begin(), places_.end(), std::optional<int>(slot));
    if (it == places_.end()) return;
    it->reset();
    freedPlaces_.push_back(static_cast<size_t>(it - places_.begin()));
}

std::vector<int> UI_Shortage::WalkOrder() const {
    std::vector<int> order;
    for (const auto& place : places_)
        if (place && shortageSkills.contains(*place)) order.push_back(*place);
    return order;
}

// ---------------------------------------------------------------------------------------------
// Finding pairs

void UI_Shortage::AutoMerge(bool isAuto) {
    isAutoMerge = isAuto;
    CheckAutoMerge();
}

bool UI_Shortage::isReserved(int slot) const {
    return inFlight_ && (inFlight_->slot1 == slot || inFlight_->slot2 == slot);
}

void UI_Shortage::CheckAutoMerge() {
    if (!isAutoMerge) return;
    autoMergeTasks.clear();
    std::vector<std::string> keys;
    std::map<std::string, std::vector<int>> slotsOf;
    for (const int slot : WalkOrder()) {
        const UI_Skill* tile = SkillAt(slot);
        if (!tile) continue;
        const std::string key = std::string(engine::enumName(tile->groupType)) + std::to_string(tile->Level);
        auto& slots = slotsOf[key];
        if (slots.empty()) keys.push_back(key);
        slots.push_back(slot);
    }
    for (const std::string& key : keys) {
        const auto& slots = slotsOf[key];
        for (size_t i = 0; i + 1 < slots.size(); i += 2) autoMergeTasks.push_back({slots[i], slots[i + 1]});
    }
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void UI_Shortage::Update(float heap) {
    if (!GameManager::HasInstance()) return;
    // A merged tile that went before it was shown (the grid rebuilt) still ends its pair's hold.
    if (awaiting_ && (!awaitingShow_ || awaitingShow_->isDestroy())) EndAutoMerge();
    if (!isAutoMerge || GameManager::Instance()->inAutoMergingAnima) return;
    if (GameManager::Instance()->GetAutoMergeRestTime() <= 0) {
        AutoMerge(false);
        return;
    }
    if (BattleManager::Instance()->isPauseBattle()) return;
    checkTimer += heap;
    if (checkTimer <= kCheckInterval) return;
    checkTimer = 0;
    CheckAutoMerge();
    if (autoMergeTasks.empty()) return;
    StartAutoMerge(autoMergeTasks.back());
}

void UI_Shortage::StartAutoMerge(const AutoMergeTask& task) {
    UI_Skill* t1 = SkillAt(task.slot1);
    UI_Skill* t2 = SkillAt(task.slot2);
    // A tile the player holds, or one still appearing or going, waits for a later check.
    if (busy(t1) || busy(t2)) return;
    UI_Main* host = HostUI.get();
    engine::SceneObject* layer = host && host->moveItemPanel ? &host->moveItemPanel->gameObject() : nullptr;
    for (UI_Skill* tile : {t1, t2}) {
        tile->canDrag = false;
        if (layer) tile->gameObject().setParent(layer, true);
    }
    inFlight_ = task;
    const int flight = ++flight_;
    const engine::Ref<UI_Skill> r1(t1), r2(t2);
    setAutoMergingAnima(true);
    const engine::Ref<UI_Main> owner = HostUI;
    t2->FlyTo(t1->transform().position(), [owner, flight, r1, r2] {
        if (UI_Main* main = owner.get(); main && main->ui_Shortage)
            main->ui_Shortage->OnAutoMergeArrive(flight, r1.get(), r2.get());
    });
}

void UI_Shortage::OnAutoMergeArrive(int flight, UI_Skill* t1, UI_Skill* t2) {
    // The grid was rebuilt during the flight: this pair is no longer on the board.
    if (!inFlight_ || flight != flight_) return;
    const AutoMergeTask task = *inFlight_;
    const bool same = t1 && t2 && SkillAt(task.slot1) == t1 && SkillAt(task.slot2) == t2 &&
                      !t1->isDestroy() && !t2->isDestroy();
    if (same) {
        RemoveFromShortage(task.slot2);
        RemoveFromShortage(task.slot1);
        inFlight_.reset();
        if (MergeSkill(t1, t2, task.slot1)) {
            // The merged tile's appearance ends this pair's hold (UI_Skill::Show).
            if (UI_Skill* merged = SkillAt(task.slot1)) {
                merged->endsAutoMerge = true;
                awaitingShow_ = merged;
                awaiting_ = true;
                return;
            }
            EndAutoMerge();
            return;
        }
        // Refused: each tile goes back to its own slot.
        if (t1) AddToShortage(task.slot1, t1);
        if (t2) AddToShortage(task.slot2, t2);
    }
    engine::Log::error("cant merge skill at " + std::to_string(task.slot1) + "," +
                       std::to_string(task.slot2));
    for (UI_Skill* tile : {t1, t2})
        if (tile && !tile->isDestroy()) {
            tile->canDrag = true;
            tile->Reset2Host();
        }
    EndAutoMerge();
}

void UI_Shortage::EndAutoMerge() {
    inFlight_.reset();
    awaitingShow_.reset();
    awaiting_ = false;
    ++flight_;
    setAutoMergingAnima(false);
}
