/*
 * Checks what a hero's worn equipment adds up to and what each change of it leaves in memory and
 * in the save. The hero serves as a CEquipment: pieces written as "name,quality,lock" go on and
 * off, its getters sum the bonuses of the pieces and of their sets, and the worn list is rewritten
 * in the addition data record and its file. Restoring takes the opposite path, from the recorded
 * list back to worn pieces, with the bag receiving what cannot be worn. Bonuses are compared
 * exactly, so the expected sums must be added in the getters' own order.
 */
#include <gtest/gtest.h>

#include "core/economy/EconomyFixture.h"
#include "features/equipment/PlayerEquipment.h"

namespace {

using Group = SkillGroupData::GroupType;
using Type = EquipmentData::EquipmentTpye;

class CEquipmentTest : public EconomyFixture {
protected:
    // The result is dereferenced without a check, so this takes only texts that read as a piece.
    // Unreadable entries such as "Bogus" go in through the record instead.
    static PlayerEquipment piece(const std::string& text) { return *PlayerEquipment::FromSaveString(text); }

    // Number of worn pieces counted for the set "Iron". A set with no entry gives 0, so a missing
    // entry and a count of zero look the same to the tests.
    int ironCount() {
        for (const auto& [identity, count] : hero().unitCount)
            if (identity == "Iron") return count;
        return 0;
    }
    // Reads the saved file and not the record in memory, so a change that was never written out
    // fails here.
    std::vector<std::string> savedWorn() { return saved("additionData.json")["usedEquipments"]; }
};

// Getters used as factors start at 1, the ones used as plain amounts at 0, and the flag at false.
// With nothing worn no calculation may change.
TEST_F(CEquipmentTest, NothingWornGivesTheNeutralBonuses) {
    CEquipment& worn = hero();
    EXPECT_EQ(worn.GetTotalAtkAddtion(), 1);
    EXPECT_EQ(worn.GetTotalHpAddtion(), 1);
    EXPECT_EQ(worn.GetGroupSkillAtkEnhance(Group::A, 0), 1);
    EXPECT_EQ(worn.GetGroupSkillHpEnhance(Group::A, 0), 1);
    EXPECT_EQ(worn.GetHealAddtion(), 1);
    EXPECT_EQ(worn.GetCriticalDmgEnhance(), 0);
    EXPECT_EQ(worn.GetMoneyAddtion(), 0);
    EXPECT_EQ(worn.GetDoubleAddtion(), 0);
    EXPECT_EQ(worn.GetBuffValueEnhance(CBuffType::paidu), 0);
    EXPECT_EQ(worn.GetBuffRoundEnhance(CBuffType::du), 0);
    EXPECT_FALSE(worn.GetQiangQuSan());
}

TEST_F(CEquipmentTest, WearingAndTakingOffRecountsTheSetAndRewritesTheSavedList) {
    int changes = 0;
    // Counts the notifications: one for each change that really happens, none for a call that
    // changes nothing.
    hero().onChangeEquipment = [&](CEquipment&) { ++changes; };
    // A fresh record marks its empty slots with four "Null" entries.
    EXPECT_EQ(addition().usedEquipments, std::vector<std::string>(4, "Null"));

    ASSERT_TRUE(hero().GainEquipment(piece("Blade,White,1")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(hero().GetTotalAtkAddtion(), 1.0f + 0.1f + 0.05f);  // its own bonus and the one-piece set bonus
    EXPECT_EQ(savedWorn(), std::vector<std::string>{"Blade,White,1"});  // no "Null" entries any more
    ASSERT_TRUE(hero().GetPlayerEquipment(Type::Weapon));
    EXPECT_EQ(hero().GetPlayerEquipment(Type::Weapon)->GetSaveString(), "Blade,White,1");

    // Taking off goes by type, whichever piece is worn there.
    hero().LoseEquipment(piece("Blade,Gold,0"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(hero().GetTotalAtkAddtion(), 1);
    // The set bonus has to leave together with the last piece of its set, or the attack above
    // would stay at 1.05.
    EXPECT_TRUE(hero().unitEffects.empty());
    EXPECT_TRUE(savedWorn().empty());
    hero().LoseEquipment(piece("Blade,Gold,0"));  // not worn: nothing happens
    EXPECT_EQ(changes, 2);

    // Any sequence of changes counts exactly the pieces worn.
    for (const char* text : {"Mail,White,0", "Boots,White,0", "Blade,Blue,0"})
        hero().GainEquipment(piece(text));
    EXPECT_EQ(ironCount(), 3);
    hero().LoseEquipment(piece("Mail,White,0"));
    hero().GainEquipment(piece("Mail,White,0"));
    hero().LoseEquipment(piece("Boots,White,0"));
    // Three pieces, one off, the same one on again, another off: 3 - 1 + 1 - 1 = 2. A count that
    // was only ever raised would show 4.
    EXPECT_EQ(ironCount(), 2);
    EXPECT_EQ(hero().CEquipments.size(), 2u);
}

TEST_F(CEquipmentTest, FourPiecesOfOneSetAddEveryActiveBonusToItsGetter) {
    for (const char* text : {"Blade,Gold,0", "Mail,White,0", "Boots,White,0", "Charm,White,0"})
        ASSERT_TRUE(hero().GainEquipment(piece(text))) << text;
    // A reference, not a snapshot: after the Charm comes off below, the same name reads the new
    // state.
    const CEquipment& worn = hero();
    EXPECT_EQ(ironCount(), 4);
    // Pieces in type order, then the active set bonuses in their list order, in single precision.
    EXPECT_EQ(worn.GetTotalAtkAddtion(), 1.0f + 0.5f + 0.05f + 0.15f);
    // The bracketed terms are summed from zero before they are added to 1, then the last bonus
    // follows, about 1.35 in all. Float addition depends on grouping, so dropping the brackets
    // could change the last bit and fail the exact comparison.
    EXPECT_EQ(worn.GetTotalHpAddtion(), 1.0f + (0.0f + 0.2f + 0.05f) + 0.1f);
    EXPECT_EQ(worn.GetGroupSkillAtkEnhance(Group::B, 2), 1.0f + (0.0f + 0.2f + 0.05f) + 0.1f);
    // Skill 1 of group B gets 1.7 while skill 2 above gets about 1.35: the bonus belongs to a
    // single skill, not to its whole group.
    EXPECT_EQ(worn.GetGroupSkillAtkEnhance(Group::B, 1), 1.0f + 0.7f);
    EXPECT_EQ(worn.GetGroupSkillHpEnhance(Group::A, 0), 1.0f + 0.1f + 0.1f);
    EXPECT_EQ(worn.GetCriticalDmgEnhance(), 0.0f + 0.3f + 0.1f);
    EXPECT_EQ(worn.GetHealAddtion(), 1.0f + 0.2f + 0.1f);
    EXPECT_EQ(worn.GetMoneyAddtion(), 0.0f + 0.5f + 0.25f);
    EXPECT_EQ(worn.GetDoubleAddtion(), 0.0f + 0.25f + 0.1f);
    EXPECT_EQ(worn.GetBuffValueEnhance(CBuffType::paidu), 0.0f + 0.4f + 1.0f);
    EXPECT_EQ(worn.GetBuffValueEnhance(CBuffType::pofang), 0.1f);
    EXPECT_EQ(worn.GetBuffRoundEnhance(CBuffType::du), 3);
    EXPECT_TRUE(worn.GetQiangQuSan());

    // With three pieces the four-piece bonuses are gone, the two-piece one stays.
    hero().LoseEquipment(piece("Charm,White,0"));
    EXPECT_EQ(worn.GetTotalHpAddtion(), 1.0f + (0.0f + 0.2f + 0.05f) + 0.1f);
    // The attack falls from about 1.7 to 1.55: the 0.15 has gone, and the 0.05 that one piece of
    // the set already earns remains.
    EXPECT_EQ(worn.GetTotalAtkAddtion(), 1.0f + 0.5f + 0.05f);
    EXPECT_EQ(worn.GetBuffRoundEnhance(CBuffType::du), 0);
    EXPECT_FALSE(worn.GetQiangQuSan());
}

TEST_F(CEquipmentTest, TheStrongDispelComesFromAPieceOrFromASetBonus) {
    for (const char* text : {"Blade,White,0", "Mail,White,0", "Boots,White,0", "Ring,White,0"})
        hero().GainEquipment(piece(text));
    EXPECT_FALSE(hero().GetQiangQuSan());  // Ring's value effect names pofang, and only three set pieces

    hero().LoseEquipment(piece("Ring,White,0"));
    hero().GainEquipment(piece("Amulet,White,0"));  // a fourth set piece without effects of its own
    // The three set pieces plus the Amulet make four, which switches the flag on although no
    // single worn piece carries it.
    EXPECT_TRUE(hero().GetQiangQuSan());
}

TEST_F(CEquipmentTest, ASecondPieceOfAWornTypeIsRefusedWithTheWarning) {
    ASSERT_TRUE(hero().GainEquipment(piece("Charm,White,0")));
    // Taken before the refused attempt, so the last check can show that the file was left as it
    // was.
    const auto before = savedWorn();
    EXPECT_FALSE(hero().GainEquipment(piece("Ring,White,0")));
    // The warning names the piece already worn, Charm_White, and not the Ring that was turned
    // away.
    EXPECT_EQ(warningsWith("CEquipment Warning:\r\nAlreadly Has Same Type Equipment ,type is <Item>,"
                           "equipement name is <Charm_White>"),
              1);
    EXPECT_EQ(hero().GetPlayerEquipment(Type::Item)->identity(), "Charm");
    EXPECT_EQ(savedWorn(), before);
}

// Of the eight recorded entries one is an empty slot, two can be worn and five cannot. The five
// join the one already in the bag, so six entries are expected there and no piece is lost.
TEST_F(CEquipmentTest, RestoringKeepsEveryEntryThatCannotBeWornInTheBag) {
    addition().shortageEquipments = {"Mail,Blue,0"};
    addition().usedEquipments = {"Null",  "Blade,White,0",  "Charm,White,1", "Ring,White,1",
                                 "Bogus", "Nowhere,Blue,0", "Blade,Green,0", "Boots,Gold"};
    int changes = 0;
    hero().onChangeEquipment = [&](CEquipment&) { ++changes; };
    // The list passed in is the record's own, and by the time the call returns that record holds
    // just the two pieces worn.
    hero().InitCEquipment(addition().usedEquipments);

    EXPECT_EQ(changes, 2);
    EXPECT_EQ(hero().CEquipments.size(), 2u);
    EXPECT_EQ(addition().usedEquipments, (std::vector<std::string>{"Blade,White,0", "Charm,White,1"}));
    // Appended unchanged, in the order met, after what the bag held.
    const std::vector<std::string> bag{"Mail,Blue,0",    "Ring,White,1",  "Bogus",
                                       "Nowhere,Blue,0", "Blade,Green,0", "Boots,Gold"};
    EXPECT_EQ(addition().shortageEquipments, bag);
    EXPECT_EQ(saved("additionData.json")["shortageEquipments"], engine::Json(bag));
    EXPECT_EQ(savedWorn(), addition().usedEquipments);
    EXPECT_EQ(warningsWith("Alreadly Has Same Type Equipment ,type is <Item>"), 1);
    EXPECT_EQ(warningsWith("<Bogus> does not read"), 1);
    EXPECT_EQ(warningsWith("<Nowhere,Blue,0> has no configuration"), 1);
    // A Blade is already worn, yet this entry draws the configuration warning: a piece must have a
    // configuration for its quality before its type matters.
    EXPECT_EQ(warningsWith("<Blade,Green,0> has no configuration"), 1);
    EXPECT_EQ(warningsWith("<Boots,Gold> has no configuration"), 1);
}

TEST_F(CEquipmentTest, ANewGameRecordKeepsItsEmptySlotsUntilTheWornSetChanges) {
    // Nothing here can be worn, so the restore changes nothing and the four "Null" entries are not
    // stripped.
    hero().InitCEquipment(addition().usedEquipments);
    EXPECT_EQ(addition().usedEquipments, std::vector<std::string>(4, "Null"));
    EXPECT_TRUE(addition().shortageEquipments.empty());
}

TEST_F(CEquipmentTest, ASetWithoutRecordIsSkippedWithAWarning) {
    ASSERT_TRUE(hero().GainEquipment(piece("Cloak,White,0")));
    // The piece stays worn and its own 0.1 counts. Just the bonuses of the set it names, Ghost,
    // drop out.
    EXPECT_EQ(hero().GetTotalHpAddtion(), 1.0f + 0.1f);
    EXPECT_EQ(warningsWith("No equipment set <Ghost>"), 1);
}

}  // namespace
