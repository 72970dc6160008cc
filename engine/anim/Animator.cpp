/*
 * Plays the states of a controller over time, moving the root bone along and telling listeners
 * when a clip ends. Every change of state goes through enter, whether it comes from play, a
 * cross-fade, a trigger or a restart. Each advance first fires a transition, then moves the
 * clocks, places the root bone and last reports an ended clip. While a fade runs, the state being
 * left keeps its own clock so that both offsets can be blended.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimatorSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace engine {

REGISTER_COMPONENT(Animator)

namespace {
// The name getters return references, so the empty answer needs an object that outlives the call.
const std::string kNoState;
// Game time arrives in float steps; a clip counts as ended within this much of its length.
constexpr double kEndTolerance = 1e-6;
// Turns negative, infinite and NaN values into 0, so a bad time or duration cannot get into the
// clocks.
double finiteNonNegative(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    restart();
}

void Animator::setTrigger(std::string_view name) {
    // Stays set until a transition uses it, resetTrigger removes it or a restart clears them all.
    triggers_.emplace(name);
}

void Animator::resetTrigger(std::string_view name) {
    if (const auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

const AnimatorController::State* Animator::state(int index) const {
    // An index of -1 means no state and gives null here, so callers can pass current_ or previous_
    // unchecked.
    if (!controller || index < 0 || index >= static_cast<int>(controller->states.size())) return nullptr;
    return &controller->states[static_cast<size_t>(index)];
}

int Animator::lookUp(std::string_view stateName) const {
    const int index = controller ? controller->findState(stateName) : -1;
    if (index < 0)
        Log::warning("Animator on " + gameObject().path() + " has no state \"" + std::string(stateName) +
                     "\"");
    return index;
}

bool Animator::hasState(std::string_view stateName) const {
    return controller && controller->findState(stateName) >= 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    const int index = lookUp(stateName);
    if (index < 0) return;
    // Starting a 2 s state at 0.5 sets its clock to 1 s. The zero fade makes this a hard cut.
    enter(index, finiteNonNegative(normalizedTime) * state(index)->playLength(), 0);
}

void Animator::crossFade(std::string_view stateName, float normalizedTransitionDuration, bool restartState) {
    if (stateName.empty()) return;
    const int index = lookUp(stateName);
    // Without restartState, asking for the state already current leaves its clock running.
    if (index < 0 || (!restartState && index == current_)) return;
    // The fade is measured against the state being left.
    const auto* from = state(current_) ? state(current_) : state(index);
    // A duration of 0.25 when leaving a 2 s state fades for 0.5 s, however long the new state is.
    // With no state to leave, enter drops the fade.
    enter(index, 0, finiteNonNegative(normalizedTransitionDuration) * from->playLength());
}

void Animator::crossFadeInFixedTime(std::string_view stateName, float seconds, bool restartState) {
    if (stateName.empty()) return;
    const int index = lookUp(stateName);
    if (index < 0 || (!restartState && index == current_)) return;
    enter(index, 0, finiteNonNegative(seconds));
}

const std::string& Animator::currentStateName() const {
    const auto* s = state(current_);
    return s ? s->name : kNoState;
}

const std::string& Animator::previousStateName() const {
    const auto* s = state(previous_);
    return s ? s->name : kNoState;
}

float Animator::normalizedTime() const {
    const auto* s = state(current_);
    if (!s) return 0;
    // At 3 s into a 2 s clip a looping state gives 1.5, its whole part counting the finished
    // rounds; any other state stays at 1.
    const double n = elapsed_ / s->playLength();
    return static_cast<float>(s->loop ? n : std::min(n, 1.0));
}

float Animator::transitionProgress() const {
    // Also guards the division below: previous_ is only set together with a fade longer than zero.
    if (previous_ < 0) return 1;
    return static_cast<float>(std::min(1.0, fadeElapsed_ / fadeSeconds_));
}

int Animator::addClipEndListener(ClipEndListener listener) {
    // Ids count up and are not handed out again, so removing an old one cannot hit a newer
    // listener.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Animator::removeClipEndListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

SceneObject* Animator::getBone(std::string_view name) const {
    return gameObject().findDeep(name);
}

SceneObject* Animator::rootBone() const {
    return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
}

void Animator::restart() {
    triggers_.clear();
    previous_ = -1;
    // Worked out once per restart; without any root motion the root bone is never written to.
    usesRootMotion_ = controller && std::any_of(controller->states.begin(), controller->states.end(),
                                                [](const auto& s) { return s.rootMotion != Vec3{}; });
    // Cleared before entering, so the entry state does not fade from a state of the former run. It
    // stays -1 when there is no entry state.
    current_ = -1;
    if (controller) {
        if (const int entry = controller->entryState(); entry >= 0) enter(entry, 0, 0);
    }
    applyRootMotion();
}

void Animator::enter(int index, double startSeconds, double fadeSeconds) {
    // A new fade starts from the current state only; a state still fading out from an earlier
    // change is dropped.
    if (fadeSeconds > 0 && current_ >= 0) {
        previous_ = current_;
        previousElapsed_ = elapsed_;
        fadeSeconds_ = fadeSeconds;
        fadeElapsed_ = 0;
    } else {
        // A hard cut also ends a fade in progress.
        previous_ = -1;
    }
    current_ = index;
    elapsed_ = startSeconds;
    ended_ = false;
}

void Animator::fireTransitions() {
    // The controller is used unchecked below; advance calls this only with a valid current state,
    // which implies a controller.
    if (triggers_.empty() || current_ < 0) return;
    const std::string& currentName = currentStateName();
    // Transitions from any state go first, then those from the current state, each in the
    // controller's order.
    for (const bool anyState : {true, false}) {
        for (const auto& t : controller->transitions) {
            if (t.fromAnyState() != anyState || (!anyState && t.from != currentName)) continue;
            const auto trigger = triggers_.find(t.trigger);
            if (trigger == triggers_.end()) continue;
            // Used up before the target is looked up, so a transition to an unknown state still
            // spends its trigger and the search goes on.
            triggers_.erase(trigger);
            const int target = lookUp(t.to);
            if (target < 0) continue;
            enter(target, 0, finiteNonNegative(t.duration));
            // At most one transition fires per advance; the remaining triggers wait for a later
            // one.
            return;
        }
    }
}

void Animator::advance(float gameSeconds) {
    if (!state(current_)) return;
    // Done before the clocks move, so a newly entered state already receives this step.
    fireTransitions();
    // A negative speed gives a step of 0: the animation stands still and does not run backwards.
    const double step = finiteNonNegative(static_cast<double>(gameSeconds) * speed);
    elapsed_ += step;
    if (previous_ >= 0) {
        previousElapsed_ += step;
        fadeElapsed_ += step;
        // Cleared before the root is placed, so the last frame of a fade shows the new state's
        // offset alone.
        if (fadeElapsed_ >= fadeSeconds_) previous_ = -1;
    }
    applyRootMotion();
    const auto* s = state(current_);
    if (!s->loop && !ended_ && elapsed_ + kEndTolerance >= s->playLength()) {
        // Set before the listeners run: one that plays a state resets the flag through enter, and
        // setting it afterwards would suppress that state's end.
        ended_ = true;
        fireClipEnd(s->name);
    }
}

Vec3 Animator::rootOffset(int index, double elapsed) const {
    const auto* s = state(index);
    if (!s) return {};
    const double n = elapsed / s->playLength();
    // At 5 s into a 2 s looping clip n is 2.5 and the part 0.5, so the offset starts over each
    // round. A clip that does not loop holds its full offset at the end.
    const double part = s->loop ? n - std::floor(n) : std::min(n, 1.0);
    return s->rootMotion * static_cast<float>(part);
}

void Animator::applyRootMotion() {
    SceneObject* root = rootBone();
    if (!usesRootMotion_ || !root || !rootRestKnown_) return;
    Vec3 offset = rootOffset(current_, elapsed_);
    // At a quarter of the fade the offset is three quarters the old state's and one quarter the
    // new one's.
    if (previous_ >= 0)
        offset = Vec3::lerp(rootOffset(previous_, previousElapsed_), offset, transitionProgress());
    root->transform().setLocalPosition(rootRest_ + offset);
}

void Animator::fireClipEnd(const std::string& stateName) {
    const Ref<Animator> self(this);
    // Works on a copy, so listeners may add or remove entries while it runs; one removed during
    // this round can still be called in it.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // Stops calling listeners once one of them has destroyed the animator.
        if (!self || !listener) continue;
        try {
            listener(stateName);
        } catch (const std::exception& e) {
            Log::error(e.what(), "Animator clip end on " + gameObject().path());
        }
    }
}

void Animator::onEnable() {
    // The rest position is taken only once, before any motion is applied. Reading it again on a
    // later enable could take a moved bone for the rest, and the offsets would add up.
    if (!rootRestKnown_) {
        if (SceneObject* root = rootBone()) {
            rootRest_ = root->transform().localPosition();
            rootRestKnown_ = true;
        }
    }
    // Enabling always begins at the entry state with no triggers set, whatever was playing before.
    restart();
    world().system<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    // Looks the system up without requiring it, as there may be none to remove this animator from.
    if (auto* system = world().findSystem<AnimatorSystem>()) system->remove(*this);
}

}  // namespace engine
