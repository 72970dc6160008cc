// The skill book and the skill page, played from the main screen's skill button with the pointer.
#include <climits>

#include "SkillBookGame.h"
#include "combat/buffs/BuffHelper.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Sprite.h"
#include "screens/skills/UI_SkillDetailDes.h"

namespace {

using Kind = CombatTrace::Kind;

// A test writes its record through start(), walks the screens with click(), then compares the
// panels with the live data and at times with the saved record. Expected texts and costs are
// mostly read from the loaded configuration through row(), so a change of balance seldom breaks
// them.
class SkillBookTest : public SkillBookGame {
protected:
    // Dereferences the lookup at once, so the page must have been opened before. Being found does
    // not mean being visible; use shown() to tell whether the page is up.
    static UI_SkillDetail& page() { return *UIMgr::Instance()->FindUI<UI_SkillDetail>("UI_SkillDetail"); }
    // Ends in a slash so that a button's name can be appended; it has to be wrapped in std::string
    // first, as two C strings do not add.
    static constexpr const char* kPage = "UI/UI_SkillDetail/Card/";
    static std::string lan(const char* key) { return ExtensionLan::Lan(key); }
};

TEST_F(SkillBookTest, TheSkillButtonOpensTheBookOverAPausedFightAndBackResumesIt) {
    start(plain());
    // Lets the fight run first, so that the pause seen below comes from opening the book and not
    // from the start.
    game->harness->seconds(1);
    ASSERT_FALSE(paused());
    ASSERT_NE(openBook(), nullptr);
    EXPECT_EQ(top(), "UI_Skills");
    EXPECT_TRUE(paused());
    // The pause must last while frames go by, not just through the two frames that click() runs.
    game->harness->seconds(2);
    EXPECT_TRUE(paused());
    ASSERT_TRUE(click("UI/UI_Skills/Card/backButton"));
    EXPECT_EQ(shown<UI_Skills>("UI_Skills"), nullptr);
    EXPECT_EQ(top(), "UI_Main");
    EXPECT_FALSE(paused());
}

TEST_F(SkillBookTest, CellsShowTheSelectionTheLocksTheLastStarAndTheAffordableStar) {
    auto groups = plain();
    // Group A puts one state in each cell: star 1 with plenty of fragments, star 2 with too few,
    // star 0 (locked) and star 10 (the last).
    groups[0].stars = {1, 2, 0, 10};
    groups[0].mats = {100, 1, 3, 40};
    groups[1].stars = {1, 0, 1, 0};
    // The selection is a zero-based index, so 2 means the third cell. It differs from group A's 0,
    // which shows that each row follows its own group.
    groups[1].selected = 2;
    start(groups);
    ASSERT_NE(openBook(), nullptr);

    // Group B's selected skill is its third: the frame on that cell only.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(active(cell(Type::B, i).selectImage.get()), i == 2) << "B cell " << i;
        EXPECT_EQ(active(cell(Type::A, i).selectImage.get()), i == 0) << "A cell " << i;
    }

    // A locked skill: its star-1 name, a tinted icon, star 0 and a button that does not press.
    UI_OpSkill& locked = cell(Type::A, 2);
    // Star 0 has no row of its own to name the skill, so the expected texts come from the row of
    // star 1.
    EXPECT_EQ(text(locked.nameImage), row(Type::A, 2, 1).skillData->skillName);
    EXPECT_EQ(text(locked.skillTypeName), row(Type::A, 2, 1).skillData->skillTypeName);
    EXPECT_EQ(locked.iconImage->color(), locked.lockColor);
    EXPECT_NE(locked.lockColor, engine::Color::white());
    EXPECT_EQ(text(locked.startLvtext), "0");
    EXPECT_FALSE(locked.skillButton->interactable());
    // The cost shown is that of the star to be reached: row 1 for a skill at star 0, row 2 for one
    // at star 1, row 3 for one at star 2.
    EXPECT_EQ(text(locked.matText), "3/" + std::to_string(row(Type::A, 2, 1).needMat));
    // click() is true here although the button takes no press, so its result says nothing about an
    // effect. The two checks that follow are what prove that no page opened.
    ASSERT_TRUE(click(cellPath(Type::A, 2)));
    EXPECT_EQ(shown<UI_SkillDetail>("UI_SkillDetail"), nullptr);
    EXPECT_EQ(top(), "UI_Skills");

