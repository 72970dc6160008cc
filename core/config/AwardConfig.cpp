/*
 * Fills a reward box's lottery from a table and turns its entries into rewards. AwardTable checks
 * and collects the rows, and AwardConfig::LoadTable() moves them into Lottery, which both the
 * weighted draw and the full drop then read. Both build their results through toReward(), so an
 * entry means the same in either.
 */
#include "core/config/AwardConfig.h"

#include "core/config/CSVRow.h"
#include "core/config/CSVTableManager.h"
#include "engine/base/Random.h"

namespace {
RewardData toReward(const AwardConfig::LotteryData& entry, int count) {
    // Inner-power material belongs to no skill: group A, place 0.
    const auto group = entry.isBuyMat ? SkillGroupData::GroupType::A : entry.GroupType;
    const int place = entry.isBuyMat ? 0 : entry.StarLevel;
    return RewardData(group, place, count, entry.isBuyMat, entry.equipIdentity, entry.equipLevel);
}
}  // namespace

void AwardConfig::AwardTable::LoadTable(const std::vector<std::string>& rows) {
    CSVTable::LoadTable(rows);
    ReadRows(rows, 6, [&](CSVRow& row) {
        LotteryData entry;
        entry.isBuyMat = row.getBool(0, "isBuyMat");
        // An empty optional cell keeps the default set in LotteryData instead of being parsed.
        if (!row.isEmpty(1)) entry.GroupType = row.getEnum<SkillGroupData::GroupType>(1, "GroupType");
        if (!row.isEmpty(2)) entry.StarLevel = row.getInt(2, "StarLevel");
        entry.equipIdentity = row.text(3);
        // The table counts qualities from 1 and the enum from 0, so a cell of 3 becomes value 2. A
        // failed read yields 1 and thus still a valid enum value, though the row is then dropped.
        if (!row.isEmpty(4))
            entry.equipLevel = static_cast<QualityLevel>(row.getIntIn(4, "equipLevel", 1, 5) - 1);
        entry.AwardCount = row.getInt(5, "AwardCount");
        if (row.ok() && entry.AwardCount < 0) row.fail("AwardCount", 5, "a weight cannot be negative");
        // The reward box indexes a group's four skills by this place; equipment and material rows have none.
        if (row.ok() && !entry.isBuyMat && entry.equipIdentity.empty() &&
            (entry.StarLevel < 1 || entry.StarLevel > 4))
            row.fail("StarLevel", 2, "skill place " + std::to_string(entry.StarLevel) + " is not 1 to 4");
        if (row.ok()) Lotteries.push_back(std::move(entry));
    });
}

void AwardConfig::LoadTable() {
    // Entries already present win over the table, which also makes a repeated call harmless once
    // the lottery is filled.
    if (!Lottery.empty() || LotteryTable.empty()) return;
    AwardTable table;
    CSVTableManager::Instance()->LoadTable(LotteryTable, table);
    Lottery = std::move(table.Lotteries);
}

std::optional<RewardData> AwardConfig::getRandomReward() const {
    long long total = 0;
    // Entries placed directly in Lottery skip the table's checks, so a negative weight counts as
    // 0. The loop below must clamp the same way, or its running sum would not match this total.
    for (const auto& entry : Lottery) total += std::max(entry.AwardCount, 0);
    if (total <= 0) return std::nullopt;
    // Weights are small; a total past the random source's range is clipped rather than overflowing.
    const int upper = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max() - 1));
    const int r = engine::Random::range(1, upper + 1);
    long long running = 0;
    // With weights 2, 0 and 5, a draw of 1 or 2 picks the first entry and 3 to 7 the third. A
    // weight of 0 never wins, since it does not move the sum.
    for (const auto& entry : Lottery) {
        running += std::max(entry.AwardCount, 0);
        if (running >= r) return toReward(entry, 1);
    }
    return std::nullopt;
}

std::vector<RewardData> AwardConfig::getAllDrop() const {
    std::vector<RewardData> drops;
    if (!DropAll) return drops;
    drops.reserve(Lottery.size());
    for (const auto& entry : Lottery) drops.push_back(toReward(entry, entry.AwardCount));
    return drops;
}
