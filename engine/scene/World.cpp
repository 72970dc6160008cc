#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {
// Every live world, so that one that ends can hand the worlds made while it was current on to its own
// predecessor: worlds end in any order, and none is left naming a world that is gone.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

// At most this many fixed steps run in one frame.
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

World::World() : services_(std::make_unique<Services>()), previous_(current_) {
    current_ = this;
    liveWorlds().push_back(this);
}

World::~World() {
    tearingDown_ = true;
    // Everything goes, kept objects and templates too, with their disable and destroy steps.
    while (!roots_.empty()) destroyNow(*roots_.back());
    scheduler_.clear();
    for (auto& list : systemsIn_) list.clear();
    std::fill(systemsByNumber_.begin(), systemsByNumber_.end(), nullptr);
    systems_.clear();
    services_->clearSlots();
    std::vector<World*>& worlds = liveWorlds();
    std::erase(worlds, this);
    for (World* world : worlds)
        if (world->previous_ == this) world->previous_ = previous_;
    if (current_ == this) current_ = previous_;
}

size_t World::nextSystemNumber() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::noCurrent() {
    throw std::logic_error("no world is running");
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

void World::destroy(SceneObject* object, float delay) {
    if (!object || object->isDestroyPending()) return;
    if (delay > 0) {
        scheduler_.destroyLater(*object, clock_.time() + delay);
        return;
    }
    std::vector<SceneObject*> subtree;
    object->collectSubtree(subtree);
    for (SceneObject* o : subtree) {
        o->markDestroyPending();
        for (auto& c : o->components_) c->markDestroyPending();
    }
    destroyObjects_.emplace_back(object);
    hierarchyChanged(*object);
    if (!inFrame_ && lifecycleDepth_ == 0) processDestroys();
}

void World::destroy(Component* component, float delay) {
    if (!component || component->isDestroyPending()) return;
    if (delay > 0) {
        scheduler_.destroyLater(*component, clock_.time() + delay);
        return;
    }
    component->markDestroyPending();
    destroyComponents_.emplace_back(component);
    hierarchyChanged(component->gameObject());
    if (!inFrame_ && lifecycleDepth_ == 0) processDestroys();
}

void World::keepAcrossScenes(SceneObject& object) {
    object.root().kept_ = true;
}

SceneObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& r : roots_) {
            if (r->name() != rootName || r->isDestroyPending() || r.get() == templateStore_) continue;
            SceneObject* found = rest.empty() ? r.get() : r->find(rest);
            if (found && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    std::vector<const SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if ((*it)->activeSelf() && it->get() != templateStore_) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (o->isDestroyPending()) continue;
        if (o->name() == nameOrPath) return const_cast<SceneObject*>(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf()) stack.push_back(it->get());
    }
    return nullptr;
}

SceneObject& World::templateStore() {
    if (!templateStore_) {
        SceneObject& store = createObject("__templates");
        store.activeSelf_ = false;
        store.refreshActive();
        store.kept_ = true;
        templateStore_ = &store;
    }
    return *templateStore_;
}

bool World::sendMessage(std::string_view objectName, std::string_view method, const std::string& argument) {
    SceneObject* target = find(objectName);
    if (!target) {
        Log::warning("SendMessage " + std::string(method) + ": no active object named " +
                     std::string(objectName));
        return false;
    }
    bool taken = false;
    const auto components = target->getComponents<Component>();
    for (Component* c : components) {
        Ref<Component> alive(c);
        if (!alive) continue;
        runGuarded(*c, "message", [&] { taken = c->callMethod(method, argument) || taken; });
    }
    if (!taken) Log::error("SendMessage " + std::string(method) + " has no receiver on " + target->name());
    return taken;
}

void World::failStart(std::string reason) {
    if (startFailure_.empty()) startFailure_ = reason.empty() ? "the game cannot start" : std::move(reason);
    quitRequested_ = true;
}