    // The last star: a full bar, "最高等级" as it stands, no arrow.
    UI_OpSkill& last = cell(Type::A, 3);
    EXPECT_EQ(text(last.matText), "最高等级");
    // The bar is full whatever the fragments: the record holds 40 for this skill, and they appear
    // neither in the text nor in the fill.
    EXPECT_FLOAT_EQ(fill(last.fillMatImage), 1);
    EXPECT_FALSE(active(last.levelUpArrow.get()));
    EXPECT_EQ(text(last.startLvtext), "10");
    EXPECT_EQ(last.iconImage->color(), engine::Color::white());

    // Fragments for the next star: the arrow; one short of it: none, and the bar part-filled.
    const int needA0 = row(Type::A, 0, 2).needMat, needA1 = row(Type::A, 1, 3).needMat;
    EXPECT_TRUE(active(cell(Type::A, 0).levelUpArrow.get()));
    EXPECT_EQ(text(cell(Type::A, 0).matText), "100/" + std::to_string(needA0));
    EXPECT_FALSE(active(cell(Type::A, 1).levelUpArrow.get()));
    EXPECT_EQ(text(cell(Type::A, 1).matText), "1/" + std::to_string(needA1));
    EXPECT_NEAR(fill(cell(Type::A, 1).fillMatImage), 1.0f / needA1, 1e-6);
    EXPECT_EQ(cell(Type::A, 1).bgImage->sprite(),
              engine::Resources::load<engine::Sprite>("Sprites/Skill/cell_bg_1"));
    // Sprite names count from one, so cell index 3 loads C4. This skill is at star 0, so a locked
    // cell still carries its own icon and is merely tinted.
    EXPECT_EQ(cell(Type::C, 3).iconImage->sprite(),
              engine::Resources::load<engine::Sprite>("Sprites/Skill/C4"));
}

