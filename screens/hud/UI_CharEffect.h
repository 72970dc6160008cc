// The title banner spelled one character at a time ("强敌出现" when a boss enters; a title of the
// player's language written with spaces is spelled a word at a time): each character lands from a large scale
// with a sound and a fading overlay copy; the banner goes after ShowTime seconds of real time, so it runs on
// while the fight is frozen or slowed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class UI_CharEffect : public engine::Component {
public:
    engine::Vec3 ScaleFrom1{3, 3, 3};
    engine::Vec3 ScaleTo1{1, 1, 1};
    float step1Delay = 0.05f;
    float step1Time = 0.06f;
    engine::Vec3 ScaleTo2{1.2f, 1.2f, 1.2f};
    float step2Time = 0.02f;
    engine::Vec3 overlayScaleFrom{1, 1, 1};
    engine::Vec3 overlayScaleTo{1, 1, 1};
    engine::Color overlayColorFrom{1, 1, 1, 1};
    engine::Color overlayColorTo{1, 1, 1, 0};
    float overTime = 0.02f;
    float heap = 0.25f;
    std::string soundName;
    float ShowTime = 0;
    bool TestPlay = false;

    FIELDS(engine::Component, ScaleFrom1, ScaleTo1, step1Delay, step1Time, ScaleTo2, step2Time,
           overlayScaleFrom, overlayScaleTo, overlayColorFrom, overlayColorTo, overTime, heap, soundName,
           ShowTime, TestPlay)

    // Spells `skillName` (an empty name or "TestCharEffect" keeps the current title) for `time` seconds.
    void Play(float time, const std::string& skillName);
    const std::string& title() const { return skillName_; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    // Every child, in child order, is one character slot.
    void CollectChars();
    void ResetChars();
    // The title in the player's language, cut into the pieces the slots spell.
    std::vector<std::string> pieces() const;
    void ShowChar(size_t index);
    void LandChar(engine::SceneObject& slot);
    void Overlay(engine::SceneObject& slot);

    std::vector<engine::Ref<engine::SceneObject>> ui_chars;
    bool collected_ = false;
    engine::Color textFromColor{1, 1, 1, 1}, textToColor{1, 1, 1, 1};
    engine::Color shadowFromColor{1, 1, 1, 1}, shadowToColor{1, 1, 1, 1};
    std::string skillName_ = "强敌出现";
    int charFontSize_ = 0;  // the slots' own size, for a title spelled in single characters
    float showTimer = 0;
    double _lastRealTime = 0;
};