void World::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void World::loadScene(int buildIndex) {
    if (inFrame_)
        pendingScene_ = buildIndex;
    else
        doLoadScene(buildIndex);
}

const std::string& World::activeSceneName() const {
    static const std::string none;
    const auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? none : it->second.first;
}

void World::doLoadScene(int buildIndex) {
    const auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    std::vector<SceneObject*> leaving;
    for (const auto& r : roots_)
        if (!r->kept_) leaving.push_back(r.get());
    for (SceneObject* o : leaving) destroy(o);
    processDestroys();
    activeScene_ = buildIndex;
    const SceneBuilder builder = it->second.second;
    builder(*this);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle steps.

namespace {
// Whether a started component takes part in the frame's steps.
inline bool runsSteps(const Component* c, bool started, bool enabled, const SceneObject& o) {
    return c && started && enabled && !c->isDestroyPending() && o.activeInHierarchy();
}
}  // namespace

void World::hierarchyChanged(SceneObject& object) {
    for (size_t si = 0; si < systemsIn_[SystemSteps::kHierarchyChanged].size(); ++si)
        systemsIn_[SystemSteps::kHierarchyChanged][si]->hierarchyChanged(*this, object);
}

void World::registerComponent(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
    ++liveComponents_;
    const size_t index = c->type_->index;
    if (byClass_.size() <= index) byClass_.resize(index + 1);
    std::vector<Component*>& members = byClass_[index];
    if (members.capacity() == 0) classesSeen_.push_back(index);  // a class's first component here
    members.push_back(c);
    for (size_t k = 0; k < std::size(stepLists_); ++k)
        if (StepList& list = stepLists_[k]; c->type_->*list.has) {
            c->stepSlots_[k] = list.members.size();
            list.members.push_back(c);
        }
}

void World::runCreation(Component* c) {
    if (c->created_) return;
    c->created_ = true;
    // A destroy asked for inside the step waits for the end of a frame: the caller still holds `c`.
    ++lifecycleDepth_;
    runGuarded(*c, "create", [&] { c->onCreate(); });
    --lifecycleDepth_;
}

void World::runEnable(Component* c) {
    c->enabledCalled_ = true;
    queueStart(c);
    ++lifecycleDepth_;
    runGuarded(*c, "enable", [&] { c->onEnable(); });
    --lifecycleDepth_;
}

void World::runDisable(Component* c) {
    c->enabledCalled_ = false;
    runGuarded(*c, "disable", [&] { c->onDisable(); });
}

void World::activateSubtree(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    // Components added by a creation step are created by their own add; walk a copy of the list.
    std::vector<Ref<Component>> components;
    for (auto& c : object.components_) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || c->isDestroyPending() || !object.activeInHierarchy()) continue;
        runCreation(c);
        if (c->enabled_ && !c->enabledCalled_ && !c->isDestroyPending() && object.activeInHierarchy())
            runEnable(c);
    }
    if (!alive) return;
    std::vector<Ref<SceneObject>> children;
    for (auto& child : object.children_) children.emplace_back(child.get());
    for (auto& ref : children)
        if (SceneObject* child = ref.get(); child && child->activeSelf_ && child->activeInHierarchy())
            activateSubtree(*child);
}

void World::deactivateSubtree(SceneObject& object) {
    std::vector<Ref<Component>> components;
    for (auto& c : object.components_) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.get(); c && c->enabledCalled_) runDisable(c);
    scheduler_.stopRoutinesOn(object);
    std::vector<Ref<SceneObject>> children;
    for (auto& child : object.children_) children.emplace_back(child.get());
    for (auto& ref : children)
        if (SceneObject* child = ref.get(); child && child->activeSelf_) deactivateSubtree(*child);
}

