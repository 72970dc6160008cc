// What every tutorial panel shares: it counts itself as an open tutorial while shown (saving frozen),
// points a finger at real controls, shows a hint bubble, lays copies over real controls so that a tap
// runs only its own step, keeps itself above the feature panels it opens, narrows the merge board to the
// one drag it shows and restores the board when it closes, waits on real-time timers that end with the
// panel, and finishes in one order: its own panel closed, the feature panels closed, the progress
// recorded, the stage battle begun.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/BoardGuideHook.h"
#include "tutorials/GuideManager.h"

class UI_Main;
class UI_Skill;

class GuidePanel;

// The object of a control, none without one.
template <class T>
engine::SceneObject* objectOf(const engine::Ref<T>& control) {
    return control ? &control->gameObject() : nullptr;
}
template <class T>
engine::SceneObject* objectOf(const T* control) {
    return control ? &control->gameObject() : nullptr;
}

// One step of a tutorial that leads through panels: what the finger points at, what the player taps
// (a copy of the control, the tutorial's own control, or nothing for a look at a result), what the tap
// does, and how long the tutorial waits before the next step.
struct GuideStep {
    enum class Tap { Look, Copy, Own };
    // The control, looked up when the step shows; none or hidden passes the step over.
    std::function<engine::SceneObject*(GuidePanel&)> target = nullptr;
    Tap tap = Tap::Copy;
    // Finger and bubble.
    struct Finger {
        engine::Vec2 shift;
        float bob = 10;
        int flip = 0;  // 0 as it is, 1 up, -1 down
    } finger = {};
    std::optional<engine::Vec2> bubble = std::nullopt;  // none: the bubble stays where it is
    const char* hint = nullptr;                         // none: the bubble is hidden
    // Before the finger moves (a panel laid over, a colour), and at the tap (the system's operation).
    std::function<void(GuidePanel&)> show = nullptr;
    std::function<void(GuidePanel&)> tapped = nullptr;
    float then =
        0;  // seconds from the tap (or from the showing of a look) to the next step; below 0 none follows
    bool keepOwnHandler = false;  // the tutorial's own control keeps its own handler beside the step's
    std::function<void(GuidePanel&)> pointed = nullptr;  // once the finger is on the control
    // The tutorial's own control that is no button: the step hands it the tap to call.
    std::function<void(GuidePanel&, std::function<void()>)> bind = nullptr;
    bool hintIsKey = false;  // the hint is a language key
};

class GuidePanel : public UIBase, public BoardGuideHook {
public:
    engine::Ref<engine::RectTransform> Thumb;
    engine::Ref<engine::RectTransform> hintRect;
    engine::Ref<engine::Text> hintText;

    FIELDS(UIBase, Thumb, hintRect, hintText)

    // How the finger stands: as it is, pointing up from below a control, or flipped to point down.
    enum class Flip { Keep, Up, Down };
    struct Point {
        engine::Vec2 shift;
        float bob = 10;
        Flip flip = Flip::Keep;
    };

    void OnView() override;
    void OnDisview() override;

    void ShowHint(const std::string& text);
    void HideHine();
    void HideHint() { HideHine(); }

    // What the finger shows the player now: the control a step waits for a tap on, or the drag it
    // demonstrates (none while the tutorial only points or waits).
    engine::SceneObject* tapTarget() const { return tapTarget_.get(); }
    engine::SceneObject* dragFrom() const { return dragFrom_.get(); }
    engine::SceneObject* dragTo() const { return dragTo_.get(); }

    // The step shown now (steps.size() once done).
    size_t currentStepIndex() const { return stepIndex_; }
    // The copy made for the step shown now, when it made one.
    engine::SceneObject* stepCopy() const { return stepCopy_.get(); }
    // A step whose target is gone or hidden is passed over.
    static bool Usable(const engine::SceneObject* target);
    // The main screen, as the panel found it.
    UI_Main* mainScreen() const { return ui_main_.get(); }
    bool finished() const { return finished_; }