// Walks both rows through low levels, the level before the last, the last one and a storage level
// beyond it, reopening the book for each case.
TEST_F(SkillBookTest, TheInnerPowerAndStorageRowsShowTheirMaterialOrTheLastLevel) {
    start(plain());
    const int lastBuyLevel = GameConfigMgr::Instance()->MaxBuyLevel();
    const auto& costs = GameConfigMgr::Instance()->gameConfig()->shortageNeedMat;
    // The list is indexed by the current storage level, so its size is the first level without a
    // cost. With 8 costs, level 7 would still show costs[7] and level 8 would show the last-level
    // text.
    const int lastShortage = static_cast<int>(costs.size());
    struct Case {
        int buyLevel, buyMat, shortageLevel, shortageMat;
        std::string buyText;
        float buyFill;
        bool arrow;
        std::string shortageText;
        float shortageFill;
    };
    // The arrow needs material for the whole step: 2/3 leaves it off, 3/3 turns it on, and the
    // last level hides it even with 5 in hand. The fifth case puts the storage level 3 past the
    // end, where reading a cost would run off the list.
    const Case cases[] = {
        {1, 2, 1, 2, "2/3", 2.0f / 3, false, "2/" + std::to_string(costs[1]), 2.0f / costs[1]},
        {1, 3, 5, 0, "3/3", 1, true, "0/" + std::to_string(costs[5]), 0},
        {lastBuyLevel - 1, 3, lastShortage - 1, 7, "3/3", 1, true, "7/" + std::to_string(costs.back()),
         7.0f / costs.back()},
        {lastBuyLevel, 5, lastShortage, 7, "最高等级", 1, false, "最高等级", 1},
        {lastBuyLevel, 0, lastShortage + 3, 0, "最高等级", 1, false, "最高等级", 1},
    };
    for (const Case& c : cases) {
        // Written to the running game's player before the book opens, because the rows are
        // expected to be filled on opening. The back button at the end of the pass closes the book
        // so that the next pass fills it afresh.
        player().buyLevel = c.buyLevel;
        player().buyMat = c.buyMat;
        player().shortageLevel = c.shortageLevel;
        player().shortageMat = c.shortageMat;
        UI_Skills* book = openBook();
        ASSERT_NE(book, nullptr);
        const std::string where =
            "buy level " + std::to_string(c.buyLevel) + ", storage " + std::to_string(c.shortageLevel);
        EXPECT_EQ(text(book->buyLevelText), std::to_string(c.buyLevel)) << where;
        EXPECT_EQ(text(book->buyMatText), c.buyText) << where;
        EXPECT_NEAR(fill(book->buyLevelFill), c.buyFill, 1e-6) << where;
        EXPECT_EQ(active(book->buyLevelArrow.get()), c.arrow) << where;
        // The level is printed as stored, even when it lies beyond the last one; it is not
        // clamped.
        EXPECT_EQ(text(book->shortageLevelText), std::to_string(c.shortageLevel)) << where;
        EXPECT_EQ(text(book->shortageMatText), c.shortageText) << where;
        EXPECT_NEAR(fill(book->shortageLevelFill), c.shortageFill, 1e-6) << where;
        // The storage level is only shown.
        ASSERT_TRUE(click("UI/UI_Skills/Card/ShortageLevel"));
        EXPECT_EQ(top(), "UI_Skills") << where;
        EXPECT_EQ(player().shortageLevel, c.shortageLevel) << where;
        ASSERT_TRUE(click("UI/UI_Skills/Card/backButton"));
    }
}

TEST_F(SkillBookTest, ANewSkillsMarkSquashesAndPressingTheCellOpensItsPageAndClearsTheMark) {
    auto groups = plain();
    groups[1].stars = {0, 1, 0, 0};
    groups[1].selected = 1;
    engine::Json record = engine::Json::object();
    // A mark is stored as the group's letter and the zero-based skill index, so B#1 belongs to the
    // second cell of row B.
    record["newSkillHint"] = std::vector<std::string>{"B#1"};
    start(groups, record);
    ASSERT_NE(openBook(), nullptr);
    UI_OpSkill& fresh = cell(Type::B, 1);
    ASSERT_TRUE(active(fresh.newSkillHint.get()));
    EXPECT_FALSE(active(cell(Type::B, 0).newSkillHint.get()));
    EXPECT_FALSE(active(cell(Type::A, 0).newSkillHint.get()));
    // The squash begins 1 s of real time after the mark shows, the fight being paused.
    game->harness->seconds(0.95);
    // The frames run by the opening click count as well, so 0.95 s stops just short of the start
    // at 1 s. The further 0.12 s brings the total past 1.07 s, well into the squash.
    EXPECT_FLOAT_EQ(fresh.newSkillHint->transform().localScale().x, 1);
    game->harness->seconds(0.12);
    EXPECT_GT(fresh.newSkillHint->transform().localScale().x, 1.05f);

    ASSERT_TRUE(click(cellPath(Type::B, 1)));
    ASSERT_NE(shown<UI_SkillDetail>("UI_SkillDetail"), nullptr);
    EXPECT_EQ(top(), "UI_SkillDetail");
    EXPECT_EQ(page().groupType, Type::B);
    EXPECT_EQ(page().groupIndex, 1);
    EXPECT_EQ(text(page().skillName), row(Type::B, 1, 1).skillData->skillName);
    // The mark has to leave both the live player and the saved record; if it stayed in the record,
    // the next start would bring it back.
    EXPECT_TRUE(player().newSkillHint.empty());
    EXPECT_TRUE(game->savedRecord()["newSkillHint"].empty());

    // Back on the book the mark is gone; the fight stays paused under both.
    ASSERT_TRUE(click(std::string(kPage) + "backButton"));
    EXPECT_EQ(shown<UI_SkillDetail>("UI_SkillDetail"), nullptr);
    EXPECT_EQ(top(), "UI_Skills");
    EXPECT_FALSE(active(cell(Type::B, 1).newSkillHint.get()));
    EXPECT_TRUE(paused());
}

