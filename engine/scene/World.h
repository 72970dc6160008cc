// The world: every scene object, the frame loop, scenes by build index and the engine's systems.
//
// Frame order (World::step): clocks advance; systems' input step; fixed steps (systems, then
// components); start steps of components enabled since the last frame, in creation order; per-frame
// steps in creation order; the scheduler's routines, delayed calls and delayed destroys that fell due;
// systems' tween step; late per-frame steps; systems' layout step; deferred destroys and a pending
// scene load.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// An engine module that takes part in the frame (interface events, physics, tweens, layouts).
class System {
public:
    virtual ~System() = default;
    virtual void input(World&) {}
    virtual void fixedStep(World&, float /*dt*/) {}
    // An object was turned on or off, moved in the tree or marked for destruction.
    virtual void hierarchyChanged(World&, SceneObject&) {}
    virtual void afterRoutines(World&) {}
    virtual void layout(World&) {}
    virtual void endOfFrame(World&) {}
};

class Services;

// Which steps a system class has of its own; the frame calls a system only in those (where an override
// cannot be named from here, it is taken to be there).
struct SystemSteps {
    enum Phase : size_t {
        kInput,
        kFixedStep,
        kHierarchyChanged,
        kAfterRoutines,
        kLayout,
        kEndOfFrame,
        kCount
    };
    template <class S>
    static constexpr bool has(Phase phase) {
        switch (phase) {
            case kInput:
                if constexpr (requires { &S::input; })
                    return !std::is_same_v<decltype(&S::input), void (System::*)(World&)>;
                return true;
            case kFixedStep:
                if constexpr (requires { &S::fixedStep; })
                    return !std::is_same_v<decltype(&S::fixedStep), void (System::*)(World&, float)>;
                return true;
            case kHierarchyChanged:
                if constexpr (requires { &S::hierarchyChanged; })
                    return !std::is_same_v<decltype(&S::hierarchyChanged),
                                           void (System::*)(World&, SceneObject&)>;
                return true;
            case kAfterRoutines:
                if constexpr (requires { &S::afterRoutines; })
                    return !std::is_same_v<decltype(&S::afterRoutines), void (System::*)(World&)>;
                return true;
            case kLayout:
                if constexpr (requires { &S::layout; })
                    return !std::is_same_v<decltype(&S::layout), void (System::*)(World&)>;
                return true;
            case kEndOfFrame:
                if constexpr (requires { &S::endOfFrame; })
                    return !std::is_same_v<decltype(&S::endOfFrame), void (System::*)(World&)>;
                return true;
            default:
                return true;
        }
    }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in (the most recently made one that still lives).
    static World& current() {
        if (!current_) [[unlikely]]
            noCurrent();
        return *current_;
    }
    static bool hasCurrent() { return current_ != nullptr; }

    // What the process shares (resources, settings, preferences, random source, ...): one set per world.
    Services& services() { return *services_; }

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    // Routines, delayed calls and delayed destroys.
    Scheduler& scheduler() { return scheduler_; }

