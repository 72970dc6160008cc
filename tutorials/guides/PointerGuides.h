// The tutorials that point at one main-screen control for a fixed time and close by themselves: the new
// equip slots (stages 12 and 17), the double attack (stage 22), the trash can and the boss challenge;
// and the auto-merge tutorial of stage 11, which waits for a tap on its own button and switches
// auto-merge on without an advert.
#pragma once

#include <optional>

#include "engine/ui/Button.h"
#include "tutorials/guides/GuidePanel.h"

// One pointing: when it shows, at what, the finger and the bubble, the hint.
struct PointerStep {
    float at = 0;  // seconds after the start
    // What the finger points at; none or hidden passes the step over.
    engine::SceneObject* (*target)(UI_Main& main) = nullptr;
    GuidePanel::Point point;
    std::optional<engine::Vec2> bubble;  // none: where the template puts it
    const char* hint = nullptr;
    bool hintIsKey = false;
    bool copy = false;        // a copy of the target, with its size, is laid over it
    bool reopenMain = false;  // the main screen shown again first
};

struct PointerScript {
    bool pauseBattle = false;
    PointerStep step;
    float finishAt = 3.5f;
    std::optional<GuideManager::GuideState> story;
    std::optional<GuideManager::ConditionGuideState> condition;
};

class PointerGuide : public GuidePanel {
public:
    FIELDS_NONE(GuidePanel)

protected:
    explicit PointerGuide(const PointerScript& script) : script_(script) {}
    Opening opening() const override { return {script_.pauseBattle, false, false}; }
    void Begin() override;
    // The copy laid over the target, for the tutorial that keeps it.
    virtual void KeepCopy(engine::RectTransform* /*copy*/) {}

private:
    void Run();
    void Present();
    void Finish();

    const PointerScript& script_;
};

class UI_Guide7 : public PointerGuide {
public:
    engine::Ref<engine::RectTransform> slot;  // the copy of the new equip slot
    FIELDS(PointerGuide, slot)
    UI_Guide7();

protected:
    void KeepCopy(engine::RectTransform* copy) override { slot = copy; }
};

class UI_Guide10 : public PointerGuide {
public:
    engine::Ref<engine::RectTransform> slot;
    FIELDS(PointerGuide, slot)
    UI_Guide10();

protected:
    void KeepCopy(engine::RectTransform* copy) override { slot = copy; }
};

class UI_Guide12 : public PointerGuide {
public:
    FIELDS_NONE(PointerGuide)
    UI_Guide12();
};

class UI_TrashCanGuide : public PointerGuide {
public:
    FIELDS_NONE(PointerGuide)
    UI_TrashCanGuide();
};

class UI_BossButtonGuide : public PointerGuide {
public:
    FIELDS_NONE(PointerGuide)
    UI_BossButtonGuide();

protected:
    void onStart() override;
};

class UI_Guide6_1 : public GuidePanel {
public:
    engine::Ref<engine::Button> buttonAutoMerge;
    FIELDS(GuidePanel, buttonAutoMerge)

    void onAutoMerge();

protected:
    Opening opening() const override { return {true, false, false}; }
    void Begin() override;
};
