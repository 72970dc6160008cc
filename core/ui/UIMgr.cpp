/*
 * Keeps one cache entry per panel name and leads every show, hide and destroy through it. Opening
 * a panel looks in the cache, loads the template under the interface root if there is no entry,
 * then shows the panel. Showing and closing both end by working out the top panel again, since
 * either can change which one that is.
 */
#include "core/ui/UIMgr.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(UIMgr)

void UIMgr::onCreate() {
    MonoSinglton::onCreate();
    if (!UIRoot) FindRoot();
}

bool UIMgr::FindRoot() {
    if (UIRoot) return true;
    engine::SceneObject* root = world().find("UI");
    if (!root) return false;
    UIRoot = root;
    canvas = root->getComponent<engine::Canvas>();
    // The canvas is refreshed before the root's width and height are read and kept.
    if (engine::Canvas* c = canvas.get()) c->refresh();
    if (const engine::RectTransform* rect = engine::rectTransformOf(*root)) {
        canvasWidth = rect->width();
        canvasHeigth = rect->height();
    }
    return true;
}

// The pointer leads into the map, so it must not be used after the entry is erased.
const UIMgr::CachedUI* UIMgr::Cached(const std::string& uiName) {
    const auto it = UICaches.find(uiName);
    if (it == UICaches.end()) return nullptr;
    // A panel belongs to the game scene; when the scene went, so did the panel: load it afresh.
    if (it->second.hasPanel && !it->second.panel) {
        UICaches.erase(it);
        return nullptr;
    }
    return &it->second;
}

UIBase* UIMgr::Load(const std::string& uiName, UIBase* (*pick)(engine::SceneObject&)) {
    engine::SceneObject* instance = nullptr;
    // The name is checked before it is joined to the folder path, and nothing is loaded while
    // there is no root to hold it.
    if (FindRoot() && engine::Resources::isSafePath(uiName))
        instance = engine::Resources::instantiate(UI_Root_Path + uiName, UIRoot.get());
    if (!instance) {
        if (missingReported_.firstTime(uiName)) engine::Log::error("Can't Find UI by Name = " + uiName);
        return nullptr;
    }
    UIBase* panel = pick(*instance);
    // Cached even when the template lacks the asked class: hasPanel is then false, Cached keeps
    // the entry, and later opens return none without making another instance.
    UICaches[uiName] = CachedUI{panel, panel != nullptr};
    return panel;
}

void UIMgr::Show(UIBase& panel) {
    panel.OnView();
    // Must follow OnView, because the search passes over inactive panels.
    FindTopUI();
}

void UIMgr::CloseUI(const std::string& uiName, bool Destroy) {
    const CachedUI* cached = Cached(uiName);
    if (!cached) return;
    UIBase* panel = cached->panel.get();
    if (panel) panel->OnDisview();
    if (Destroy) {
        // The object may still be among the root's children afterwards; FindTopUI skips those
        // waiting to be destroyed.
        if (panel) world().destroy(&panel->gameObject());
        UICaches.erase(uiName);
    }
    FindTopUI();
}

bool UIMgr::ContainUI(const std::string& uiName) const {
    // Looks at the map alone, so a hidden panel counts as contained as well.
    return UICaches.contains(uiName);
}

void UIMgr::FindTopUI() {
    engine::SceneObject* root = UIRoot.get();
    if (!root) return;
    // Runs from the last child to the first, as the last active panel is the top one.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = root->child(i);
        if (child->isDestroyPending() || !child->activeSelf()) continue;
        if (UIBase* panel = child->getComponent<UIBase>()) {
            TopUI = panel;
            return;
        }
    }
}
