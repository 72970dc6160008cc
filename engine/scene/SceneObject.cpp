/*
 * Keeps the scene tree consistent while objects are switched, moved, reordered and given
 * components. The owning pointer of an object sits in its parent's children_ or, without a parent,
 * in the world's roots_, so a move hands that pointer over. setActive and setParent compare the
 * cached hierarchy flag before and after the change, and have the world activate or deactivate the
 * subtree when it flipped.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// Works from the top down, because each child reads the flag its parent has just been given.
void SceneObject::refreshActive() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->refreshActive();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    // Under an inactive parent this changes the object's own flag but not its hierarchy flag, so
    // no activation follows until the parent is switched on.
    activeSelf_ = active;
    refreshActive();
    const bool now = activeInHierarchy();
    // An object awaiting destruction gets its flags updated but no activation or deactivation
    // steps.
    if (isDestroyPending()) return;
    world_->hierarchyChanged(*this);
    if (!was && now)
        world_->activateSubtree(*this);
    else if (was && !now)
        world_->deactivateSubtree(*this);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Strict: an object is not a child of itself, which is why setParent tests that case separately.
bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) {
        Log::error("Cannot make " + name_ + " a child of itself or of its own child");
        return;
    }
    if (parent && &parent->world() != world_) {
        Log::error("Cannot move " + name_ + " into another world");
        return;
    }
    // Read the world pose while the old parent still applies; after the move these calls would
    // answer for the new one.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    const bool was = activeInHierarchy();

    // Reported once from the old place and once more after the move, when the object already hangs
    // under its new parent.
    world_->hierarchyChanged(*this);
    // From here until the push_back below, self is the sole owner of this object and its subtree.
    std::unique_ptr<SceneObject> self = world_->detach(*this);
    parent_ = parent;
    transform_.moved();
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        world_->roots_.push_back(std::move(self));
    refreshActive();
    world_->hierarchyChanged(*this);

    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // World scale is divided by the parent's, axis by axis: 2 under a parent of 4 becomes a
        // local 0.5. On an axis where the parent's scale is 0, the world value is kept to avoid
        // dividing by zero.
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale(
            {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
    const bool now = activeInHierarchy();
    if (isDestroyPending()) return;
    if (!was && now)
        world_->activateSubtree(*this);
    else if (was && !now)
        world_->deactivateSubtree(*this);
}

// A linear search through the list that owns the object; -1 means it is not in that list.
int SceneObject::siblingIndex() const {
    const auto& siblings = world_->siblingsOf(const_cast<SceneObject&>(*this));
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::setSiblingIndex(int index) {
    auto& siblings = world_->siblingsOf(*this);
    const int current = siblingIndex();
    if (current < 0) return;
    // Out-of-range positions are clamped, so a large index means last and a negative one first.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    // Take ownership before erasing, or the erase would destroy this object. The index is the
    // final position: moving A to 2 in A B C D leaves B C D, then B C A D.
    auto self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
    world_->hierarchyChanged(*this);
}

void SceneObject::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(world_->siblingsOf(*this).size()) - 1);
}
void SceneObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

// Walks one path segment per level and skips empty segments, so "a//b" equals "a/b".
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        // The first live child of that name is taken for good: if the rest of the path is missing
        // below it, a later sibling of the same name is not tried.
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->isDestroyPending()) {
                next = c.get();
                break;
            }
        at = next;
    }
    // A path without any named segment never leaves this object and gives null, not the object
    // itself.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

// Each child's whole branch is searched before the next child, so a deep match in an earlier
// branch wins over a later direct child. A child awaiting destruction is skipped with everything
// below it.
SceneObject* SceneObject::findDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->isDestroyPending()) continue;
        if (c->name_ == name) return c.get();
        if (auto* found = c->findDeep(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

Component* SceneObject::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create ? type.create() : nullptr;
    if (!component) return nullptr;
    // Set before attach, which may already run the creation step.
    component->type_ = &type;
    return attach(std::move(component), true);
}

// Takes ownership, and links the component to its object before the world sees it. On an inactive
// object the creation step is left for activation.
Component* SceneObject::attach(std::unique_ptr<Component> component, bool runCreation) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    world_->registerComponent(c);
    if (runCreation && activeInHierarchy() && !isDestroyPending()) {
        world_->runCreation(c);
        // Creation runs component code that may disable or destroy the component or deactivate the
        // object, so all three are checked again before enabling.
        if (c->enabled_ && !c->isDestroyPending() && activeInHierarchy()) world_->runEnable(c);
    }
    return c;
}

// Parents come before their children; inactive objects and those awaiting destruction are
// included.
void SceneObject::collectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->collectSubtree(out);
}

}  // namespace engine
