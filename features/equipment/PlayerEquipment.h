// An owned equipment piece: a configured equipment at one quality, maybe locked against dissolving.
// Pieces live in the save records as texts and are rebuilt from them whenever they are needed; two
// pieces with the same text are interchangeable.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "combat/buffs/CBuffType.h"
#include "engine/ui/Sprite.h"
#include "features/equipment/EquipmentData.h"
#include "features/equipment/QualityLevel.h"
#include "skills/SkillGroupData.h"

class PlayerEquipment {
public:
    QualityLevel qualityLevel = QualityLevel::White;
    std::shared_ptr<EquipmentData> equipmentData;  // none when the configuration lacks the identity
    bool isLock = false;

    // A new piece, unlocked.
    PlayerEquipment(std::string_view identity, QualityLevel quality);
    // Reads a save text: identity, quality (member name or its number), and "1" in a third field for a
    // locked piece; further fields are ignored. Nothing when the text has fewer than two fields or its
    // quality is neither.
    static std::optional<PlayerEquipment> FromSaveString(std::string_view text);

    // The identity as read or given, also when the configuration lacks it.
    const std::string& identity() const { return identity_; }
    // The setup of the current quality, or nothing.
    const EquipmentData::QualitySetup* qualitySetup() const;
    // Only a piece the configuration knows at its quality can be worn or counted.
    bool isConfigured() const { return qualitySetup() != nullptr; }

    // Identity, quality name and "1" or "0" for the lock, joined by ','.
    std::string GetSaveString() const;
    std::string ToSaveString() const { return GetSaveString(); }
    void setLock(bool lock) { isLock = lock; }

    // The quality's frame and skill-style background from the shared registry, or nothing.
    std::shared_ptr<const engine::Sprite> getQualitySprite() const;
    std::shared_ptr<const engine::Sprite> getQualityBgSprite() const;

    // This piece's own bonuses at its current quality, each summed from 0.
    float GetAtkAddtion() const;
    float GetHpAddtion() const;
    float GetGroupSkillAtkEnhance(SkillGroupData::GroupType groupType, int groupIndex) const;
    float GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex) const;
    float GetCriticalDmgEnhance() const;
    float GetHealAddtion() const;
    float GetMoneyAddtion() const;
    float GetDoubleAddtion() const;
    float GetBuffValueEnhance(CBuffType buffType) const;
    int GetBuffRoundEnhance(CBuffType buffType) const;
    // Whether the piece strengthens the poison-expelling buff.
    bool GetQaingQuSan() const;

private:
    float sum(EquipmentData::EffectType type, int param,
              std::optional<std::string_view> key = std::nullopt) const;

    std::string identity_;
};
