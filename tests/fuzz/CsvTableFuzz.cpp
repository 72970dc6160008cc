// Comma-separated tables: the bytes as every table of the game, and their first line as one row read
// through every getter.
#include "FuzzTarget.h"
#include "core/config/AwardConfig.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/CSVRow.h"
#include "core/config/CSVTableManager.h"
#include "core/config/SceneLevelTable.h"
#include "engine/resources/Resources.h"
#include "features/challenge/ChallengeData.h"
#include "skills/SingleSkillTable.h"

// Feeds the same bytes to five kinds of table, each filled from fresh, then reads the first line
// alone through the row getters. The resource root is set once, on the first input, and stays for
// the run. Only the lottery rows are checked for content; elsewhere the reading itself is the
// test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool rooted = [] {
        fuzz::world();
        engine::Resources::setRoot(std::filesystem::path(WUXIA_SOURCE_DIR) / "tests/fixtures/spine");
        return true;
    }();
    (void)rooted;
    const std::string_view text = fuzz::text(data, size);
    auto& tables = *CSVTableManager::Instance();
    {
        AwardConfig::AwardTable t;
        tables.LoadTableDirectly(text, t);
        // With isBuyMat false and equipIdentity empty, StarLevel must be 1 to 4: a 5 fails here,
        // but passes once an identity is set.
        for (const auto& e : t.Lotteries)
            if (e.AwardCount < 0 ||
                (!e.isBuyMat && e.equipIdentity.empty() && (e.StarLevel < 1 || e.StarLevel > 4)))
                fuzz::fail("a lottery row that its checks refuse");
    }
    {
        BuyConfigTable t;
        tables.LoadTableDirectly(text, t);
    }
    {
        SceneLevelTable t;
        tables.LoadTableDirectly(text, t);
    }
    {
        SingleSkillTable t;
        tables.LoadTableDirectly(text, t);
    }
    {
        ChallengeData::ChallengeTable t;
        tables.LoadTableDirectly(text, t);
    }
    CSVRow row("Fuzz", 1, text.substr(0, text.find('\n')));
    // Goes one column past the end, so a row of 3 cells is also asked for column 3, which it
    // lacks.
    for (size_t c = 0; c < row.size() + 1; ++c) {
        row.getInt(c, "i");
        row.getIntIn(c, "q", 1, 5);
        row.getDouble(c, "d");
        row.getFloat(c, "f");
        row.getBool(c, "b");
        row.getFloatList(c, "l");
        row.getEnum<SkillGroupData::GroupType>(c, "g");
    }
    return 0;
}
