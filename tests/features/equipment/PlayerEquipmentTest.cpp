/*
 * Checks how an equipment piece is read from and written to its save text, and how the effects of
 * its quality add up into bonuses. FromSaveString gives an optional: empty for a text that can't
 * be read, and a piece even when its identity or quality has no configuration. The sum methods
 * then work on the effects configured for the piece's current quality and give 0 or false where
 * there are none. The pieces used here, such as Blade and Mail, are expected from the economy
 * fixture.
 */
#include <gtest/gtest.h>

#include "core/economy/EconomyFixture.h"
#include "features/equipment/PlayerEquipment.h"

namespace {

using Group = SkillGroupData::GroupType;

class PlayerEquipmentTest : public EconomyFixture {};

// A text that doesn't read fails the test but still gives a piece with an empty identity, so the
// checks after it run without dereferencing an empty optional.
PlayerEquipment piece(const std::string& text) {
    auto read = PlayerEquipment::FromSaveString(text);
    EXPECT_TRUE(read) << text;
    return read ? *read : PlayerEquipment("", QualityLevel::White);
}

TEST_F(PlayerEquipmentTest, SaveTextsReadInEveryFormAndAreWrittenInThreeFields) {
    struct Case {
        const char* text;
        QualityLevel quality;
        bool locked;
        const char* written;
    };
    // Quality may come as a name or as its number, 3 for Purple and 4 for Gold, and is written
    // back as the name. Only "1" in the third field locks: a missing field and "true" both leave
    // the piece unlocked. A fourth field is dropped on writing.
    const Case cases[] = {
        {"Blade,Purple,0", QualityLevel::Purple, false, "Blade,Purple,0"},
        {"Blade,White,1", QualityLevel::White, true, "Blade,White,1"},
        {"Blade,Gold", QualityLevel::Gold, false, "Blade,Gold,0"},
        {"Blade,4,1", QualityLevel::Gold, true, "Blade,Gold,1"},
        {"Blade,4", QualityLevel::Gold, false, "Blade,Gold,0"},
        {"Blade,3", QualityLevel::Purple, false, "Blade,Purple,0"},
        {"Blade,Gold,true", QualityLevel::Gold, false, "Blade,Gold,0"},
        {"Blade,Gold,0,1", QualityLevel::Gold, false, "Blade,Gold,0"},  // a taken free offer
        {"Blade,Blue,1,1", QualityLevel::Blue, true, "Blade,Blue,1"},
    };
    for (const auto& c : cases) {
        const auto read = PlayerEquipment::FromSaveString(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->identity(), "Blade") << c.text;
        ASSERT_TRUE(read->equipmentData) << c.text;
        EXPECT_EQ(read->qualityLevel, c.quality) << c.text;
        EXPECT_EQ(read->isLock, c.locked) << c.text;
        EXPECT_EQ(read->GetSaveString(), c.written) << c.text;
        EXPECT_EQ(read->ToSaveString(), c.written) << c.text;
    }

    PlayerEquipment made("Mail", QualityLevel::Blue);
    EXPECT_EQ(made.GetSaveString(), "Mail,Blue,0");
    made.setLock(true);
    EXPECT_EQ(made.GetSaveString(), "Mail,Blue,1");
    EXPECT_EQ(PlayerEquipment::FromSaveString(made.GetSaveString())->GetSaveString(), "Mail,Blue,1");
}

TEST_F(PlayerEquipmentTest, TextsThatDoNotReadAreRefused) {
    // Names must match exactly, case and trailing space included. A number must be a bare digit of
    // a known quality, so 5, a sign, a leading space and a decimal point are refused. An identity
    // without a quality is refused too.
    for (const char* text : {"", "Blade", "Blade,", "Blade,gold", "Blade,GOLD,1", "Blade,5", "Blade,-1",
                             "Blade,+3", "Blade, 3", "Blade,Gold ", "Blade,3.0"})
        EXPECT_FALSE(PlayerEquipment::FromSaveString(text)) << '"' << text << '"';
}

TEST_F(PlayerEquipmentTest, PiecesWithoutConfigurationReadButCountForNothing) {
    const auto unknown = piece("Nowhere,Blue,1");
    EXPECT_FALSE(unknown.equipmentData);
    EXPECT_FALSE(unknown.isConfigured());
    EXPECT_EQ(unknown.GetSaveString(), "Nowhere,Blue,1");  // kept as it came
    EXPECT_EQ(unknown.GetAtkAddtion(), 0);

    // The other way to be unconfigured: the identity is known, so equipmentData is set, but its
    // quality has no setup.
    const auto noSetup = piece("Blade,Green,0");  // Blade has no green quality
    EXPECT_TRUE(noSetup.equipmentData);
    EXPECT_FALSE(noSetup.isConfigured());
    EXPECT_EQ(noSetup.GetAtkAddtion(), 0);
    EXPECT_FALSE(noSetup.GetQaingQuSan());
}

TEST_F(PlayerEquipmentTest, EveryEffectTypeSumsOverTheCurrentQuality) {
    const auto gold = piece("Blade,Gold,0");
    EXPECT_EQ(gold.GetAtkAddtion(), 0.5f);
    EXPECT_EQ(gold.GetHpAddtion(), 0);
    // Keys are the group letter and the 1-based place: B with index 2 is "B,3", and two such effects add.
    EXPECT_EQ(gold.GetGroupSkillAtkEnhance(Group::B, 2), 0.0f + 0.2f + 0.05f);
    EXPECT_EQ(gold.GetGroupSkillAtkEnhance(Group::B, 1), 0.7f);
    EXPECT_EQ(gold.GetGroupSkillAtkEnhance(Group::A, 2), 0.9f);
    EXPECT_EQ(gold.GetGroupSkillAtkEnhance(Group::C, 2), 0);
    EXPECT_EQ(gold.GetGroupSkillHpEnhance(Group::B, 2), 0);
    EXPECT_EQ(piece("Blade,White,0").GetAtkAddtion(), 0.1f);  // the quality decides

    const auto mail = piece("Mail,White,0");
    EXPECT_EQ(mail.GetHpAddtion(), 0.0f + 0.2f + 0.05f);
    EXPECT_EQ(mail.GetGroupSkillHpEnhance(Group::A, 0), 0.1f);
    EXPECT_EQ(mail.GetGroupSkillAtkEnhance(Group::A, 0), 0);

    const auto boots = piece("Boots,White,0");
    EXPECT_EQ(boots.GetCriticalDmgEnhance(), 0.3f);
    EXPECT_EQ(boots.GetDoubleAddtion(), 0.25f);

    const auto charm = piece("Charm,White,0");
    EXPECT_EQ(charm.GetHealAddtion(), 0.2f);
    EXPECT_EQ(charm.GetMoneyAddtion(), 0.5f);
    EXPECT_EQ(charm.GetBuffValueEnhance(CBuffType::paidu), 0.4f);  // the paidu value still adds
    // Value and round effects are kept apart by buff kind: pofang has a value but no rounds, du
    // has rounds but no value.
    EXPECT_EQ(charm.GetBuffValueEnhance(CBuffType::pofang), 0.1f);
    EXPECT_EQ(charm.GetBuffValueEnhance(CBuffType::du), 0);
    EXPECT_EQ(charm.GetBuffRoundEnhance(CBuffType::du), 2);
    EXPECT_EQ(charm.GetBuffRoundEnhance(CBuffType::pofang), 0);
    EXPECT_TRUE(charm.GetQaingQuSan());

    EXPECT_FALSE(piece("Ring,White,0").GetQaingQuSan());  // a value effect of another buff kind

    const auto bare = piece("Blade,Purple,0");  // a quality without effects
    EXPECT_EQ(bare.GetAtkAddtion(), 0);
    EXPECT_EQ(bare.GetCriticalDmgEnhance(), 0);
    EXPECT_EQ(bare.GetBuffRoundEnhance(CBuffType::du), 0);
    EXPECT_FALSE(bare.GetQaingQuSan());
}

}  // namespace
