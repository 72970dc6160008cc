// What the fight shows: health bars, floating numbers and texts, buff icons, the in-use mark of the
// equip row, the result banner, the level-up box and the revive offer, and what the fight reads back
// from the equip row. The main screen implements it; a test may put a view of its own in its place
// (BattleManager::SetView), so that the fight's rules run without the screen.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "combat/buffs/CBuffType.h"
#include "combat/fighter/EquipGroup.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

class CControler;

class BattleView {
public:
    virtual ~BattleView() = default;

    // Health bars: both full and shown; the enemy's full again.
    virtual void ShowBar() = 0;
    virtual void ResetEnemyHealthBar() = 0;
    // A damage number rising over a fighter.
    virtual void ShowDamage(double damage, CControler* controler, bool isCritical) = 0;
    // A text rising over a fighter (buff names, heals).
    virtual void ShowFloatText(const std::string& text, CControler* controler, engine::Color textColor,
                               engine::Color outLineColor, int fontSize, bool isCritical, float duration) = 0;
    // The buff rows: the hero's (heroSide) or the enemy's.
    virtual void AddBuffIcon(bool heroSide, CBuffType buffType) = 0;
    virtual void RemoveBuffIcon(bool heroSide, CBuffType buffType) = 0;
    virtual void ClearBuffIcons(bool heroSide) = 0;
    virtual void ClearEnemyBuffArea() = 0;
    // The in-use mark on the equip slot whose skill the hero plays.
    virtual void SetCurrentUseEquip(int slotIndex) = 0;
    // The win or defeat banner, then the battle's next step.
    virtual void ShowResult(bool win, bool nextLevel) = 0;
    // The title banner made from `templatePath` over the fight, showing `text` for `showTime` (real
    // time) at `offset` from its place.
    virtual void ShowTitleBanner(const std::string& templatePath, std::string_view text, float showTime,
                                 engine::Vec2 offset) = 0;
    // The random level-up box, when one is pending.
    virtual void ShowLvUpBox() = 0;
    // The revive offer after a lost boss fight: shown when the screen next allows it.
    virtual void OfferReborn() = 0;

    // The equip row: its groups by slot and its open slot count; none while the row is not made.
    virtual std::optional<std::map<int, EquipGroup>> EquipRowGroups() const = 0;
    virtual std::optional<int> EquipRowSlotCount() const = 0;
};

// A checked reference to a view: empty once the object that implements the view is destroyed.
class BattleViewRef {
public:
    BattleViewRef() = default;
    BattleViewRef(std::nullptr_t) {}
    template <class V>
    requires(std::is_base_of_v<engine::Object, V>&& std::is_base_of_v<BattleView, V>) BattleViewRef(V* view)
        : owner_(view), view_(view) {}

    BattleView* get() const { return owner_ ? view_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Object> owner_;
    BattleView* view_ = nullptr;
};
