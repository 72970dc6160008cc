// The game configuration asset "Config/GameConfig": unlock levels, durations, multipliers, display
// settings and the lists the other configuration hangs from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/buffs/CBuffType.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "features/challenge/ChallengeAsset.h"
#include "features/skins/HeroSkinData.h"
#include "screens/shop/TreasureData.h"
#include "skills/SkillGroupData.h"

// Holds plain values with defaults, which stand when the asset gives no other. Two parts need more
// than reading a field: the gathering getters, which scale their base values by the enhancement
// level, and the icon lookup, which relies on an index built by LoadIcon.
class GameConfig {
public:
    // One player rank.
    class LevelInfo {
    public:
        std::string levelName;  // language key of the rank's name
        int nextExp = 0;
        std::string levelIcon;  // sprite path
        std::string LevelSpawnData;
        std::string LevelUpSpawnData;
        FIELDS(engine::NoBase, levelName, nextExp, levelIcon, LevelSpawnData, LevelUpSpawnData)
    };

    // One sign-in day.
    class RewardInfo {
    public:
        std::uint64_t rewardCoin = 0;
        FIELDS(engine::NoBase, rewardCoin)
    };

    class BuffIcon {
    public:
        // Serves as the key of the icon index. Entries that leave it at the default share one key,
        // so LoadIcon keeps the first of them and logs the others.
        CBuffType buffType = CBuffType::Invaild;
        std::string buffIcon;  // sprite path
        FIELDS(engine::NoBase, buffType, buffIcon)
    };

    class PlayerSkin {
    public:
        std::string identity;
        std::string skinMat;
        FIELDS(engine::NoBase, identity, skinMat)
    };