    // A copy of a real control as the panel's last child, over the real one (its world position and
    // local scale; `withSize` also its size), shown as the real one is, its listeners replaced by the
    // handler. None without a control.
    engine::SceneObject* CopyOver(const engine::SceneObject* real, bool withSize = false);
    engine::Button* CopyButton(const engine::SceneObject* real, std::function<void()> handler,
                               bool withSize = false, bool keepHandlers = false);
    // The tutorial's own control laid over a real one (world position and local scale).
    static void LayOver(engine::SceneObject* own, const engine::SceneObject* real, bool withSize = false);
    // This panel drawn above every other panel, and the top panel.
    void ToTop();
    // The bubble placed at the finger plus an offset.
    void PlaceHint(engine::Vec2 offset);

protected:
    // What the opening does besides counting the tutorial and freezing saving.
    struct Opening {
        bool pauseBattle = false;
        bool reopenMain = false;  // shows the main screen again (its unlock refresh runs)
        bool nearer = false;      // 300 units nearer the camera, above a feature panel's figures
    };
    virtual Opening opening() const { return {}; }
    // The tutorial's own first step, after the common opening.
    virtual void Begin() {}
    void onStart() override;

    // The finger on a control: movements stopped, put on the control, shifted, bobbing; shown. False
    // (and the finger hidden) without a shown control.
    bool PointAt(const engine::SceneObject* target, const Point& point);
    // The finger showing a drag from one object to another, over and over.
    bool DemoDrag(const engine::SceneObject* from, const engine::SceneObject* to, float seconds);
    void HideThumb();
    // The control the step waits for a tap on (none: no tap awaited).
    void AwaitTap(engine::SceneObject* control) { tapTarget_ = control; }
    // The language text of a key.
    static std::string Lan(const std::string& key);

    // A button's only listener becomes the handler (while the panel lives); with `keep`, the handler
    // is added to those it has.
    void Rewire(engine::Button* button, std::function<void()> handler, bool keep = false);

    // A real-time wait that ends with this opening of the panel.
    void After(float seconds, std::function<void()> then);

    // Drag limits: a changed tag or drag flag is remembered and put back when the panel closes.
    void SetTag(engine::SceneObject* object, const char* tag);
    void SetCanDrag(UI_Skill* tile, bool canDrag);
    void RestoreBoard();

    void PassOver(const std::string& what) const;

    // Runs the steps from the first; `finish` once none is left.
    void RunSteps(const std::vector<GuideStep>& steps, std::function<void()> finish);
    // Goes on at that step, after a step that waited for something outside (`then` below 0).
    void PresentStep(size_t index);

    // The finish of a story tutorial: own panel closed, the named feature panels closed (kept), what the
    // tutorial grants once saving thaws, the step recorded, the stage battle begun.
    void FinishStory(GuideManager::GuideState step, const std::vector<std::string>& panels = {},
                     const std::function<void()>& afterClose = {});
    // The finish of a condition tutorial: own panel closed, feature panels closed, recorded.
    void FinishCondition(GuideManager::ConditionGuideState condition,
                         const std::vector<std::string>& panels = {});

    engine::Ref<UI_Main> ui_main_;

private:
    void CloseOwn();
    // The handler, run only while this opening of the panel is on and unfinished.
    std::function<void()> Guarded(std::function<void()> handler);

    const std::vector<GuideStep>* steps_ = nullptr;
    std::function<void()> stepsDone_;
    size_t stepIndex_ = 0;
    engine::Ref<engine::SceneObject> stepCopy_;

    struct ChangedTag {
        engine::Ref<engine::SceneObject> object;
        std::string tag;
    };
    struct ChangedDrag {
        engine::Ref<UI_Skill> tile;
        bool canDrag = true;
    };
    engine::Ref<engine::SceneObject> tapTarget_;
    engine::Ref<engine::SceneObject> dragFrom_;
    engine::Ref<engine::SceneObject> dragTo_;
    std::vector<ChangedTag> tags_;
    std::vector<ChangedDrag> drags_;
    bool counted_ = false;
    bool started_ = false;
    bool finished_ = false;
    int opening_ = 0;
};
