/*
 * Parses a map's stage table in a temporary reader, then moves the finished stages into the map,
 * replacing those it held.
 */
#include "features/challenge/ChallengeData.h"

#include "core/config/CSVRow.h"
#include "core/config/CSVTableManager.h"

void ChallengeData::ChallengeTable::LoadTable(const std::vector<std::string>& rows) {
    CSVTable::LoadTable(rows);
    ReadRows(rows, 5, [&](CSVRow& row) {
        ChallengeItem item;
        item.challengeIndex = row.getInt(0, "challengeIndex");
        item.challengeSpawnId = row.text(1);
        // The table counts quality from 1 but the award text from 0, so a quality of 3 is stored
        // as the identity followed by ",2".
        const int quality = row.getIntIn(3, "awardId quality", 1, 5);
        item.awardId = row.text(2) + "," + std::to_string(quality - 1);
        item.dangerDegree = row.getFloat(4, "dangerDegree");
        // A row with an unreadable cell is left out, and later stages move up one position.
        if (row.ok()) ChallengeItems.push_back(std::move(item));
    });
}

void ChallengeData::LoadTable(std::string_view tablePath) {
    ChallengeTable reader;
    CSVTableManager::Instance()->LoadTable(tablePath, reader);
    ChallengeItems = std::move(reader.ChallengeItems);
}
