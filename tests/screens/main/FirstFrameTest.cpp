// The main screen's first drawn frame of a saved game shows that game: its stage, money, inner power and
// tiles, in the player's language, never its template as stored.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Utils.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "screens/board/BoardGame.h"

TEST(MainScreenFirstFrame, TheFirstDrawnFrameShowsTheSavedGame) {
    enginetest::TempFolder folder;
    engine::Json record = engine::Json::object();
    record["currentSceneLevel"] = 37;
    record["maxPassedSceneLevel"] = 37;
    record["saveMoney"] = "123456";
    record["buyLevel"] = 3;
    std::vector<std::string> storage(10, "Null");
    storage[0] = "A,2";
    record["playerSkills"] = storage;
    BoardGame::writeRecord(folder.path(), record);
    GameHarness::Options options;
    options.dataDir = folder.path().string();
    GameHarness harness(options);

    // What the frame drew of the main screen: its texts by object path, and whether a tile was there.
    std::map<std::string, std::string> texts;
    bool tile = false;
    const bool drawn = harness.boot([&] {
        if (GameManager::HasInstance() && GameManager::Instance()->GetPlayerData() &&
            !BattleManager::Instance()->playerCtl)
            BattleManager::Instance()->playerCtl =
                harness.world().createObject("Hero").addComponent<CControler>();
        texts.clear();
        tile = false;
        for (const engine::UiDrawItem& item : engine::collectUiDrawList(harness.world())) {
            const std::string path = item.graphic->gameObject().path();
            if (item.color.a <= 0 || !path.starts_with("UI/UI_Main/")) continue;
            if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic))
                texts[path] = text->text();
            tile = tile || path.starts_with("UI/UI_Main/BoardArea/Storage/0/");
        }
        return !texts.empty();
    });
    ASSERT_TRUE(drawn);
    EXPECT_EQ(texts["UI/UI_Main/LevelText"], "Stage 37");
    EXPECT_EQ(texts["UI/UI_Main/Money/moneytext"], Utils::GetNumberString(123456, "0.00"));
    EXPECT_EQ(texts["UI/UI_Main/StatusBg/buyLevelText"], "Inner Power: Lv.3");
    EXPECT_EQ(texts["UI/UI_Main/BoardArea/BuySkillButton/Text"], "Buy Skill");
    EXPECT_TRUE(tile) << "the saved tile in the first storage slot";
}