    int showPlotLevel = 0;
    int unlockPlotLevel = 0;
    int showAcupointLevel = 0;
    int unlockAcupointLevel = 0;
    int showEquipLevel = 0;
    int unlockEquipLevel = 0;
    int showChallengeLevel = 0;
    int unlockChallengeLevel = 0;
    int showSchoolLevel = 0;
    int unlockSchoolLevel = 0;
    bool isOpenGuide = false;
    bool ShowMode = false;
    // Unlike the show and unlock levels above, which default to 0, this one starts at 5.
    int minMergeLv = 5;
    std::string PlayerDefaultModel;  // template path
    int autoMergeDuration = 3600;
    int doubleAttackDuration = 3600;
    int doubleMoneyDuration = 3600;
    std::vector<int> shortageNeedMat;
    int storyShowIntervalTime = 1800;
    int storyShowPerDay = 8;
    int FiveAdCoinNum = 50;
    // Entry 0 is therefore 10,000 and entry 1 is 100,000,000. GameConfigMgr::Load passes the list
    // to Utils::SetMoneyUnit before it reads any table.
    std::vector<std::string> moneyUnit;  // entry k stands for 10 raised to 4(k + 1)
    // The position is the rank, counted from 0, so reordering the entries changes what
    // FindLevelInfo answers for a rank.
    std::vector<LevelInfo> levelInfos;
    std::vector<RewardInfo> rewardInfos;
    // Entries may be null and are passed over. When two groups have the same type, FindSkillGroup
    // answers the first, and a save needs the types A, B and C to be present with at least one
    // skill each.
    std::vector<std::shared_ptr<SkillGroupData>> skillGroups;
    std::string BossLevelBgm;
    std::string NormalLevelBgm;
    std::vector<std::shared_ptr<TreasureData>> TreasureDatas;
    std::string BossLevelSprite;  // sprite paths
    std::string NormalLevelSprite;
    std::vector<std::string> GroupSkillBgSprites;
    std::vector<std::string> GroupSkillDetialBgSprites;
    std::vector<engine::Color> BuffTextColors;
    std::vector<engine::Color> BuffOutlineColors;
    int FloatNormalFontSize = 0;
    int FloatEffectFontSize = 0;
    double OfflineMoneyRatio = 0.2;
    // The leading :: is needed because the member has the same name as its type and hides it
    // inside the class. The pointer may be null, in which case GameConfigMgr builds no challenge
    // maps.
    std::shared_ptr<::ChallengeAsset> ChallengeAsset;
    std::shared_ptr<::HeroSkinData> HeroSkinData;
    // Returned as it stands by GetAcuPowerPerSecond; the enhancement factor comes separately from
    // GetGainAcuPowerMulti, so a caller that wants both has to multiply them.
    double AcuPowerPerSecond = 0;
    // The length at enhancement level 0, doubled by each level: 3600, 7200, 14400.
    float GainAcuOnceDuration = 3600;
    // The count at level 0, halved by each level with the fraction dropped. With the defaults,
    // count times duration stays 28800 from level 0 (8 x 3600) to level 3 (1 x 28800); at level 4
    // the count is 0.
    int DaylyGainAcuCount = 8;
    float GainAcuFasterTime = 1800;
    bool isOpenDebugConsole = false;
    bool onlyShowError = false;
    int freeEquipUnlockLevel = 200;
    double refrencePowerRate = 75;
    // The order matters when a buff kind is repeated, since the first entry wins. The index stores
    // positions in this list, so LoadIcon must run again after entries are added, removed or
    // moved.
    std::vector<BuffIcon> buffIcons;
    int RandomMoneyOpenLevel = 0;
    float RandomMoneyMinTime = 0;
    float RandomMoneyMaxTime = 0;
    float RandomMoneyRatio = 0;
    float RandomMoneyDuration = 0;
    int RandomLvUpOpenLevel = 0;
    float RandomLvUpMinTime = 0;
    float RandomLvUpMaxTime = 0;
    float RandomLvUpDuration = 0;
    // The icon index is left out of this list because it is not configured but derived from
    // buffIcons.
    FIELDS(engine::NoBase, showPlotLevel, unlockPlotLevel, showAcupointLevel, unlockAcupointLevel,
           showEquipLevel, unlockEquipLevel, showChallengeLevel, unlockChallengeLevel, showSchoolLevel,
           unlockSchoolLevel, isOpenGuide, ShowMode, minMergeLv, PlayerDefaultModel, autoMergeDuration,
           doubleAttackDuration, doubleMoneyDuration, shortageNeedMat, storyShowIntervalTime, storyShowPerDay,
           FiveAdCoinNum, moneyUnit, levelInfos, rewardInfos, skillGroups, BossLevelBgm, NormalLevelBgm,
           TreasureDatas, BossLevelSprite, NormalLevelSprite, GroupSkillBgSprites, GroupSkillDetialBgSprites,
           BuffTextColors, BuffOutlineColors, FloatNormalFontSize, FloatEffectFontSize, OfflineMoneyRatio,
           ChallengeAsset, HeroSkinData, AcuPowerPerSecond, GainAcuOnceDuration, DaylyGainAcuCount,
           GainAcuFasterTime, isOpenDebugConsole, onlyShowError, freeEquipUnlockLevel, refrencePowerRate,
           buffIcons, RandomMoneyOpenLevel, RandomMoneyMinTime, RandomMoneyMaxTime, RandomMoneyRatio,
           RandomMoneyDuration, RandomLvUpOpenLevel, RandomLvUpMinTime, RandomLvUpMaxTime, RandomLvUpDuration)

    // Meditation settings under the hero's gathering enhancement (completed GainAcuEnhance lines).
    int GetDayGainAcuCount() const;
    float GetGainAcuOnceDuration() const;
    double GetAcuPowerPerSecond() const { return AcuPowerPerSecond; }
    double GetGainAcuPowerMulti() const;

    // The icon of a buff kind, or nothing.
    const BuffIcon* GetBuffIcon(CBuffType type) const;

    // Loads every group skill's star table, then indexes the buff icons.
    void InitConfig();
    // Can be called on its own to rebuild the index without loading the star tables again.
    void LoadIcon();

    // Where the hero's gathering enhancement comes from; the hero's meridians set it when they exist.
    static void SetGainAcuEnhanceSource(std::function<int()> source);

private:
    // Never negative: a source that answers less than 0 counts as level 0, so the shift and the
    // loops in the getters start from a valid level.
    static int GainAcuEnhance();
    // Positions rather than pointers, so an entry stays usable when the vector moves its storage.
    std::map<CBuffType, size_t> buffIconsMap;  // index into buffIcons
};
