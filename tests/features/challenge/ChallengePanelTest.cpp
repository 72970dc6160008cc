// The challenge mode played through its real panels on the shipped content: the map panel with its
// stages, box and map list, the fight panel with its grid, row and enemy preview, and the win and lose
// panels, with the progress each leaves in the save.
#include <cmath>

#include "combat/fighter/CStatus.h"
#include "core/Utils.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "features/challenge/ChallengeGame.h"
#include "features/challenge/UI_ChallengeEnemyInfo.h"
#include "screens/skills/UI_SkillDetailDes.h"
#include "support/RewardBoxTaps.h"

namespace {

using Mode = GameManager::GameMode;

// Adds to the challenge fixture the steps that finish a fight. The outcome is handed to
// BattleManager directly, so no test depends on how the combat would really go, while everything
// after it, from the result window to the collected award, runs through the panels. The simulated
// waits carry meaning: a result panel appears only after the result window, and a win is recorded
// only some time after its award is taken.
class ChallengePanelTest : public ChallengeGame {
protected:
    // The fight ends as the battle reports it, then the result window passes.
    void endFight(bool win) {
        BattleManager::Instance()->ShowResult(win, true);
        // The result window is still up after 1.0 s and gone after 1.6 s, as the fight test below
        // checks, so a shorter wait would look for the win or lose panel too early.
        game->harness->seconds(1.6);
    }
    // A won stage collected on the win panel, and its progress recorded.
    void winStage(int stage) {
        enterStage(stage);
        press(battleButton);
        endFight(true);
        ASSERT_NE(winPanel(), nullptr);
        press("UI_ChallengeWin/Card/BtnGet");
        // Collecting pays the piece at once but leaves the progress pending for half a second.
        // Without this wait a caller would still read the old progress.
        game->harness->seconds(0.6);
    }
    // Counts the live bag in memory, not the one in the save file.
    size_t bagSize() const { return addition().shortageEquipments.size(); }
    // A floating notice with this text is on screen.
    bool noticeShown(const std::string& text) const {
        // Compares each label's whole text, so a notice that merely contains the words does not
        // count.
        for (auto* t : game->harness->world().find("UI")->getComponentsInChildren<engine::Text>())
            if (t->text() == text) return true;
        return false;
    }
};

// Starts with an empty progress list and follows it into the first stage, checking the live list
// and the saved file separately because they differ until the next save.
TEST_F(ChallengePanelTest, AtLevelFiftyTheChallengeOpensOnMapZeroWithOnlyTheFirstStageEnterable) {
    start();
    openChallenge();
    EXPECT_EQ(GameManager::Instance()->gameMode(), Mode::ChallengeMode);
    // openChallenge has just asserted that a stage fight was running, so this shows that opening
    // the panel ended it.
    EXPECT_FALSE(BattleManager::Instance()->isUnderGroupBattle());
    EXPECT_TRUE(BattleManager::Instance()->playerEnemyCtls.empty());
    EXPECT_EQ(maps()->CurMapIndex(), 0);
    EXPECT_EQ(maps()->ChallengeName->text(), map(0).mapName);
    // One entry per map, though the file keeps its empty list until the next save.
    EXPECT_EQ(progress(), std::vector<int>(GameConfigMgr::Instance()->ChallengeDatas.size(), 0));
    // savedAddition waits for pending writes before it reads the file, so an empty list here is
    // not just a late write.
    EXPECT_TRUE(savedAddition()["challengeResult"].empty());
    for (int s = 1; s <= 5; ++s) EXPECT_FALSE(wonMark(s)) << s;
    EXPECT_EQ(markerOn(), "Stage1");
    EXPECT_TRUE(maps()->PointTips->gameObject().activeSelf());
    EXPECT_EQ(game->harness->world()
                  .find("UI/" + stageButton(3) + "/Num/Text")
                  ->getComponent<engine::Text>()
                  ->text(),
              "3");

    // With progress 0 only stage 1 may be entered. Stage 2 is the nearest locked one and stage 5
    // the last before the box.
    press(stageButton(2));
    press(stageButton(5));
    EXPECT_EQ(fight(), nullptr);
    EXPECT_NE(maps(), nullptr);
    press(stageButton(1));
    ASSERT_NE(fight(), nullptr);
    EXPECT_EQ(maps(), nullptr);
    // Stages count from 1 on the buttons and from 0 in the table, so Stage1 reads
    // ChallengeItems[0].
    EXPECT_FLOAT_EQ(fight()->attackPower, map(0).ChallengeItems[0].dangerDegree);
    EXPECT_EQ(fight()->_challenge.challengeSpawnId, map(0).ChallengeItems[0].challengeSpawnId);
}

// The order is skills 1 and 2 of groups A, B and C, then skills 3 and 4 of the same groups. A
// skill with no star takes no slot and the later ones close up, so C3 lands in slot 2 when only A1
// and A2 come before it.
TEST_F(ChallengePanelTest, TheGridHoldsTheUnlockedSkillsInTheFixedOrderAtTheirStars) {
    struct Case {
        Stars stars;
        std::vector<std::string> names;
        std::vector<int> levels;
    };
    // The second case gives neighbouring skills different stars so that a wrong order shows in the
    // levels too: B holds 5, 6, 7, 8, which puts 5 and 6 in slots 2 and 3, and 7 and 8 in slots 8
    // and 9.
    const Case cases[] = {
        {someSkills(), {"A1", "A2", "C3"}, {3, 1, 2}},
        {{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}}},
         {"A1", "A2", "B1", "B2", "C1", "C2", "A3", "A4", "B3", "B4", "C3", "C4"},
         {1, 2, 5, 6, 9, 10, 3, 4, 7, 8, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        // start drops the running game before it writes the new stars, so each case is read from a
        // fresh save.
        start(50, {}, c.stars);
        enterStage(1);
        const std::vector<std::string> grid = tiles(false);
        ASSERT_EQ(grid.size(), 12u);
        // Walks all twelve slots and not just the named ones: with three skills, slots 3 to 11
        // must be empty.
        for (size_t i = 0; i < grid.size(); ++i) {
            if (i >= c.names.size()) {
                EXPECT_EQ(grid[i], "") << i;
                continue;
            }
            EXPECT_EQ(grid[i], c.names[i]) << i;
            const UI_Skill* tile = fight()->ui_Shortage->SkillAt(static_cast<int>(i));
            EXPECT_TRUE(tile->isChallenge);
            EXPECT_EQ(tile->Level, c.levels[i]) << i;
            EXPECT_EQ(tile->LvText->text(), std::to_string(c.levels[i])) << i;
            // The tile's index counts from 0 within its group, so "A3" must give '3' - '1' = 2.
            EXPECT_EQ(tile->groupIndex, c.names[i][1] - '1') << i;
        }
        // The row starts empty whatever the main screen's row holds, and the hero's own map is
        // empty with it.
        EXPECT_EQ(tiles(true), std::vector<std::string>(5, ""));
        EXPECT_TRUE(game->hero().playerEquipGroup.empty());
    }
}

// Follows three tiles through every kind of drop. The grid starts as A1 (star 3), A2 (star 1) and
// C3 (star 2) in slots 0 to 2, and each step builds on the places the one before it left.
TEST_F(ChallengePanelTest, DragsMoveAndTradeTilesAndTheHeroFightsTheRow) {
    start();
    enterStage(1);
    ASSERT_TRUE(drag(gridSlot(0), rowSlot(0)));
    ASSERT_TRUE(drag(gridSlot(2), rowSlot(3)));
    // heroRow writes the group letter and the level, while tiles writes the group letter and the
    // skill number. "A3" here is therefore tile A1 at level 3, and "C2" is tile C3 at level 2.
    EXPECT_EQ(heroRow(), (std::map<int, std::string>{{0, "A3"}, {3, "C2"}}));
    EXPECT_EQ(tiles(false)[0], "");
    EXPECT_EQ(tiles(false)[1], "A2");

    // Two row tiles swap; both stay in the hero's map at their new slots.
    ASSERT_TRUE(drag(rowSlot(0), rowSlot(3)));
    EXPECT_EQ(heroRow(), (std::map<int, std::string>{{0, "C2"}, {3, "A3"}}));
    // A grid tile dropped on a row tile trades places with it.
    ASSERT_TRUE(drag(gridSlot(1), rowSlot(3)));
    // Tile A2 with star 1 went into the row, so the hero's map says "A1" for group A at level 1.
    // The "A1" in the grid on the next line is the other tile, skill A1, which came back.
    EXPECT_EQ(heroRow(), (std::map<int, std::string>{{0, "C2"}, {3, "A1"}}));
    EXPECT_EQ(tiles(false)[1], "A1");
    // A row tile dropped on an empty grid slot leaves the row.
    ASSERT_TRUE(drag(rowSlot(0), gridSlot(7)));
    EXPECT_EQ(heroRow(), (std::map<int, std::string>{{3, "A1"}}));
    // The tile stays in the slot it was dropped on; the grid does not close up to slot 2.
    EXPECT_EQ(tiles(false)[7], "C3");
    // Every tile sits in its slot again.
    for (int i = 0; i < 12; ++i) {
        if (const UI_Skill* t = fight()->ui_Shortage->SkillAt(i)) {
            // Looks at the scene parent as well as the slot's record, since a tile that kept
            // another parent after its drag would still pass the checks above.
            EXPECT_EQ(t->gameObject().parent(), &fight()->ui_Shortage->shortageSlots[i]->gameObject());
        }
    }
}

// Goes through one fight in order: the covered board, the result window, the award and the delayed
// progress. The waits between the checks are split to look at the state on both sides of each
// delay.
TEST_F(ChallengePanelTest, AFightCoversTheBoardMarksTheSlotInUseAndAWinPaysOnePieceAndOneStep) {
    start();
    enterStage(1);
    ASSERT_TRUE(drag(gridSlot(0), rowSlot(0)));
    press(battleButton);
    EXPECT_TRUE(fight()->inBattle);
    EXPECT_TRUE(fight()->LockFrame->gameObject().activeSelf());
    EXPECT_FALSE(fight()->BtnBattle->gameObject().activeSelf());
    EXPECT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
    EXPECT_EQ(fight()->skillIndexForGroup[0], 0);
    // The covered board refuses drags and says why.
    press("UI_ChallengeMode/Board/LockFrame");
    EXPECT_TRUE(noticeShown("挑战模式战斗中无法修改武功配置"));
    // drag only reports that the pointer gesture was carried out, so it is true even on the
    // covered board. The empty row slot on the next line is what proves the refusal.
    ASSERT_TRUE(drag(gridSlot(1), rowSlot(1)));
    EXPECT_EQ(tiles(true)[1], "");
    // The hero's turns mark the slot it plays, in its group's colour.
    for (int i = 0; i < 40 && !fight()->UsingSlotEffects[0]->gameObject().activeSelf(); ++i)
        game->harness->seconds(0.25);
    // The loop above waits at most 40 quarter seconds, 10 s of game time, and stops at the first
    // mark. Without one the position checks below would mean nothing, so the test ends here.
    ASSERT_TRUE(fight()->UsingSlotEffects[0]->gameObject().activeSelf());
    const engine::Vec3 mark = fight()->UsingSlotEffects[0]->transform().position();
    const engine::Vec3 slot0 = fight()->ui_Equipement->equipSlots[0]->transform().position();
    EXPECT_NEAR(mark.x, slot0.x, 1e-3);
    EXPECT_NEAR(mark.y, slot0.y, 1e-3);
    // The real fight must still be undecided, or the result reported below would come on top of
    // one already pending.
    ASSERT_FALSE(fight()->resultPending());

    const size_t bag = bagSize();
    // Calls ShowResult itself instead of endFight, which would skip past the result window that is
    // examined next.
    BattleManager::Instance()->ShowResult(true, true);
    EXPECT_TRUE(logged("iswin  True"));
    // The result window: Back and Battle show but do nothing.
    EXPECT_TRUE(fight()->BtnBack->gameObject().activeSelf());
    EXPECT_TRUE(fight()->BtnBattle->gameObject().activeSelf());
    // Outside the window these buttons start a fight and give one up. If either press took effect,
    // a lose panel or a second fight could upset the checks that follow.
    press(battleButton);
    press(backButton);
    game->harness->seconds(1.0);
    EXPECT_EQ(losePanel(), nullptr);
    EXPECT_EQ(winPanel(), nullptr);
    // Together with the second before it this makes 1.6 s, the same wait as endFight.
    game->harness->seconds(0.6);
    ASSERT_NE(winPanel(), nullptr);
    EXPECT_EQ(losePanel(), nullptr);
    EXPECT_FALSE(fight()->inBattle);
    // The award is stored in the form of a saved piece of equipment, so the test can read it back
    // and compare both the panel's texts and the bag's last entry with it.
    const auto piece = PlayerEquipment::FromSaveString(map(0).ChallengeItems[0].awardId);
    ASSERT_TRUE(piece);
    EXPECT_EQ(winPanel()->EquipName->text(), ExtensionLan::Lan(piece->qualitySetup()->equipmentName));
    EXPECT_EQ(winPanel()->EquipName->color(),
              winPanel()->qualityColor[static_cast<size_t>(piece->qualityLevel)]);
    EXPECT_EQ(winPanel()->EquipInfo->text().find(','), std::string::npos);

    press("UI_ChallengeWin/Card/BtnGet");
    // The piece is in the bag at once, before the progress moves, so the two are checked apart.
    EXPECT_EQ(bagSize(), bag + 1);
    EXPECT_EQ(addition().shortageEquipments.back(), piece->GetSaveString());
    EXPECT_EQ(fight(), nullptr);
    ASSERT_NE(maps(), nullptr);
    // For half a second the map shows the old progress and its stage buttons do nothing.
    EXPECT_EQ(progress()[0], 0);
    EXPECT_FALSE(wonMark(1));
    EXPECT_TRUE(maps()->winPending());
    // Stage 1 is still the next stage by the old progress and would open without the pending win,
    // which would let it be fought again before it is recorded.
    press(stageButton(1));
    press(stageButton(2));
    EXPECT_EQ(fight(), nullptr);
    game->harness->seconds(0.5);
    EXPECT_EQ(progress()[0], 1);
    EXPECT_EQ(savedAddition()["challengeResult"][0], 1);
    EXPECT_TRUE(wonMark(1));
    EXPECT_EQ(markerOn(), "Stage2");
    // Recording the step must not pay the piece a second time.
    EXPECT_EQ(bagSize(), bag + 1);
    press(stageButton(2));
    ASSERT_NE(fight(), nullptr);
    EXPECT_EQ(fight()->_challenge.challengeSpawnId, map(0).ChallengeItems[1].challengeSpawnId);
}

// Leaves the fight panel in three ways, by a lost fight, by giving up and by going back before any
// fight, and checks that progress and bag stay as they were.
TEST_F(ChallengePanelTest, ADefeatAndAGiveUpRecordNothing) {
    start();
    enterStage(1);
    press(battleButton);
    // Taken after the fight has started and compared only after both defeats, so it covers the two
    // together.
    const size_t bag = bagSize();
    endFight(false);
    ASSERT_NE(losePanel(), nullptr);
    EXPECT_EQ(winPanel(), nullptr);
    press("UI_ChallengeLose/Card/BtnBack");
    EXPECT_EQ(losePanel(), nullptr);
    EXPECT_EQ(fight(), nullptr);
    ASSERT_NE(maps(), nullptr);

    // Giving up during a fight is a defeat at once.
    press(stageButton(1));
    press(battleButton);
    press(backButton);
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    // No time passes between the Back press and this check beyond the frame in press, so giving up
    // skips the result window that a reported defeat goes through.
    ASSERT_NE(losePanel(), nullptr);
    press("UI_ChallengeLose/Card/BtnBack");
    ASSERT_NE(maps(), nullptr);
    // Longer than the half second a win needs to be recorded, so progress wrongly left pending
    // would show by now.
    game->harness->seconds(1);
    EXPECT_EQ(progress()[0], 0);
    EXPECT_EQ(bagSize(), bag);
    EXPECT_EQ(markerOn(), "Stage1");

    // Back before a fight returns to the map panel.
    press(stageButton(1));
    press(backButton);
    EXPECT_EQ(fight(), nullptr);
    EXPECT_NE(maps(), nullptr);
    // With no fight running, Back is not a defeat and must not bring up the lose panel.
    EXPECT_EQ(losePanel(), nullptr);
}

// Progress counts 0 to 4 for the stages won so far, 5 when the box is ready and 6 when it has been
// opened. The two levels sit on either side of the second map's opening: 80 moves on to map 1, 79
// stays on map 0.
TEST_F(ChallengePanelTest, AfterTheFifthWinTheBoxOpensOnceThenTheNextMapIfLevelOpen) {
    struct Case {
        int level;
        int nextMap;
    };
    for (const Case c : {Case{80, 1}, Case{79, 0}}) {
        SCOPED_TRACE(c.level);
        // Four wins make stage 5 the next one, which saves playing the first four.
        start(c.level, {4});
        enterStage(5);
        press(battleButton);
        endFight(true);
        press("UI_ChallengeWin/Card/BtnGet");
        // While the fifth win waits to be recorded the box only shows its description.
        press(stageButton(6));
        EXPECT_EQ(shown<UIBase>("UI_Reward"), nullptr);
        EXPECT_EQ(progress()[0], 4);
        game->harness->seconds(0.6);
        EXPECT_EQ(progress()[0], 5);
        for (int s = 1; s <= 5; ++s) EXPECT_TRUE(wonMark(s)) << s;
        EXPECT_EQ(markerOn(), "Box");
        EXPECT_FALSE(maps()->PointTips->gameObject().activeSelf());
        press(stageButton(6));
        ASSERT_NE(shown<UIBase>("UI_Reward"), nullptr);
        // Taps through the reward for at most 40 rounds of half a second. The bound keeps a reward
        // that never closes from hanging the test; the assertion after the loop reports it
        // instead.
        for (int i = 0; i < 40 && shown<UIBase>("UI_Reward"); ++i) {
            tapRewardBox(*game->input);
            game->harness->seconds(0.5);
        }
        ASSERT_EQ(shown<UIBase>("UI_Reward"), nullptr);
        game->harness->seconds(0.6);
        EXPECT_EQ(progress()[0], 6);
        EXPECT_EQ(maps()->CurMapIndex(), c.nextMap);
        if (c.nextMap == 0) {
            // A complete map has no next stage, so the marker is hidden and markerOn returns an
            // empty string.
            EXPECT_EQ(markerOn(), "");
            // A complete map's box stays shut to taps: the progress never passes 6.
            press(stageButton(6));
            game->harness->seconds(0.6);
            EXPECT_EQ(shown<UIBase>("UI_Reward"), nullptr);
            EXPECT_EQ(progress()[0], 6);
        } else {
            EXPECT_EQ(markerOn(), "Stage1");
        }
    }
}

// At level 120 with two complete maps the third opens. At 119 it is still locked, so the panel
// stays on map 1, complete and without a marker. With {6, 2, 0} map 1 has two wins, so it opens
// there with the marker on Stage3.
TEST_F(ChallengePanelTest, AtItsCreationThePanelOpensOnTheFirstMapLeftToPlay) {
    struct Case {
        int level;
        std::vector<int> progress;
        int opens;
        std::string marker;
    };
    for (const Case& c : {Case{120, {6, 6, 0}, 2, "Stage1"}, Case{119, {6, 6, 0}, 1, ""},
                          Case{120, {6, 2, 0}, 1, "Stage3"}}) {
        SCOPED_TRACE(c.level);
        start(c.level, c.progress);
        openChallenge();
        EXPECT_EQ(maps()->CurMapIndex(), c.opens);
        EXPECT_EQ(markerOn(), c.marker);
        EXPECT_TRUE(item(0).gameObject().find("Complete")->activeSelf());
        EXPECT_TRUE(item(c.opens).Select->activeSelf());
        // The cases open on map 1 or 2, so this checks that map 0 is not selected as well.
        EXPECT_FALSE(item(c.opens == 0 ? 1 : 0).Select->activeSelf());
    }
}

// Level 80 gives one map of each kind: map 0 in play, map 1 open by level but waiting for map 0,
// and map 2 locked by level. The lock and the faded icon follow the level alone, so map 1 shows
// neither.
TEST_F(ChallengePanelTest, RefusedMapChoicesShowTheirToastsAndKeepTheMap) {
    start(80);
    openChallenge();
    press(mapItem(1));  // open by level, but map 0 is not complete
    EXPECT_EQ(toast(), "请先通关前边关卡");
    EXPECT_EQ(maps()->CurMapIndex(), 0);
    press(mapItem(2));  // opens at level 120
    // The toast names the level to pass, one below the level at which the map opens: 120 - 1 =
    // 119.
    EXPECT_EQ(toast(), TextFormat::Format(ExtensionLan::Lan("通关第{0}关解锁"), map(2).unlockLevel - 1));
    EXPECT_NE(toast().find("119"), std::string::npos);
    EXPECT_TRUE(item(2).LockObject->activeSelf());
    EXPECT_FALSE(item(1).LockObject->activeSelf());
    EXPECT_FLOAT_EQ(item(2).Icon->color().a, 0.7f);
    EXPECT_FLOAT_EQ(item(1).Icon->color().a, 1.0f);
    EXPECT_EQ(maps()->CurMapIndex(), 0);
    press(mapItem(0));
    EXPECT_EQ(maps()->CurMapIndex(), 0);

    // The box before the stages are done shows its description for 2 s.
    press(stageButton(6));
    EXPECT_TRUE(maps()->AwardTips->activeSelf());
    game->harness->seconds(2.1);
    EXPECT_FALSE(maps()->AwardTips->activeSelf());
    // The tip button shows the next stage's tip as written.
    press("UI_ChallengeManager/Frame/ChallengeGroup/Stage1/PointTips");
    ASSERT_TRUE(maps()->ChallengePop->activeSelf());
    EXPECT_EQ(maps()->ChallengePop->getComponentInChildren<engine::Text>()->text(),
              (*map(0).challengeTips)[0]);
    press("UI_ChallengeManager/ChallengePop/Card/BtnClosePop");
    EXPECT_FALSE(maps()->ChallengePop->activeSelf());
}

// The challenge gives the hero its own row, so a tile is placed there first. Leaving must put the
// main screen's row back, with nothing of the challenge row left over.
TEST_F(ChallengePanelTest, BackRestoresTheStageFightWithTheMainRow) {
    start();
    enterStage(1);
    ASSERT_TRUE(drag(gridSlot(0), rowSlot(0)));
    press(backButton);
    ASSERT_NE(maps(), nullptr);
    press("UI_ChallengeManager/Frame/BtnBack");
    EXPECT_EQ(maps(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameMode(), Mode::SceneLevelMode);
    game->harness->seconds(3);  // past the stage caption
    EXPECT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
    const auto mainRow = game->row().GetEquipGroup();
    // Equal sizes matter here: the loop below only visits the main row's slots and would miss an
    // extra one kept from the challenge.
    ASSERT_EQ(game->hero().playerEquipGroup.size(), mainRow.size());
    for (const auto& [slot, group] : mainRow) {
        EXPECT_EQ(game->hero().playerEquipGroup.at(slot).group(), group.group());
        EXPECT_EQ(game->hero().playerEquipGroup.at(slot).groupLv(), group.groupLv());
    }
    EXPECT_TRUE(game->main()->uiLevelBar->gameObject().activeSelf());
    EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
}

// The stage's watchdogs watch the main screen only: the challenge board on top, with no fight running
// while the player arranges it, is left alone however long it stays.
TEST_F(ChallengePanelTest, TheStageWatchdogsLeaveTheChallengeBoardAlone) {
    start();
    enterStage(1);
    // A paused battle could by itself keep a watchdog quiet, so the test first makes sure that
    // there is no pause.
    ASSERT_FALSE(BattleManager::Instance()->isPauseBattle());
    game->harness->seconds(12);
    EXPECT_NE(fight(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameMode(), Mode::ChallengeMode);
    EXPECT_FALSE(BattleManager::Instance()->isUnderGroupBattle());
    EXPECT_FALSE(game->harness->log().contains(engine::LogLevel::Info, "the level starts again"));
    // The board's fight still starts from the button.
    press(battleButton);
    EXPECT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
}

// Wins a stage, drops the game and builds a new one on the same folder, so the progress can only
// come from the save.
TEST_F(ChallengePanelTest, ARestartShowsTheSavedProgress) {
    start();
    winStage(1);
    ASSERT_EQ(progress()[0], 1);
    // restart builds a new game only when none is held; without this line the old one would be
    // started again with its data in memory.
    game.reset();
    restart();
    openChallenge();
    EXPECT_EQ(progress()[0], 1);
    EXPECT_TRUE(wonMark(1));
    EXPECT_FALSE(wonMark(2));
    EXPECT_EQ(markerOn(), "Stage2");
}

// Covers two kinds of unusual data: progress outside 0 to 6 in the save, and a stage table shorter
// than the progress expects.
TEST_F(ChallengePanelTest, ProgressOutsideItsRangeReadsAsTheNearerBoundAndAMissingStageCannotBeEntered) {
    start(50, {9, -2});
    EXPECT_EQ(progress(), (std::vector<int>{6, 0}));
    EXPECT_TRUE(logged("challengeResult is 9, outside 0..6; 6 is used"));
    EXPECT_TRUE(logged("challengeResult is -2, outside 0..6; 0 is used"));
    // Raising a map that is already at 6 must leave it at 6.
    GameManager::Instance()->ChallengeLevelUp(0);
    EXPECT_EQ(progress()[0], 6);

    // A table of two stages: the third cannot be entered.
    start(50, {2});
    // The table is cut after the start and before the panel opens, so the panel is built on two
    // stages while progress 2 asks for a third.
    GameConfigMgr::Instance()->ChallengeDatas[0].ChallengeItems.resize(2);
    openChallenge();
    EXPECT_EQ(markerOn(), "Stage3");
    EXPECT_TRUE(logged("has no stage 3 in its table"));
    press(stageButton(3));
    EXPECT_EQ(fight(), nullptr);
    EXPECT_NE(maps(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The numbers of the panels

TEST_F(ChallengePanelTest, TheMapListScrollsToTheInitialMap) {
    struct Case {
        int index, count;
        float width, position;
    };
    // The results fit 210 a map: index 4 gives 4 * 210 = 840. Index 6 would give 1260 but stops at
    // the list's end, 8 * 210 - 720 = 960, and six maps in a width of 1080 stop at 1260 - 1080 =
    // 180. Index 3 does not scroll.
    for (const Case c : {Case{0, 8, 720, 0}, Case{4, 8, 720, -840}, Case{6, 8, 720, -960}, Case{3, 8, 720, 0},
                         Case{4, 6, 1080, -180}})
        EXPECT_FLOAT_EQ(UI_ChallengeManager::MapListScroll(c.index, c.count, c.width), c.position) << c.index;
    // On the shipped maps the list opens at its start, and the map panel's stage strip fills the width.
    start(120, {6, 6});
    openChallenge();
    EXPECT_FLOAT_EQ(maps()->MapGroup->anchoredPosition().x, -180);
    // Six buttons, the five stages and the box, share the canvas width less 110. A width of 1080
    // would give 970 / 6, about 161.7 each.
    const float W = UIMgr::Instance()->canvasWidth;
    EXPECT_FLOAT_EQ(
        engine::rectTransformOf(*game->harness->world().find("UI/" + stageButton(1)))->sizeDelta().x,
        (W - 110) / 6);
}

TEST_F(ChallengePanelTest, TheHealthLineWritesLargeHealthInMoneyUnits) {
    start();
    const std::string blood = ExtensionLan::Lan("blood");
    // 123456 is written in units of ten thousand with two decimals, 12.3456 rounded to 12.35. The
    // smaller value below has no unit and loses its fraction.
    EXPECT_EQ(UI_ChallengeMode::HealthLine(123456), blood + "12.35" + Utils::MoneyUnit().at(0));
    EXPECT_EQ(UI_ChallengeMode::HealthLine(9876.4), blood + "9876");
    enterStage(1);
    game->harness->frames(1);
    EXPECT_EQ(fight()->textHealth->text(), UI_ChallengeMode::HealthLine(game->hero().Status()->GetHealth()));
}

TEST_F(ChallengePanelTest, ThePreviewShowsHealthAndSkillAttackAtTheDangerDegree) {
    start();
    enterStage(1);
    UI_ChallengeEnemyInfo& preview = *fight()->ui_challengeEnemyInfo;
    // Takes the fifth stage's enemies although stage 1 was entered; the preview is filled again by
    // hand further down.
    const auto spawn = GameConfigMgr::Instance()->FindSpawnData(map(0).ChallengeItems[4].challengeSpawnId);
    ASSERT_TRUE(spawn);
    std::shared_ptr<EnemyData> first;
    // Finds the first entry marked for the preview, since entries without the mark are passed over
    // and the first marked one fills Enemy1.
    for (const auto& entry : spawn->spawnList)
        if (entry.ShowChallengePreview) {
            first = GameConfigMgr::Instance()->FindEnemyDataByUid(entry.EnemyIdentity);
            break;
        }
    ASSERT_TRUE(first);
    ASSERT_GE(first->enemySkillList.size(), 1u);
    // Round values are written into the shared enemy record before the preview is filled. Danger
    // degree 2 then multiplies by 2.25: health 1000 gives 2250, and attack 100 at rate 1.2 gives
    // 120 * 2.25 = 270.
    first->Health = 1000;
    first->Attack = 100;
    first->enemySkillList[0].SkillRate = 1.2f;
    preview.InitChallengeEnemyInfo(spawn.get(), 2);
    game->harness->frames(1);
    EXPECT_EQ(preview.HealthText->text(), "血量：2250");
    EXPECT_TRUE(preview.Enemy1->gameObject().activeSelf());
    EXPECT_TRUE(preview.EnemyInfo1->gameObject().activeSelf());
    EXPECT_FALSE(preview.EnemyInfo2->gameObject().activeSelf());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(preview.Enemy1Skills[i]->gameObject().activeSelf(), i < first->enemySkillList.size()) << i;
    press("UI_ChallengeMode/EnemyInfo/EnemyInfo1/Skill0/icon");
    const UI_SkillDetailDes& tip = *preview.ui_SkillDetailDes;
    ASSERT_TRUE(tip.gameObject().activeSelf());
    EXPECT_EQ(tip.atkText->text(), "270");
    // The enemy's tip opens below its cell, so its background is turned upside down.
    EXPECT_EQ(tip.Desbg->transform().localScale(), (engine::Vec3{1, -1, 1}));
    game->harness->seconds(2.1);
    EXPECT_FALSE(tip.gameObject().activeSelf());

    struct Case {
        int cell;
        float dx, dy;
        bool mirrored;
    };
    // The first cell's tip moves 80 to the right and the last one's 80 to the left, mirrored,
    // while those between stay centred.
    for (const Case c : {Case{0, 80, -125, false}, Case{1, 0, -125, false}, Case{3, 0, -125, false},
                         Case{4, -80, -125, true}}) {
        const auto place = UI_ChallengeEnemyInfo::TipPlaceFor(c.cell);
        EXPECT_FLOAT_EQ(place.dx, c.dx) << c.cell;
        EXPECT_FLOAT_EQ(place.dy, c.dy) << c.cell;
        EXPECT_EQ(place.mirrored, c.mirrored) << c.cell;
    }

    // With the Battle button the preview slides out of sight.
    press(battleButton);
    game->harness->seconds(1.5);
    EXPECT_FLOAT_EQ(engine::rectTransformOf(preview.gameObject())->anchoredPosition().y, 1000);
}

// Presses grid tiles and checks the tip's place and background. Only the tile in slot 0, at the
// edge, shifts its tip by 80 and uses the edge sprite.
TEST_F(ChallengePanelTest, APlayerSkillTooltipOpensAboveTheTileOnTheSideAwayFromTheEdge) {
    start();
    enterStage(1);
    UI_SkillDetailDes& tip = *fight()->pcSkillDetailDes;
    struct Case {
        std::string slot;
        float dx;
        int side;
    };
    for (const Case& c : {Case{gridSlot(0), 80, 1}, Case{gridSlot(1), 0, 0}, Case{gridSlot(2), 0, 0}}) {
        press(c.slot);
        ASSERT_TRUE(tip.gameObject().activeSelf()) << c.slot;
        const engine::Vec3 at = game->harness->world().find("UI/" + c.slot)->transform().position();
        // Takes the expected offset off again, so a rightly placed tip now lies exactly on its
        // tile and the two world positions can be compared without converting canvas units. The
        // next press places the tip anew.
        tip.rect()->setAnchoredPosition(tip.rect()->anchoredPosition() - engine::Vec2{c.dx, 125});
        EXPECT_NEAR(tip.rect()->transform().position().x, at.x, 1e-3) << c.slot;
        EXPECT_NEAR(tip.rect()->transform().position().y, at.y, 1e-3) << c.slot;
        EXPECT_EQ(tip.Desbg->sprite() == tip.edgeSprite, c.side != 0) << c.slot;
    }
    game->harness->seconds(2.1);
    EXPECT_FALSE(tip.gameObject().activeSelf());
}

}  // namespace
