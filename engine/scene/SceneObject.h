// A node of the scene tree: name, tag, layer, active flag, transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation step of components not yet created and the enable step;
    // deactivating runs the disable step and stops this subtree's routines.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Tree. A child's place among its siblings is its sibling index.
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const SceneObject& ancestor) const;
    // A descendant by relative path ("Money/money_icon"), inactive ones included; null when absent.
    SceneObject* find(std::string_view path) const;
    // The first descendant of that name, depth first, inactive ones included.
    SceneObject* findDeep(std::string_view name) const;
    // The path from the root of the tree ("UI/UI_Main/BuySkillButton").
    std::string path() const;
    SceneObject& root();

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // Adds a component of a class known at run time (templates); null when the class cannot be made.
    Component* addComponent(const ComponentType& type);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }
    // Marks a root object to survive scene loads.
    bool keptAcrossScenes() const { return kept_; }

private:
    friend class World;
    friend class Component;
    Component* attach(std::unique_ptr<Component> component, bool runCreation);
    void collectSubtree(std::vector<SceneObject*>& out);
    // Recomputes the cached hierarchy flag of this object and its descendants.
    void refreshActive();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: this and every parent active
    bool kept_ = false;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->type_ = &ComponentType::of<T>();
    attach(std::move(component), true);
    return raw;
}

template <class T>
T* SceneObject::getComponent() const {
    const std::size_t search = Component::searchFor<T>();
    for (const auto& c : components_)
        if (!c->isDestroyPending() && c->template isSearched<T>(search)) return c->template as<T>();
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    const std::size_t search = Component::searchFor<T>();
    for (const auto& c : components_)
        if (!c->isDestroyPending() && c->template isSearched<T>(search)) out.push_back(c->template as<T>());
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (includeInactive || child->activeSelf_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        for (auto* t : o->getComponents<T>()) out.push_back(t);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (includeInactive || (*it)->activeSelf_) stack.push_back(it->get());
    }
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

inline Transform& Component::transform() const {
    return object_->transform();
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && object_ && object_->activeInHierarchy();
}

template <class T>
T* Component::getComponent() const {
    return gameObject().getComponent<T>();
}

}  // namespace engine
