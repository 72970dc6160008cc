// A fighter's status: base values, current and total health, the attack of the current turn, the hero's
// fighting power and the death hand-off. For the hero it combines the attack and health multipliers of
// worn equipment, meridians and school, the per-skill enhancements and the timed double-attack boost.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "skills/SkillGroupData.h"

class CAcupoint;
class CControler;
class CEquipment;

class CStatus : public engine::Component {
public:
    double BaseHealth = 100;
    double BaseAttack = 10;
    float MoveSpeed = 1;
    // Only the hero's are ever changed by code; templates leave them at 1.
    float equip_atk_addtion = 1;
    float equip_hp_addtion = 1;
    float acupoint_atk_addtion = 1;
    float acupoint_hp_addtion = 1;
    float school_atk_addtion = 1;
    float school_hp_addtion = 1;
    FIELDS(engine::Component, BaseHealth, BaseAttack, MoveSpeed, equip_atk_addtion, equip_hp_addtion,
           acupoint_atk_addtion, acupoint_hp_addtion, school_atk_addtion, school_hp_addtion)

    double battlePower = 0;
    double totalAttack = 0;
    bool hasDead = false;
    // Run once per life, when a death check finds the health gone.
    std::vector<std::function<void()>> onDead;
    // Told after every damage.
    std::vector<std::function<void()>> onStatusChanged;

    // The fighter of the same object, found at start (none before).
    CControler* controler() const { return controler_.get(); }

    // Worked out at every read from the base, the skills, the multipliers and the boost as they are now.
    double totalHealth() const;
    // Lasts only until the next read, which works the total out again.
    void setTotalHealth(double health) { _totalHealth = health; }
    double curHealth() const { return _curHealth; }
    void setCurHealth(double health);
    bool isDead() const { return _curHealth <= 0; }
    // The double-attack boost's multiplier: 1 unless the hero's boost runs outside the challenge mode.
    float doubleMultiRate() const;

    void CalculatePlayerAtk(double groupAtk, SkillGroupData::GroupType groupType, int groupIndex);
    double GetAttack() const;
    void SetTotalAttack(double attack) { totalAttack = attack; }
    void InitEnemyStatus();
    void SetBaseHealth(int health) { BaseHealth = health; }
    double GetHealth() const { return totalHealth(); }
    double GetCurrentHealth() const { return _curHealth; }
    // Lowers the health, kept between 0 and the total, then tells the listeners.
    void GetDamage(double damage);
    // Raises the health, kept between 0 and the total; nobody is told.
    void Revover(double heal);
    // Full health and alive again; the body blocks others again.
    void Reborn();
    void InvokeOnDead();

    void CalculateSkillHealth();
    void RefreshPower();
    void OnChangeSkill();
    void onChangeEquipment(const CEquipment& equipment);
    void onGainAcupoint(const CAcupoint& acupoint);
    void onSchoolChange();
    // The boost has just started: the current health rises by as much as the total did.
    void SyncDoubleTotalHealth();
    void SetStatusChanged(std::function<void()> listener) { onStatusChanged.push_back(std::move(listener)); }
    void InvokeStatusChanged();

    double skillTotalHealth() const { return _skillTotalHealth; }

protected:
    void onStart() override;

private:
    // The capsule of the body is a trigger while dead, so a dead body blocks nobody.
    void SetBodySolid(bool solid);
    CControler* fighter() const;
    CEquipment* equipment() const;
    // The total health without the boost: what it was before the boost started.
    double unboostedTotalHealth() const;

    engine::Ref<CControler> controler_;
    double _skillTotalHealth = 0;
    mutable double _totalHealth = 0;
    double _curHealth = 0;
};
