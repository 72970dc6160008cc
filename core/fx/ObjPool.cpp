#include "core/fx/ObjPool.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

void ObjPool::onCreate() {
    MonoSinglton<ObjPool>::onCreate();
    objPos = {0, 0, 0};
}

engine::SceneObject* ObjPool::Pop(std::string_view name) {
    auto& idle = stackDic[std::string(name)];
    while (!idle.empty()) {
        engine::Ref<engine::SceneObject> top = idle.back();
        idle.pop_back();
        // An item destroyed by its last user while it sat here is skipped.
        if (top && !top->isDestroyPending()) return top.get();
    }
    return engine::Resources::instantiate(std::string(objRoot) + std::string(name));
}

void ObjPool::Push(std::string_view name, engine::SceneObject* obj) {
    if (!obj) return;
    auto& idle = stackDic[std::string(name)];
    // Pushed twice, one item would later be handed to two users.
    for (const auto& waiting : idle)
        if (waiting == obj) return;
    obj->setActive(false);
    obj->setParent(&gameObject(), true);
    if (auto* rect = obj->getComponent<engine::RectTransform>()) rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    obj->transform().setLocalScale({1, 1, 1});
    idle.emplace_back(obj);
}
