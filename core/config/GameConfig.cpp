/*
 * Derives the gathering values from one enhancement level and finds buff icons through an index.
 * The level comes from a callback held in the current engine services, and every getter asks it
 * again, so a change shows at the next call. InitConfig must run before GetBuffIcon can find an
 * icon.
 */
#include "core/config/GameConfig.h"

#include "engine/base/Log.h"
#include "engine/scene/Services.h"

namespace {
struct GainAcuEnhanceSource {
    std::function<int()> source;
};

std::function<int()>& gainAcuEnhanceSource() {
    return engine::Services::current().slot<GainAcuEnhanceSource>().source;
}
}  // namespace

void GameConfig::SetGainAcuEnhanceSource(std::function<int()> source) {
    gainAcuEnhanceSource() = std::move(source);
}

int GameConfig::GainAcuEnhance() {
    const auto& source = gainAcuEnhanceSource();
    // Without a source the level is 0, which leaves the configured values unchanged.
    const int e = source ? source() : 0;
    return e < 0 ? 0 : e;
}

int GameConfig::GetDayGainAcuCount() const {
    const int e = GainAcuEnhance();
    // Shifting a 32-bit int by 31 would overflow. A count of 8 gives 8, 4, 2, 1 and then 0 from
    // level 4 on.
    if (e >= 31) return 0;
    return DaylyGainAcuCount / (1 << e);
}

float GameConfig::GetGainAcuOnceDuration() const {
    const int e = GainAcuEnhance();
    float duration = GainAcuOnceDuration;
    for (int i = 0; i < e; ++i) duration *= 2;
    return duration;
}

double GameConfig::GetGainAcuPowerMulti() const {
    const int e = GainAcuEnhance();
    float multi = 1;
    // Levels 0 to 3 give 1, 2.5, 6.25 and 15.625.
    for (int i = 0; i < e; ++i) multi *= 2.5f;
    return multi;
}

const GameConfig::BuffIcon* GameConfig::GetBuffIcon(CBuffType type) const {
    const auto it = buffIconsMap.find(type);
    return it == buffIconsMap.end() ? nullptr : &buffIcons[it->second];
}

void GameConfig::InitConfig() {
    for (const auto& group : skillGroups) {
        if (!group) continue;
        for (auto& groupSkill : group->groupSkillDatas) groupSkill.LoadSingleSkillData();
    }
    LoadIcon();
}

void GameConfig::LoadIcon() {
    // Emptied first, so a later call rebuilds the index instead of reporting every icon as
    // repeated.
    buffIconsMap.clear();
    for (size_t i = 0; i < buffIcons.size(); ++i) {
        if (!buffIconsMap.emplace(buffIcons[i].buffType, i).second)
            engine::Log::error(
                "Config/GameConfig: buffIcons[" + std::to_string(i) + "]: repeated buff kind " +
                std::string(engine::enumName(buffIcons[i].buffType)) + "; the first icon is kept");
    }
}
