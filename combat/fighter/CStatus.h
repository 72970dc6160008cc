// A fighter's status: health, attack, walking speed and the death hand-off. What stands here is what
// the fighter, its states and the duel's hits ask of it; bonuses and fighting power come with the
// status rules.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

class CStatus : public engine::Component {
public:
    double BaseHealth = 100;
    double BaseAttack = 10;
    float MoveSpeed = 1;
    FIELDS(engine::Component, BaseHealth, BaseAttack, MoveSpeed)

    double totalAttack = 0;
    bool hasDead = false;
    // Run once per life, when a death check finds the health gone.
    std::vector<std::function<void()>> onDead;

    double curHealth() const { return _curHealth; }
    void setCurHealth(double health);
    double totalHealth() const { return BaseHealth; }
    bool isDead() const { return _curHealth <= 0; }

    double GetAttack() const { return totalAttack; }
    void SetTotalAttack(double attack) { totalAttack = attack; }
    void InitEnemyStatus();
    // Lowers the health, kept between 0 and the total.
    void GetDamage(double damage);
    // Raises the health, kept between 0 and the total.
    void Revover(double heal);
    // Full health and alive again; the body blocks others again.
    void Reborn();
    void InvokeOnDead();
    void CalculateSkillHealth() {}
    void RefreshPower() {}

private:
    // The capsule of the body is a trigger while dead, so a dead body blocks nobody.
    void SetBodySolid(bool solid);
    double _curHealth = 0;
};