void World::queueStart(Component* c) {
    if (c->started_ || c->queuedForStart_) return;
    c->queuedForStart_ = true;
    // Enabled during the start step: one made before it and later in creation order than the one
    // starting still starts in this step; the others wait for the next frame.
    if (starting_ && c->slot_ < startLimit_ && c->slot_ > (*starting_)[startIndex_].slot) {
        const auto at = std::upper_bound(starting_->begin() + static_cast<std::ptrdiff_t>(startIndex_) + 1,
                                         starting_->end(), c->slot_,
                                         [](size_t slot, const Starting& s) { return slot < s.slot; });
        starting_->insert(at, {c->slot_, Ref<Component>(c)});
        return;
    }
    pendingStart_.emplace_back(c);
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Starting> starting;
    starting.reserve(pendingStart_.size());
    for (auto& ref : pendingStart_)
        if (Component* c = ref.get()) starting.push_back({c->slot_, std::move(ref)});
    pendingStart_.clear();
    // Components start in creation order, whatever order they were enabled in.
    std::sort(starting.begin(), starting.end(),
              [](const Starting& a, const Starting& b) { return a.slot < b.slot; });
    starting_ = &starting;
    startLimit_ = components_.size();
    for (startIndex_ = 0; startIndex_ < starting.size(); ++startIndex_) {
        Component* c = starting[startIndex_].component.get();
        if (!c) continue;
        c->queuedForStart_ = false;
        // An inactive one leaves the queue; its enable step brings it back.
        if (c->isDestroyPending() || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        runGuarded(*c, "start", [&] { c->onStart(); });
    }
    starting_ = nullptr;
}

void World::runPass(StepList& list, void (Component::*step)(), const char* stepName) {
    // Components added during the pass wait for the next one.
    const size_t n = list.members.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.members[i];
        if (c && runsSteps(c, c->started_, c->enabled_, *c->object_))
            runGuarded(*c, stepName, [&] { (c->*step)(); });
    }
}

void World::step(double realDelta) {
    if (inFrame_) return;
    inFrame_ = true;
    World* before = current_;
    current_ = this;
    clock_.advance(realDelta);

    // Systems are walked by index: one made during a step (a click handler's first tween) joins the
    // list without upsetting the walk.
    for (size_t si = 0; si < systemsIn_[SystemSteps::kInput].size(); ++si)
        systemsIn_[SystemSteps::kInput][si]->input(*this);

    // Fixed steps catch up with game time. After a long frame (a stall, a debugger, a suspended
    // machine) the steps still owed beyond the cap are dropped: run in a burst they would make the next
    // frame as long again, and the game would never catch up. A frame that caught up within the cap
    // keeps the part of a step left over for the next frame.
    fixedAccumulator_ += clock_.deltaTime();
    const float fixedDt = clock_.fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        ++steps;
        fixedAccumulator_ -= fixedDt;
        clock_.setInFixedStep(true);
        for (size_t si = 0; si < systemsIn_[SystemSteps::kFixedStep].size(); ++si)
            systemsIn_[SystemSteps::kFixedStep][si]->fixedStep(*this, fixedDt);
        runPass(stepLists_[kFixedUpdateStep], &Component::onFixedUpdate, "fixed step");
        clock_.setInFixedStep(false);
    }
    if (fixedAccumulator_ >= fixedDt) fixedAccumulator_ = 0;

    runStarts();
    runPass(stepLists_[kUpdateStep], &Component::onUpdate, "step");
    scheduler_.runDue(clock_.time());
    for (size_t si = 0; si < systemsIn_[SystemSteps::kAfterRoutines].size(); ++si)
        systemsIn_[SystemSteps::kAfterRoutines][si]->afterRoutines(*this);
    runPass(stepLists_[kLateUpdateStep], &Component::onLateUpdate, "late step");
    for (size_t si = 0; si < systemsIn_[SystemSteps::kLayout].size(); ++si)
        systemsIn_[SystemSteps::kLayout][si]->layout(*this);
    processDestroys();
    if (pendingScene_ >= 0) {
        const int scene = pendingScene_;
        pendingScene_ = -1;
        doLoadScene(scene);
    }
    for (size_t si = 0; si < systemsIn_[SystemSteps::kEndOfFrame].size(); ++si)
        systemsIn_[SystemSteps::kEndOfFrame][si]->endOfFrame(*this);
    inFrame_ = false;
    current_ = before ? before : this;
}