TEST_F(SkillBookTest, AStarUpSpendsTheFragmentsRaisesTheStarSavesAndRestartsTheGroupsEffect) {
    auto groups = plain();
    groups[1].stars = {1, 0, 0, 0};
    start(groups);
    const int need = row(Type::B, 0, 2).needMat;
    // Set on the live group after start(), since the cost can be read only once the configuration
    // is loaded. One fragment more than needed shows that the star-up subtracts the cost rather
    // than emptying the stock.
    group(Type::B).skillStarMats[0] = need + 1;
    ASSERT_NE(openBook(), nullptr);
    ASSERT_TRUE(click(cellPath(Type::B, 0)));
    ASSERT_NE(shown<UI_SkillDetail>("UI_SkillDetail"), nullptr);
    EXPECT_TRUE(page().levelUpButton->interactable());
    EXPECT_EQ(text(page().matText_2), std::to_string(need + 1) + "/" + std::to_string(need));
    // None may be active beforehand, or the check after the press could not tell that the press
    // started one.
    for (const auto& effect : page().LevelUpEffects) EXPECT_FALSE(active(effect.get()));

    ASSERT_TRUE(click(std::string(kPage) + "levelUpButton"));
    EXPECT_EQ(group(Type::B).GetStarLevel(0), 2);
    EXPECT_EQ(group(Type::B).GetCurMat(0), 1);
    EXPECT_EQ(text(page().starText), "2");
    EXPECT_EQ(text(page().attackText),
              TextFormat::Format(ExtensionLan::Lan("攻击：{0}"), row(Type::B, 0, 2).BaseAttack));
    // The one fragment left does not cover star 3, so the count gives way to the shortage text and
    // the button locks in the same press.
    EXPECT_EQ(text(page().matText_2), lan("材料不足"));
    EXPECT_FALSE(page().levelUpButton->interactable());
    // The effects are indexed by group, A, B, C: a star-up in group B starts index 1 and leaves
    // the other two off.
    EXPECT_FALSE(active(page().LevelUpEffects[0].get()));
    EXPECT_TRUE(active(page().LevelUpEffects[1].get()));
    EXPECT_FALSE(active(page().LevelUpEffects[2].get()));
    // start() writes the groups in the order A, B, C, so index 1 of the saved list is group B.
    const auto saved = game->savedRecord()["playerSkillGroups"][1];
    EXPECT_EQ(saved["skillStarLevel"][0], 2);
    EXPECT_EQ(saved["skillStarMats"][0], 1);
    // A press the fragments do not pay for changes nothing.
    page().skillLevelUp();
    // The handler was called directly because the disabled button would have stopped a pointer
    // press. This shows that it checks the fragments itself.
    EXPECT_EQ(group(Type::B).GetStarLevel(0), 2);

    // The book shows the new star when the page goes back to it.
    ASSERT_TRUE(click(std::string(kPage) + "backButton"));
    EXPECT_EQ(text(cell(Type::B, 0).startLvtext), "2");
}

