// Plays a model's animation controller: one current state at a time, moved on by triggers,
// cross-fades and direct plays, advanced once per frame in game time times `speed` (0 holds the pose).
// Changes made by game code take effect at once; triggers wait for the next animation step, where the
// first matching transition (any-state ones first) uses the trigger up. A trigger no transition of the
// current state uses stays set until it is used or reset. Turning the object off and on again starts
// the entry state afresh, as a model does when it is shown again.
//
// Bones are the model's child objects, found by name; the first child is the root bone, which states
// with root motion carry along.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    float speed = 1;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller; }
    // Swapping the controller starts its entry state afresh and clears the triggers.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // Jumps to a state at a point of its clip (0 = the start), without a fade.
    void play(std::string_view stateName, float normalizedTime = 0);
    // Fades into a state over a part of the current state's length (crossFade) or over seconds
    // (crossFadeInFixedTime). With restart off, a state that already plays goes on undisturbed.
    // An empty name is ignored; an unknown one is logged and ignored.
    void crossFade(std::string_view stateName, float normalizedTransitionDuration, bool restart = true);
    void crossFadeInFixedTime(std::string_view stateName, float seconds, bool restart = true);
    bool hasState(std::string_view stateName) const;

    // "" without a controller or states.
    const std::string& currentStateName() const;
    // Progress through the current clip: 0 at its start, 1 at its end; a looping clip counts on past 1
    // (the whole part is the number of loops played).
    float normalizedTime() const;
    // While fading, the state being left and how far the fade has got (0 to 1).
    bool isInTransition() const { return previous_ >= 0; }
    const std::string& previousStateName() const;
    float transitionProgress() const;

    // Called with the state's name when a non-looping clip reaches its end (once per entry).
    using ClipEndListener = std::function<void(const std::string& stateName)>;
    int addClipEndListener(ClipEndListener listener);
    void removeClipEndListener(int id);

    // A bone of the model by name (any depth), or null.
    SceneObject* getBone(std::string_view name) const;
    SceneObject* rootBone() const;

    // One animation step of `gameSeconds` (before `speed`); the animation step of the world calls it.
    void advance(float gameSeconds);

    FIELDS(Component, controller, speed)

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const AnimatorController> controller;

    const AnimatorController::State* state(int index) const;
    int lookUp(std::string_view stateName) const;
    void restart();
    void enter(int index, double startSeconds, double fadeSeconds);
    void fireTransitions();
    void applyRootMotion();
    Vec3 rootOffset(int index, double elapsed) const;
    void fireClipEnd(const std::string& stateName);

    int current_ = -1;
    double elapsed_ = 0;
    bool ended_ = false;
    int previous_ = -1;
    double previousElapsed_ = 0;
    double fadeSeconds_ = 0;
    double fadeElapsed_ = 0;
    std::set<std::string, std::less<>> triggers_;
    std::vector<std::pair<int, ClipEndListener>> listeners_;
    int nextListenerId_ = 1;
    bool usesRootMotion_ = false;
    bool rootRestKnown_ = false;
    Vec3 rootRest_{};
};

}  // namespace engine
