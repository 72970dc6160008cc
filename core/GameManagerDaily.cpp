// The game manager's daily and per-second upkeep: the main screen's advert counters, the boosts' cached
// lengths, the treasure-shop boxes' advert timers, and today's free equipment.
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/shop/FreeTreasureData.h"
#include "screens/shop/TreasureData.h"

namespace {

constexpr const char* kFreeTreasurePath = "Config/Treasure/Treasure_Free";

using AwardType = TreasureData::AwardType;

// An elapsed time exactly equal to the interval already counts as passed.
bool intervalPassed(const std::string& since, float intervalTime) {
    return static_cast<float>(StoredMoment::SecondsSince(since, "ADIntervalTime")) >= intervalTime;
}

}  // namespace

// Brings the counters and box timers up to date from the stored moments, so it can be called at
// any rate. It changes the record in memory and does not call Save itself.
void GameManager::ResetBox(bool newDay) {
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    if (!playerSaveData || !gameConfig) return;
    PlayerSaveData& player = *playerSaveData;
    if (newDay) {
        player.doubleAttackAdCount = 0;
        player.doubleBonusAdCount = 0;
        player.storyAdCount = 0;
    }
    // The rest time uses the longer of the cached and the configured length, so the cached one may
    // go only once the boost is as good as over. If a boost began with 1800 seconds and the
    // configuration now says 1200, clearing it early would cut the running boost by 600 seconds
    // before the multiplier.
    if (GetDoubleAttackRestTime() < 1) player.cacheDoubleAttackDuration = 0;
    if (GetDoubleBonusRestTime() < 1) player.cacheDoubleBonusDuration = 0;

    // Box i of the configured list owns slot i of both record arrays, so reordering that list
    // would hand a box another one's timer and advert count.
    const auto& boxes = gameConfig->TreasureDatas;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TreasureData* box = boxes[i].get();
        // The record keeps four box slots; a longer list is the content check's to refuse.
        if (!box || i >= player.ADIntervalTime.size() || i >= player.BoxAdCount.size()) continue;
        std::string& since = player.ADIntervalTime[i];
        switch (box->awardMethod) {
            // The count is per day: a passed interval clears only the timer, and the adverts
            // already watched stay counted until a new day.
            case AwardType::WATCHAD:
                if (newDay) {
                    since = "0";
                    player.BoxAdCount[i] = 0;
                } else if (intervalPassed(since, box->intervalTime)) {
                    since = "0";
                }
                break;
            case AwardType::WATCHTHENCOST:
                // A new day has no effect of its own on this kind of box; only its interval moves
                // it on.
                if (!intervalPassed(since, box->intervalTime)) break;
                if (player.hasLoadWatchThenCostAD) {
                    since = "0";
                    player.BoxAdCount[i] = 0;
                } else {
                    // A fresh record starts such a box in its coin phase.
                    player.hasLoadWatchThenCostAD = true;
                    // With an adCount of 3 the count starts at 3 and the interval runs from now;
                    // once it has passed, the branch above puts the count back to 0.
                    player.BoxAdCount[i] = box->adCount;
                    since = StoredMoment::Now();
                }
                break;
            case AwardType::COSTGEM:
                break;
        }
    }
}

void GameManager::RefreshFreeEquip() {
    if (!additionSaveData) return;
    const auto free = engine::Resources::load<FreeTreasureData>(kFreeTreasurePath);
    if (!free) {
        engine::Log::error(std::string("No free equipment: ") + kFreeTreasurePath + " is missing");
        return;
    }
    // The old pieces are cleared only after the configuration has loaded, so a missing asset
    // leaves the previous offer in place.
    std::vector<std::string>& pieces = additionSaveData->treasureFreeEquip;
    pieces.clear();
    for (const auto& info : free->TreasureInfos) {
        if (info.mustInEquipment) {
            pieces.push_back(PlayerEquipment(info.equipIdentity, info.QualityLevel).GetSaveString());
            continue;
        }
        using Type = EquipmentData::EquipmentTpye;
        // The upper bound is exclusive, as the draw from the candidates below also relies on, so a
        // free type is one of the values 0 to 3.
        const Type type =
            info.mustInType ? info.EquipmentType : static_cast<Type>(engine::Random::range(0, 4));
        const auto candidates = GameConfigMgr::Instance()->FindEquipmentByType(type);
        if (candidates.empty()) {
            engine::Log::error("No equipment of type " + std::string(engine::enumName(type)) +
                               " for today's free piece; it is skipped");
            // A skipped entry leaves no gap, so the stored list can be shorter than the configured
            // one and later pieces move up.
            continue;
        }
        const int drawn = engine::Random::range(0, static_cast<int>(candidates.size()));
        const auto& piece = candidates[static_cast<size_t>(drawn)];
        pieces.push_back(PlayerEquipment(piece->Identity, info.QualityLevel).GetSaveString());
    }
    // The record is complete and saved before the shop is told, so a refresh there finds the new
    // list.
    Save();
    // The treasure shop, when loaded, shows the new pieces (it binds OnFreeChanged by name).
    if (UIBase* shop = UIMgr::Instance()->FindUI<UIBase>("UI_Treasure")) shop->callMethod("OnFreeChanged");
}
