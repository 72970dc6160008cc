// The addition record, "additionData.json": equipment, acupoints, the school, challenge results,
// skins and the finished condition tutorials.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/save/SaveJsonData.h"
#include "engine/base/Reflect.h"
#include "features/acupoints/PlayerAcupoint.h"
#include "features/equipment/SortType.h"
#include "features/school/SchoolSavaData.h"

// A plain data holder: FIELDS names the members that are saved and read back. A new member must be
// added there too, or it falls back to its initializer at the next load.
class GameManager::AdditionSaveData : public SaveJsonData {
public:
    std::vector<std::string> usedEquipments;
    std::vector<std::string> shortageEquipments;
    ::SortType SortType = ::SortType::SortByEquip;
    std::vector<PlayerAcupoint> playerAcupoints;
    // Empty until the record has a school, so test it before use. NewSchoolData builds the value
    // for a new game.
    std::optional<SchoolSavaData> schoolData;
    std::vector<int> challengeResult;
    int watchAdCount = 0;
    int equipMat = 0;
    double acuPower = 0;
    int gainAcuPowerCount = 0;
    std::string gainAcuPowerTime = "0";
    bool inGainAcuPower = false;
    int gainAcuFasterCount = 0;
    int curHeroSkinIndex = 0;
    int unlockSkinIndex = 0;
    bool showSkinRed = false;
    bool hasUnLockDestroy = false;
    std::vector<std::string> treasureFreeEquip;
    std::vector<std::string> conditionGuideState;

    FIELDS(engine::NoBase, usedEquipments, shortageEquipments, SortType, playerAcupoints, schoolData,
           challengeResult, watchAdCount, equipMat, acuPower, gainAcuPowerCount, gainAcuPowerTime,
           inGainAcuPower, gainAcuFasterCount, curHeroSkinIndex, unlockSkinIndex, showSkinRed,
           hasUnLockDestroy, treasureFreeEquip, conditionGuideState)

    template <class V>
    void visitSaveProperties(V&& v) const {
        v("GetFileName", GetFileName());
        // isFirstLoad lives in the base class and is not in FIELDS, so SaveDataMgr::ReadInto takes
        // it from the JSON by hand under this same name.
        v("isFirstLoad", isFirstLoad);
    }

    // The store builds the file's path from this name. With a different name it would find no file
    // for an existing player and start a new-game record.
    std::string GetFileName() const override { return "additionData.json"; }
    std::shared_ptr<SaveJsonData> GetDefault() const override;
    void ValidateAfterLoad() override;

    // The school record of a new game, one disciple entry per configured disciple.
    static SchoolSavaData NewSchoolData();
};