TEST_F(SkillBookTest, TheBuffRowsOfTheStarsReachedShowInFullTheHighestEmphasised) {
    struct Case {
        int star;
        int reached;  // buff rows of stars 1, 3, 6 and 10 reached
    };
    // The count is how many of 1, 3, 6 and 10 are no greater than the star. Star 9 passes 1, 3 and
    // 6, giving 3; star 10 gives 4. Stars on both sides of a threshold catch an off-by-one.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {6, 3}, {9, 3}, {10, 4}};
    auto groups = plain();
    start(groups);
    UIMgr::Instance()->OpenUI<UI_SkillDetail>("UI_SkillDetail");
    for (const Case& c : cases) {
        // The star must change before SetSkillInfo, which fills the page from the group's current
        // data.
        group(Type::A).skillStarLevel[0] = c.star;
        page().SetSkillInfo(Type::A, 0);
        for (int i = 0; i < 4; ++i) {
            const std::string where = "star " + std::to_string(c.star) + ", row " + std::to_string(i);
            engine::SceneObject& buffRow = page().BuffEffectRects[static_cast<size_t>(i)]->gameObject();
            const float alpha = i < c.reached ? 1.0f : 0.5f;
            for (const auto* g : buffRow.getComponentsInChildren<engine::Graphic>(true))
                EXPECT_FLOAT_EQ(g->color().a, alpha) << where << " " << g->gameObject().name();
            const auto* label = buffRow.child(1)->getComponent<engine::Text>();
            // Rows count from zero, so with 2 reached the emphasis falls on row 1 alone; row 0 is
            // at full alpha but in the normal colour.
            const bool emphasised = i == c.reached - 1;
            // Comparing red alone keeps the halved alpha of the unreached rows out of the
            // comparison.
            EXPECT_EQ(label->color().r, (emphasised ? page().ShowAcStarColor : page().NormalStarColor).r)
                << where;
            EXPECT_EQ(label->gameObject().getComponent<engine::Outline>()->enabled(), emphasised) << where;
            // The description is expected in unreached rows too, taken from the star at which that
            // row begins.
            EXPECT_EQ(text(page().BuffEfffectTexts[static_cast<size_t>(i)]),
                      BuffHelper::GetBuffDesString(
                          row(Type::A, 0, page().levelStep[static_cast<size_t>(i)]).buffData))
                << where;
        }
    }
}

TEST_F(SkillBookTest, TheLastStarsPageShowsTheLastLevelAndNoGain) {
    auto groups = plain();
    groups[0].stars = {10, 0, 0, 0};
    groups[0].mats = {500, 0, 0, 0};
    start(groups);
    ASSERT_NE(openBook(), nullptr);
    ASSERT_TRUE(click(cellPath(Type::A, 0)));
    EXPECT_EQ(text(page().matText_1), lan("最高等级"));
    EXPECT_EQ(text(page().matText_2), lan("最高等级"));
    EXPECT_FLOAT_EQ(fill(page().matFill), 1);
    EXPECT_FALSE(page().levelUpButton->interactable());
    // There is no star 11 to compare with, so the gain reads as zero and the value shown stays
    // that of star 10.
    EXPECT_EQ(text(page().nextStarAddAtk), "+0");
    EXPECT_EQ(text(page().nextStarAddHp), "+0");
    EXPECT_EQ(text(page().nextStarAtk), TextFormat::Format("{0}", row(Type::A, 0, 10).BaseAttack));
    // Each bar: the star's sliver on top of the value's share of the last star's.
    const auto* cur = page().curStarAtkFill->gameObject().getComponent<engine::Image>();
    EXPECT_NEAR(cur->fillAmount(), 1, 1e-6);
    ASSERT_TRUE(click(std::string(kPage) + "levelUpButton"));
    // With 500 fragments the stock cannot be what stops the press; the star and the stock must
    // both stay put because 10 is the last star.
    EXPECT_EQ(group(Type::A).GetStarLevel(0), 10);
    EXPECT_EQ(group(Type::A).GetCurMat(0), 500);
}

