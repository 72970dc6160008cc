// The new-skill pop-up: skills that fragments unlock during a fight are announced over the main screen,
// the last gained first, one at a time, while the fight waits.
#include "core/text/ExtensionLan.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "screens/popups/UI_NewSkill.h"
#include "screens/popups/UI_Tips.h"
#include "screens/skills/SkillBookGame.h"
#include "skills/SkillPreview.h"

namespace {

class NewSkillPopTest : public SkillBookGame {
protected:
    static UI_NewSkill* pop() { return shown<UI_NewSkill>("UI_NewSkill"); }
    static constexpr const char* kGet = "UI/UI_NewSkill/Card/uiGetButton";

    // The pop-up shows the skill's icon, names and star-1 attack and health.
    void expectAnnounced(Type type, int index, const char* icon, int attack, int health) {
        UI_NewSkill* p = pop();
        ASSERT_NE(p, nullptr);
        const auto& first = row(type, index, 1);
        EXPECT_EQ(p->uiSkillIcon->sprite(), engine::Resources::load<engine::Sprite>(icon));
        EXPECT_EQ(text(p->uiSkillName), first.skillData->skillName);
        EXPECT_EQ(text(p->uiSkillShortName), first.skillData->skillTypeName);
        EXPECT_EQ(text(p->uiAttack), ExtensionLan::Lan("攻击：") + std::to_string(attack));
        EXPECT_EQ(text(p->uiHealth), ExtensionLan::Lan("血量：") + std::to_string(health));
        EXPECT_EQ(top(), "UI_NewSkill");
        EXPECT_TRUE(paused());
    }
};

TEST_F(NewSkillPopTest, TwoSkillsUnlockedInAFightAreAnnouncedLastFirstWhileTheFightWaits) {
    start(plain());
    game->harness->seconds(1);
    // Fragments from a boss box, while the box covers the main screen (the skill book stands in).
    ASSERT_NE(openBook(), nullptr);
    group(Type::B).GainMat(2, 16);
    group(Type::C).GainMat(0, 10);
    EXPECT_EQ(group(Type::B).GetStarLevel(2), 1);
    EXPECT_EQ(group(Type::C).GetStarLevel(0), 1);
    game->harness->frames(5);
    EXPECT_EQ(pop(), nullptr);
    ASSERT_TRUE(click("UI/UI_Skills/Card/backButton"));
    game->harness->frames(2);

    // The last unlocked first: group C's first skill (玄冰指, 15 attack and 50 health at star 1).
    expectAnnounced(Type::C, 0, "Sprites/Skill/C1", 15, 50);
    ASSERT_NE(SkillPreview::Instance()->Shower(), nullptr);
    EXPECT_TRUE(SkillPreview::Instance()->gameObject().activeSelf());
    // A toast over it, and another panel opened and closed over it: the fight still waits.
    UI_Tips::ShowTips("toast", 0, 1.5f, false);
    game->harness->seconds(2);
    EXPECT_TRUE(paused());
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    game->harness->frames(3);
    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    game->harness->seconds(1);
    EXPECT_TRUE(paused());
    EXPECT_EQ(top(), "UI_NewSkill");

    // Its button closes it; the next announcement follows once the main screen is on top again.
    ASSERT_TRUE(click(kGet));
    game->harness->frames(2);
    expectAnnounced(Type::B, 2, "Sprites/Skill/B3", 21, 80);
    ASSERT_TRUE(click(kGet));
    game->harness->frames(2);
    EXPECT_EQ(pop(), nullptr);
    EXPECT_EQ(top(), "UI_Main");
    EXPECT_FALSE(paused());
    EXPECT_FALSE(SkillPreview::Instance()->gameObject().activeSelf());
    EXPECT_TRUE(game->main()->newSkillStack().empty());
    // Both stay marked as new in the skill book until their cells are pressed.
    EXPECT_EQ(player().newSkillHint, (std::vector<std::string>{"B#2", "C#0"}));
}

TEST_F(NewSkillPopTest, AMarkThatNamesNoSkillIsLoggedAndShowsNothingNew) {
    start(plain());
    UI_NewSkill* p = UIMgr::Instance()->OpenUI<UI_NewSkill>("UI_NewSkill");
    ASSERT_NE(p, nullptr);
    p->SetNewSkill("A#1");
    const std::string name = text(p->uiSkillName);
    for (const char* bad : {"D#1", "A#7", "A1", "B#x", ""}) {
        EXPECT_TRUE(p->callMethod("SetNewSkill", bad));
        EXPECT_EQ(text(p->uiSkillName), name) << bad;
        EXPECT_TRUE(game->harness->log().contains(
            engine::LogLevel::Error, "\"" + std::string(bad) + "\" names no skill of the player"))
            << bad;
    }
}

}  // namespace
