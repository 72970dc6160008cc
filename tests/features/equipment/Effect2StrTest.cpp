// The display text of every effect type and buff kind, and the detail's rows built from it.
#include "features/equipment/PackGame.h"
#include "skills/SkillGroup.h"

namespace {

using Type = EquipmentData::EffectType;

// Runs inside a started game because some texts contain skill names, which come from the loaded
// skill groups.
class Effect2StrTest : public PackGame {
protected:
    void SetUp() override { start(Texts(4, "Null"), {}); }
    // Builds an effect by hand, so types and parameters can be tried that no configured piece
    // needs to have.
    static EquipmentData::EquipmentEffect effect(Type type, Texts params) {
        EquipmentData::EquipmentEffect e;
        e.effectType = type;
        e.effectParams = std::move(params);
        return e;
    }
    // The index counts from 0, whereas the effect parameter counts from 1: "A,1" is index 0 of
    // group A and "B,2" is index 1 of group B.
    static std::string skillName(SkillGroupData::GroupType group, int index) {
        return GameManager::Instance()->GetSkillGroup(group)->GetSingleSkillData(index)->skillData->skillName;
    }
};

TEST_F(Effect2StrTest, EveryTypeAndBuffKindHasItsTextAndValue) {
    const std::string a1 = skillName(SkillGroupData::GroupType::A, 0);
    const std::string b2 = skillName(SkillGroupData::GroupType::B, 1);
    // With an empty name the expected texts below would be only the common ending, and a missing
    // name would go unnoticed.
    ASSERT_FALSE(a1.empty());
    struct Case {
        Type type;
        Texts params;
        std::string text;
    };
    // Each result is label, comma, value. Fractions are shown as percentages without needless
    // decimals: 0.15 gives 15% and 0.333 gives 33.3%. The paidu text has no value to show, so it
    // ends in its comma whatever the parameter and for both buff types.
    const Case cases[] = {
        {Type::AtkAddition, {"0.15"}, "攻击力增加,15%"},
        {Type::HpAddition, {"0.12"}, "生命值增加,12%"},
        {Type::HpAddition, {"0.333"}, "生命值增加,33.3%"},
        {Type::EnhanceSkillAtk, {"A,1", "0.2"}, a1 + "攻击力增加,20%"},
        {Type::EnhanceSkillHp, {"B,2", "0.15"}, b2 + "生命值增加,15%"},
        {Type::EnhanceCriticalDmg, {"0.3"}, "暴击伤害增加,30%"},
        {Type::HealAddtion, {"0.1"}, "回复增加,10%"},
        {Type::MoneyAddtion, {"0.05"}, "内力获取增加,5%"},  // money shows as inner power
        {Type::DoubleAddtion, {"0.07"}, "双倍攻击增加,7%"},
        {Type::EnhanceBuffValue, {"qianghua", "0.1"}, "少林拳的强化效果增加,10%"},
        {Type::EnhanceBuffValue, {"baoji", "5"}, "鸳鸯腿的暴击几率提高,5%"},  // already points
        {Type::EnhanceBuffValue, {"lianji", "3"}, "降龙十八掌的连击几率提高,3%"},
        {Type::EnhanceBuffValue, {"xixue", "0.2"}, "八极拳的吸血效果提高,20%"},
        {Type::EnhanceBuffValue, {"du", "0.25"}, "升龙霸的内伤伤害提高,25%"},
        {Type::EnhanceBuffValue, {"pofang", "0.05"}, "梯云纵的破防效果持续时间增加,5%"},
        {Type::EnhanceBuffValue, {"shixue", "0.1"}, "无影脚的嗜血效果提高,10%"},
        {Type::EnhanceBuffValue, {"shuairuo", "0.1"}, "凌波微步的衰弱效果提高,10%"},
        {Type::EnhanceBuffValue, {"paidu", "0.5"}, "一阳指可以驱散对方身上的增益效果,"},
        {Type::EnhanceBuffValue, {"tiebi", "0.1"}, "金钟罩的持续时间增加,10%"},
        {Type::EnhanceBuffValue, {"huifu", "0.1"}, "九阳神功的回复效果提高,10%"},
        {Type::EnhanceBuffValue, {"xuli", "0.1"}, "易筋经的蓄力效果延长,10%"},
        {Type::EnhanceBuffRound, {"baoji", "4"}, "鸳鸯腿的暴击伤害提高,2回合"},
        {Type::EnhanceBuffRound, {"du", "7"}, "升龙霸的内伤伤害提高,3回合"},  // halved, the fraction dropped
        {Type::EnhanceBuffRound, {"tiebi", "1"}, "金钟罩的持续时间增加,0回合"},
        {Type::EnhanceBuffRound, {"paidu", "2"}, "一阳指可以驱散对方身上的增益效果,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UI_EquipDetail::Effect2Str(effect(c.type, c.params)), c.text);
    }
}

// Bad input must neither stop the game nor show half a text: the result is empty and exactly one
// log line names the cause.
TEST_F(Effect2StrTest, WhatCannotBeShownIsTheEmptyTextWithOneLine) {
    struct Case {
        Type type;
        Texts params;
        const char* line;
    };
    // The cases fail at different points: a type without a text, a skill that is not found, a buff
    // kind that is unknown or has no text, and a number that does not read. "A,9" fails on its
    // index alone, as group A exists.
    const Case cases[] = {
        {Type::Invalid, {}, "没有显示的属性: Invalid"},
        {Type::EnhanceSkillAtk, {"D,1", "0.1"}, "no skill \"D,1\""},
        {Type::EnhanceSkillHp, {"A,9", "0.1"}, "no skill \"A,9\""},
        {Type::EnhanceBuffValue, {"Invaild", "0.1"}, "no buff kind to show \"Invaild\""},
        {Type::EnhanceBuffRound, {"qiangqusan", "2"}, "no buff kind to show \"qiangqusan\""},
        {Type::EnhanceBuffValue, {"nope", "0.1"}, "no buff kind to show \"nope\""},
        {Type::AtkAddition, {"lots"}, "parameter 0 is no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The log keeps growing over the cases, so only the difference to this size shows what one
        // call wrote.
        const size_t before = game->harness->log().messages().size();
        EXPECT_EQ(UI_EquipDetail::Effect2Str(effect(c.type, c.params)), "");
        const auto& all = game->harness->log().messages();
        // An assertion that ends the test, because the next line reads the last message and needs
        // the one just written.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_NE(all.back().text.find(c.line), std::string::npos) << all.back().text;
    }
}

TEST_F(Effect2StrTest, RowsShowFiveEffectsAndCentreAFixedText) {
    UI_EquipDetail* panel = UIMgr::Instance()->OpenUI<UI_EquipDetail>("UI_EquipDetail");
    ASSERT_NE(panel, nullptr);
    EquipmentData::QualitySetup setup;
    // Six effects for five rows, with one that cannot be shown in third place, to test both the
    // limit and the gap.
    setup.equipmentEffects = {effect(Type::EnhanceBuffValue, {"paidu", "1"}),
                              effect(Type::AtkAddition, {"0.1"}),
                              effect(Type::Invalid, {}),
                              effect(Type::HpAddition, {"0.2"}),
                              effect(Type::HealAddtion, {"0.3"}),
                              effect(Type::MoneyAddtion, {"0.4"})};
    UI_EquipDetail::SetupEffect(&setup, panel->NowParamTexts);
    const auto labelOf = [&](int i) { return panel->NowParamTexts[static_cast<size_t>(i)].get(); };
    const auto valueOf = [&](int i) {
        return labelOf(i)->gameObject().child(0)->getComponent<engine::Text>();
    };
    // The comma that Effect2Str leaves at the end is only the separator, so it must not appear in
    // the label.
    EXPECT_EQ(labelOf(0)->text(), "一阳指可以驱散对方身上的增益效果");
    EXPECT_EQ(valueOf(0)->text(), "");
    EXPECT_EQ(labelOf(0)->rectTransform().anchoredPosition().x, 0);
    EXPECT_EQ(labelOf(1)->text(), "攻击力增加");
    EXPECT_EQ(valueOf(1)->text(), "10%");
    EXPECT_EQ(labelOf(1)->rectTransform().anchoredPosition().x, -53);
    EXPECT_EQ(labelOf(2)->text(), "");  // the effect it cannot show leaves its row empty
    // Row and effect share their index: the effect without a text keeps row 2, so healing, the
    // fifth effect, is in row 4 and does not move up.
    EXPECT_EQ(labelOf(4)->text(), "回复增加");
    // The money effect is the sixth. Its label would contain this word, so finding it in no row
    // shows that the effect was dropped.
    for (const auto& row : panel->NowParamTexts) EXPECT_EQ(row->text().find("内力"), std::string::npos);

    // Fewer effects empty the rows after them.
    setup.equipmentEffects.resize(1);
    // The same Texts are filled a second time. Rows 1 to 4 still hold the earlier effects and have
    // to be cleared, label and value alike, or the panel would show bonuses of another piece.
    UI_EquipDetail::SetupEffect(&setup, panel->NowParamTexts);
    for (int i = 1; i < UI_EquipDetail::EffectRows; ++i) {
        EXPECT_EQ(labelOf(i)->text(), "");
        EXPECT_EQ(valueOf(i)->text(), "");
    }
}

}  // namespace