void World::applicationPause(bool paused) {
    if (!startFailure_.empty()) return;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && !c->isDestroyPending() && c->isActiveAndEnabled())
            runGuarded(*c, "pause", [&] { c->onApplicationPause(paused); });
}

void World::applicationQuit() {
    // A game that could not start has nothing to save, and must not write over what is saved.
    if (!startFailure_.empty()) return;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && !c->isDestroyPending() && c->isActiveAndEnabled())
            runGuarded(*c, "quit", [&] { c->onApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Destruction.

std::vector<std::unique_ptr<SceneObject>>& World::siblingsOf(SceneObject& object) {
    return object.parent_ ? object.parent_->children_ : roots_;
}

std::unique_ptr<SceneObject> World::detach(SceneObject& object) {
    auto& siblings = siblingsOf(object);
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == &object) {
            auto owned = std::move(*it);
            siblings.erase(it);
            return owned;
        }
    return nullptr;
}

void World::finishComponent(Component& c) {
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        --liveComponents_;
        // The class's list is in creation order, so the component is found by its slot.
        std::vector<Component*>& members = byClass_[c.type_->index];
        const auto at = std::lower_bound(members.begin(), members.end(), c.slot_,
                                         [](const Component* m, size_t slot) { return m->slot_ < slot; });
        if (at != members.end() && *at == &c) members.erase(at);
        for (size_t k = 0; k < std::size(stepLists_); ++k)
            if (StepList& list = stepLists_[k]; c.type_->*list.has && list.members[c.stepSlots_[k]] == &c) {
                list.members[c.stepSlots_[k]] = nullptr;
                ++list.holes;
            }
    }
}

void World::destroyComponentNow(Component& c) {
    SceneObject& owner = c.gameObject();
    if (c.enabledCalled_) runDisable(&c);
    if (c.created_) runGuarded(c, "destroy", [&] { c.onDestroy(); });
    scheduler_.stopRoutines(c);
    finishComponent(c);
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
}

void World::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    object.collectSubtree(subtree);
    for (SceneObject* o : subtree) {
        o->markDestroyPending();
        for (auto& c : o->components_) c->markDestroyPending();
    }
    for (SceneObject* o : subtree)
        for (auto& c : o->components_)
            if (c->enabledCalled_) runDisable(c.get());
    for (SceneObject* o : subtree)
        for (auto& c : o->components_)
            if (c->created_) runGuarded(*c, "destroy", [&] { c->onDestroy(); });
    for (SceneObject* o : subtree) {
        scheduler_.stopRoutinesOn(*o);
        for (auto& c : o->components_) finishComponent(*c);
    }
    if (&object == templateStore_) templateStore_ = nullptr;
    std::unique_ptr<SceneObject> owned = detach(object);
    // `owned` goes out of scope here: every Ref to the subtree reads as empty from now on.
}

void World::processDestroys() {
    // A destroy step may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyNow(*o);
    }
    // Drop the holes of destroyed components once they are many.
    if (components_.size() > 64 && liveComponents_ * 2 < components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    }
    // The step lists are walked every frame: their holes go once they are a quarter of the list.
    for (size_t k = 0; k < std::size(stepLists_); ++k)
        if (StepList& list = stepLists_[k]; list.holes > 0 && list.holes * 4 > list.members.size()) {
            std::erase(list.members, nullptr);
            for (size_t i = 0; i < list.members.size(); ++i) list.members[i]->stepSlots_[k] = i;
            list.holes = 0;
        }
}

}  // namespace engine
