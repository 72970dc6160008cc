// Instantiate: the deep clone of an object tree, with every reference that points inside the original
// tree remapped into the copy.
#include <functional>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    std::unordered_map<const Object*, Object*> map;
    // Build the copy without running any step, so that references are remapped before creation runs.
    std::function<SceneObject&(const SceneObject&, SceneObject*)> cloneTree =
        [&](const SceneObject& from, SceneObject* into) -> SceneObject& {
        SceneObject& to = createObject(from.name(), into);
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.activeSelf_ = from.activeSelf_;
        to.refreshActive();
        to.transform_.setLocalPosition(from.transform_.localPosition());
        to.transform_.setLocalRotation(from.transform_.localRotation());
        to.transform_.setLocalScale(from.transform_.localScale());
        map[&from] = &to;
        for (const auto& c : from.components_) {
            if (c->isDestroyPending()) continue;
            std::unique_ptr<Component> copy = c->type_->create ? c->type_->create() : nullptr;
            if (!copy) {
                Log::error("Cannot clone component " + c->typeName() + " of " + from.name());
                continue;
            }
            copy->type_ = c->type_;
            copy->enabled_ = c->enabled_;
            c->type_->copyFields(*c, *copy);
            map[c.get()] = copy.get();
            to.attach(std::move(copy), false);
        }
        for (const auto& child : from.children_)
            if (!child->isDestroyPending()) cloneTree(*child, &to);
        return to;
    };

    // The copy starts inactive so that attaching runs nothing; it takes the original's flag below.
    SceneObject& root = cloneTree(original, nullptr);
    const bool activeFlag = root.activeSelf_;
    root.activeSelf_ = false;
    root.refreshActive();
    const RemapFn remap = [&](Object* o) -> Object* {
        const auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (const auto& [from, to] : map)
        if (auto* c = dynamic_cast<Component*>(to)) c->type_->remapRefs(*c, remap);

    if (worldPositionStays) {
        root.transform_.setLocalPosition(original.transform_.position());
        root.transform_.setLocalRotation(original.transform_.rotation());
        root.transform_.setLocalScale(original.transform_.lossyScale());
    }
    if (parent) root.setParent(parent, worldPositionStays);
    root.setActive(activeFlag);
    return &root;
}

}  // namespace engine
