// A view of the fight for tests: put in place of the main screen (BattleManager::SetView), it writes
// down what the battle shows, in order, one line a call, and answers for the equip row as told.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/battle/BattleView.h"
#include "combat/fighter/CControler.h"
#include "engine/base/Enum.h"

class RecordingView : public engine::Object, public BattleView {
public:
    std::vector<std::string> calls;
    std::optional<int> slotCount;                     // the equip row's open slots; none: no row
    std::optional<std::map<int, EquipGroup>> groups;  // the equip row's groups; none: no row

    // The calls whose lines begin with one of `names`, in order.
    std::vector<std::string> only(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            for (const std::string& name : names)
                if (call.rfind(name, 0) == 0) {
                    out.push_back(call);
                    break;
                }
        return out;
    }

    void ShowBar() override { calls.push_back("ShowBar"); }
    void ResetEnemyHealthBar() override { calls.push_back("ResetEnemyHealthBar"); }
    void ShowDamage(double, CControler* controler, bool isCritical) override {
        calls.push_back("ShowDamage " + nameOf(controler) + (isCritical ? " critical" : ""));
    }
    void ShowFloatText(const std::string& text, CControler* controler, engine::Color, engine::Color, int,
                       bool, float) override {
        calls.push_back("ShowFloatText " + nameOf(controler) + " " + text);
    }
    void AddBuffIcon(bool heroSide, CBuffType buffType) override {
        calls.push_back(std::string("AddBuffIcon ") + side(heroSide) + " " +
                        std::string(engine::enumName(buffType)));
    }
    void RemoveBuffIcon(bool heroSide, CBuffType buffType) override {
        calls.push_back(std::string("RemoveBuffIcon ") + side(heroSide) + " " +
                        std::string(engine::enumName(buffType)));
    }
    void ClearBuffIcons(bool heroSide) override {
        calls.push_back(std::string("ClearBuffIcons ") + side(heroSide));
    }
    void ClearEnemyBuffArea() override { calls.push_back("ClearEnemyBuffArea"); }
    void SetCurrentUseEquip(int slotIndex) override {
        calls.push_back("SetCurrentUseEquip " + std::to_string(slotIndex));
    }
    void ShowResult(bool win, bool nextLevel) override {
        calls.push_back(std::string("ShowResult ") + (win ? "win" : "lose") + (nextLevel ? " next" : ""));
    }
    void ShowTitleBanner(const std::string&, std::string_view text, float, engine::Vec2) override {
        calls.push_back("ShowTitleBanner " + std::string(text));
    }
    void ShowLvUpBox() override { calls.push_back("ShowLvUpBox"); }
    void OfferReborn() override { calls.push_back("OfferReborn"); }
    std::optional<std::map<int, EquipGroup>> EquipRowGroups() const override { return groups; }
    std::optional<int> EquipRowSlotCount() const override { return slotCount; }

private:
    static std::string nameOf(const CControler* c) { return c ? c->gameObject().name() : "-"; }
    static const char* side(bool heroSide) { return heroSide ? "hero" : "enemy"; }
};