TEST_F(SkillBookTest, ALockedSkillsPageShowsItsFirstStarAndActivatingItChangesNothing) {
    auto groups = plain();
    groups[0].mats = {0, 0, 3, 0};
    start(groups);
    ASSERT_NE(openBook(), nullptr);
    // The tutorial's way in: the page opened and filled for a skill the cell does not open.
    UIMgr::Instance()->OpenUI<UI_SkillDetail>("UI_SkillDetail")->SetSkillInfo(Type::A, 2);
    const auto& first = row(Type::A, 2, 1);
    EXPECT_EQ(text(page().skillName), first.skillData->skillName);
    EXPECT_EQ(text(page().healthText), TextFormat::Format(lan("血量：{0}"), first.BaseHealth));
    EXPECT_EQ(text(page().attackText), TextFormat::Format(lan("攻击：{0}"), first.BaseAttack));
    EXPECT_EQ(text(page().starText), "0");
    EXPECT_FALSE(page().activeSkillButton->interactable());
    EXPECT_EQ(text(page().matText_1), "3/" + std::to_string(first.needMat));
    EXPECT_EQ(text(page().matText_2), lan("材料不足"));
    ASSERT_TRUE(click(std::string(kPage) + "activeSkillButton"));
    EXPECT_EQ(top(), "UI_SkillDetail");
    // Called past the disabled button. The handler still closes the page and returns to the book,
    // but leaves the group's selection at 0.
    page().ActiveSkill();
    EXPECT_EQ(group(Type::A).groupIndex, 0);
    EXPECT_EQ(shown<UI_SkillDetail>("UI_SkillDetail"), nullptr);
    EXPECT_EQ(top(), "UI_Skills");
    EXPECT_TRUE(active(cell(Type::A, 0).selectImage.get()));
}

TEST_F(SkillBookTest, ActivatingAnUnlockedSkillShowsItOnTheGroupsTilesAndInTheHerosNextTurn) {
    auto groups = plain();
    groups[1].stars = {1, 3, 0, 0};
    engine::Json record = engine::Json::object();
    std::vector<std::string> storage(10, "Null"), equipped(5, "Null");
    // A tile is written as group letter and level, with Null for an empty slot. The A tile beside
    // it serves as a control that must keep its name.
    storage[0] = "B,2";
    storage[1] = "A,2";
    // The row's single tile, so the hero's first turn that is not an empty slot has to come from
    // group B.
    equipped[0] = "B,3";
    record["playerSkills"] = storage;
    record["equipSkills"] = equipped;
    start(groups, record);
    const auto chosen = group(Type::B).GetSkillData(1);
    ASSERT_NE(chosen, nullptr);
    // If both skills shared a state name, the trace below could not tell the chosen one from the
    // old one.
    ASSERT_NE(chosen->stateName, group(Type::B).GetSkillData(0)->stateName);

    ASSERT_NE(openBook(), nullptr);
    ASSERT_TRUE(click(cellPath(Type::B, 1)));
    EXPECT_TRUE(page().activeSkillButton->interactable());
    ASSERT_TRUE(click(std::string(kPage) + "activeSkillButton"));
    EXPECT_EQ(group(Type::B).groupIndex, 1);
    EXPECT_EQ(shown<UI_SkillDetail>("UI_SkillDetail"), nullptr);
    EXPECT_EQ(top(), "UI_Skills");
    EXPECT_TRUE(active(cell(Type::B, 1).selectImage.get()));
    EXPECT_FALSE(active(cell(Type::B, 0).selectImage.get()));
    // The group's tiles in the grid and the row show the chosen skill; the other group's do not.
    EXPECT_EQ(text(game->storage().SkillAt(0)->NameText), chosen->skillName);
    EXPECT_EQ(text(game->row().SkillAt(0)->NameText), chosen->skillName);
    EXPECT_EQ(text(game->storage().SkillAt(1)->NameText), group(Type::A).GetSkillData(0)->skillName);

    // The hero's next turn with the row's B tile plays the chosen skill.
    CombatTrace::Get().clear();
    ASSERT_TRUE(click("UI/UI_Skills/Card/backButton"));
    const CombatTrace::Entry* turn = nullptr;
    // Gives up after 1800 frames. The pointer aims into the trace's own list, so it is read before
    // further frames can add entries; the loop ends with the frame that finds a turn.
    for (int frames = 0; frames < 60 * 30 && !turn; ++frames) {
        game->harness->frames(1);
        for (const auto& e : CombatTrace::Get().entries())
            if (e.kind == Kind::Turn && e.subject == "Hero" && e.text != "empty_slot") turn = &e;
    }
    ASSERT_NE(turn, nullptr) << "the hero never attacked";
    EXPECT_EQ(turn->text, chosen->stateName);

    // A restart shows the same stars and selections.
    ASSERT_TRUE(game->start());
    // The new start may open panels over the main screen again, and they must be closed before the
    // skill button is pressed.
    settleOnMain();
    EXPECT_EQ(group(Type::B).groupIndex, 1);
    EXPECT_EQ(group(Type::B).GetStarLevel(1), 3);
    ASSERT_NE(openBook(), nullptr);
    EXPECT_TRUE(active(cell(Type::B, 1).selectImage.get()));
    EXPECT_EQ(text(cell(Type::B, 1).startLvtext), "3");
    EXPECT_EQ(text(game->row().SkillAt(0)->NameText), chosen->skillName);
}