    // Objects. A new object is a root unless a parent is given.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Destroys at the end of the frame (after `delay` seconds of game time when given).
    void destroy(SceneObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    // Marks a root object (or the root of the object's tree) to survive scene loads.
    void keepAcrossScenes(SceneObject& object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // An active object by name, or by path from a root when the text holds '/'.
    SceneObject* find(std::string_view nameOrPath) const;
    // Every live component of a class, in creation order. The world keeps its live components by class,
    // so a search costs in proportion to the components of the classes that are a T, not to the world.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    // The first of them that `accept` takes, without gathering the others.
    template <class T, class Accept>
    T* findComponentWhere(Accept&& accept, bool includeInactive = false) const;

    // Deep clone of a live object or a template: references inside the copy point into the copy.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);
    // The hidden, inactive store of templates (never updated, never part of a scene).
    SceneObject& templateStore();

    // Sends a message to the components of the active object of that name; false when nothing took it.
    bool sendMessage(std::string_view objectName, std::string_view method, const std::string& argument = {});

    // Scenes by build index.
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads at the end of the current frame (at once when called outside a frame).
    void loadScene(int buildIndex);
    int activeScene() const { return activeScene_; }
    const std::string& activeSceneName() const;

    // Systems, made on first use.
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // One frame of `realDelta` seconds of real time.
    void step(double realDelta);
    bool inFrame() const { return inFrame_; }

    // Application events, told to every active component.
    void applicationPause(bool paused);
    void applicationQuit();
    // Asked by the game to end the application; the host reads it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The game cannot run (its configuration failed to load): the application ends with the reason,
    // without the quit step that would save. The first reason given is kept.
    void failStart(std::string reason);
    const std::string& startFailure() const { return startFailure_; }

    size_t componentCount() const { return liveComponents_; }

private:
    friend class SceneObject;
    friend class Component;

    // The world game code runs in; read on every singleton's and service's look-up, so kept inline.
    static inline World* current_ = nullptr;
    [[noreturn]] static void noCurrent();

    void hierarchyChanged(SceneObject& object);
    void registerComponent(Component* c);
    void runCreation(Component* c);
    void runEnable(Component* c);
    void runDisable(Component* c);
    void activateSubtree(SceneObject& object);
    void deactivateSubtree(SceneObject& object);
    void queueStart(Component* c);
    void runStarts();
    // The components of the classes that have a step of their own (per-frame, late, fixed), in creation
    // order; destroyed ones become null until compacted. A pass walks only these.
    struct StepList {
        bool ComponentType::*has;
        std::vector<Component*> members;
        size_t holes = 0;
    };
    enum : size_t { kUpdateStep, kLateUpdateStep, kFixedUpdateStep };
    // One per-component pass of the frame: the step of every started, enabled and active component.
    void runPass(StepList& list, void (Component::*step)(), const char* stepName);
    void processDestroys();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& c);
    void finishComponent(Component& c);
    void doLoadScene(int buildIndex);
    std::unique_ptr<SceneObject> detach(SceneObject& object);
    std::vector<std::unique_ptr<SceneObject>>& siblingsOf(SceneObject& object);

    std::unique_ptr<Services> services_;  // first made, last gone
    FrameClock clock_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // creation order; destroyed ones become null until compacted
    size_t liveComponents_ = 0;
    StepList stepLists_[3] = {{&ComponentType::hasUpdate, {}},
                              {&ComponentType::hasLateUpdate, {}},
                              {&ComponentType::hasFixedUpdate, {}}};
    // Live components by class (ComponentType::index), each in creation order.
    std::vector<std::vector<Component*>> byClass_;
    std::vector<size_t> classesSeen_;  // the classes that have had a component here, in first-seen order
    // For each class searched for: the classes seen that are one (a class whose components were all
    // gone when it was first checked waits in `undecided`).
    struct ClassSearch {
        size_t seen = 0;
        std::vector<size_t> matching;
        std::vector<size_t> undecided;
    };
    mutable std::vector<ClassSearch> searches_;
    template <class T>
    const std::vector<size_t>& classesThatAre() const;

    // Enabled components not yet started; one found inactive leaves it and comes back when enabled.
    std::vector<Ref<Component>> pendingStart_;
    struct Starting {
        size_t slot;
        Ref<Component> component;
    };
    std::vector<Starting>* starting_ = nullptr;  // the start step's list, in creation order, while it runs
    size_t startIndex_ = 0;                      // the place in it of the component starting
    size_t startLimit_ = 0;                      // slots from here on were added during the start step
    Scheduler scheduler_{*this};
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::map<int, std::pair<std::string, SceneBuilder>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
    // The systems by their class's number (systemNumber<S>), null where none was made.
    std::vector<System*> systemsByNumber_;
    static size_t nextSystemNumber();
    template <class S>
    static size_t systemNumber() {
        static const size_t number = nextSystemNumber();
        return number;
    }
    // For each step of the systems, those that have it, in the order they were made.
    std::vector<System*> systemsIn_[SystemSteps::kCount];
    SceneObject* templateStore_ = nullptr;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int lifecycleDepth_ = 0;  // creation and enable steps running (destroys asked there are deferred)
    bool quitRequested_ = false;
    std::string startFailure_;
    bool tearingDown_ = false;
    World* previous_ = nullptr;
};

template <class T>
const std::vector<size_t>& World::classesThatAre() const {
    const size_t search = ComponentType::searchIndex<T>();
    if (searches_.size() <= search) searches_.resize(search + 1);
    ClassSearch& s = searches_[search];
    if (s.seen == classesSeen_.size() && s.undecided.empty()) return s.matching;
    for (; s.seen < classesSeen_.size(); ++s.seen) s.undecided.push_back(classesSeen_[s.seen]);
    std::erase_if(s.undecided, [&](size_t index) {
        const std::vector<Component*>& members = byClass_[index];
        if (members.empty()) return false;
        if (members.front()->template is<T>())
            s.matching.insert(std::lower_bound(s.matching.begin(), s.matching.end(), index), index);
        return true;
    });
    return s.matching;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    const std::vector<size_t>& classes = classesThatAre<T>();
    size_t filled = 0;
    for (size_t index : classes) {
        const std::vector<Component*>& members = byClass_[index];
        filled += !members.empty();
        for (Component* c : members) {
            if (c->isDestroyPending() || !(includeInactive || c->isActiveAndEnabled())) continue;
            out.push_back(c->template as<T>());
        }
    }
    // Components of several classes come back in creation order.
    if (filled > 1)
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
            return static_cast<const Component*>(a)->slot_ < static_cast<const Component*>(b)->slot_;
        });
    return out;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
    return findComponentWhere<T>([](const T&) { return true; }, includeInactive);
}

template <class T, class Accept>
T* World::findComponentWhere(Accept&& accept, bool includeInactive) const {
    Component* first = nullptr;
    for (size_t index : classesThatAre<T>())
        for (Component* c : byClass_[index]) {
            if (first && c->slot_ > first->slot_) break;
            if (c->isDestroyPending() || !(includeInactive || c->isActiveAndEnabled())) continue;
            if (!accept(*c->template as<T>())) continue;
            first = c;
            break;
        }
    return first ? first->template as<T>() : nullptr;
}

template <class S>
S& World::system() {
    if (S* s = findSystem<S>()) [[likely]]
        return *s;
    auto made = std::make_unique<S>();
    S* raw = made.get();
    systems_.emplace_back(std::type_index(typeid(S)), std::move(made));
    const size_t number = systemNumber<S>();
    if (systemsByNumber_.size() <= number) systemsByNumber_.resize(number + 1, nullptr);
    systemsByNumber_[number] = raw;
    for (size_t phase = 0; phase < SystemSteps::kCount; ++phase)
        if (SystemSteps::has<S>(static_cast<SystemSteps::Phase>(phase))) systemsIn_[phase].push_back(raw);
    return *raw;
}

template <class S>
S* World::findSystem() const {
    const size_t number = systemNumber<S>();
    return number < systemsByNumber_.size() ? static_cast<S*>(systemsByNumber_[number]) : nullptr;
}

}  // namespace engine