// The tooltip of the challenge screens: the edge form for the first and last slots, mirrored for the
// last; the plain form keeps whatever scale the last edge left.
TEST_F(SkillBookTest, TheTooltipsBackgroundFollowsTheSideItIsShownAt) {
    start(plain());
    engine::SceneObject* made =
        engine::Resources::instantiate("Prefabs/UI/UI_SkillDetailDes", game->harness->world().find("UI"));
    ASSERT_NE(made, nullptr);
    auto* tip = made->getComponent<UI_SkillDetailDes>();
    ASSERT_NE(tip, nullptr);
    // Were the two sprites the same, the sprite checks below would pass for either form.
    ASSERT_NE(tip->normalSprite, tip->edgeSprite);
    struct Step {
        int side;
        bool edge;
        float scaleX;
    };
    // The order matters, since side 0 keeps the scale it finds: it expects 1 at first but -1 after
    // side 2. Sides 2 and 3 mirror the edge form, while 1, 5 and -1 set it back to 1.
    const Step steps[] = {{0, false, 1}, {2, true, -1}, {0, false, -1}, {1, true, 1},  {5, true, 1},
                          {-1, true, 1}, {2, true, -1}, {3, true, -1},  {0, false, -1}};
    for (const Step& s : steps) {
        tip->SetBg(s.side);
        EXPECT_EQ(tip->Desbg->sprite(), s.edge ? tip->edgeSprite : tip->normalSprite) << "side " << s.side;
        EXPECT_FLOAT_EQ(tip->Desbg->transform().localScale().x, s.scaleX) << "side " << s.side;
    }
    // The attack through the game's number formatter: whole below ten thousand, two decimals above.
    tip->SetInfo("罗汉拳", 3, 12.375, "effect");
    EXPECT_EQ(text(tip->skillName), "罗汉拳");
    EXPECT_EQ(text(tip->starLevelText), "3");
    // Below ten thousand the fraction is dropped: 12.375 shows as 12.
    EXPECT_EQ(text(tip->atkText), "12");
    EXPECT_EQ(text(tip->effectText), "effect");
    tip->SetInfo("罗汉拳", 3, 123456, "effect");
    // 123456 / 10000 is 12.3456, which rounds up to 12.35; cutting it off would give 12.34.
    EXPECT_EQ(text(tip->atkText), "12.35e4");  // the English name of the unit of ten thousand
    EXPECT_EQ(tip->rect(), engine::rectTransformOf(*made));
    // Hiding only deactivates the object, so it can still be read here and shown again.
    tip->Hide();
    EXPECT_FALSE(made->activeSelf());
    tip->Show();
    EXPECT_TRUE(made->activeSelf());
}

}  // namespace
