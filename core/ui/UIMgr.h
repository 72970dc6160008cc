// The panel manager: loads panels by name from "Prefabs/UI/" under the interface root "UI", caches them,
// shows, hides and destroys them, and knows the top panel (the last active panel among the root's
// children), which tells the other managers whether the fight is uncovered.
#pragma once

#include <map>
#include <string>

#include "core/MonoSinglton.h"
#include "core/ui/UIBase.h"
#include "engine/base/OnceSet.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

class UIMgr : public MonoSinglton<UIMgr> {
public:
    static constexpr const char* UI_Root_Path = "Prefabs/UI/";

    engine::Ref<engine::SceneObject> UIRoot;
    engine::Ref<engine::Canvas> canvas;
    float canvasWidth = 0;
    float canvasHeigth = 0;
    engine::Ref<UIBase> TopUI;

    // Shows the panel of that name (loading it on first use) and returns it; none when it cannot be
    // loaded (logged once per name) or is not a T.
    template <class T>
    T* OpenUI(const std::string& uiName);
    // The cached panel of that name when it is a T, shown or hidden; never loads.
    template <class T>
    T* FindUI(const std::string& uiName) const;
    void CloseUI(const std::string& uiName, bool Destroy = false);
    bool ContainUI(const std::string& uiName) const;
    void FindTopUI();

protected:
    void onCreate() override;

private:
    struct CachedUI {
        engine::Ref<UIBase> panel;
        bool hasPanel = false;  // the template gave a panel of the asked class
    };
    // The cached entry, dropping one whose panel went with its scene.
    const CachedUI* Cached(const std::string& uiName);
    // Loads and caches a panel; the instance's component that `pick` chooses becomes the cached panel.
    UIBase* Load(const std::string& uiName, UIBase* (*pick)(engine::SceneObject&));
    void Show(UIBase& panel);
    // Finds the interface root and its canvas when they are not (or no longer) known.
    bool FindRoot();

    std::map<std::string, CachedUI> UICaches;
    // Names whose template could not be made: a panel asked for every frame is reported once.
    engine::OnceSet missingReported_;
};

template <class T>
T* UIMgr::OpenUI(const std::string& uiName) {
    UIBase* panel = nullptr;
    if (const CachedUI* cached = Cached(uiName)) {
        panel = dynamic_cast<T*>(cached->panel.get());
    } else {
        panel = Load(uiName, [](engine::SceneObject& o) -> UIBase* { return o.getComponent<T>(); });
    }
    if (!panel) return nullptr;
    Show(*panel);
    return static_cast<T*>(panel);
}

template <class T>
T* UIMgr::FindUI(const std::string& uiName) const {
    const auto it = UICaches.find(uiName);
    return it == UICaches.end() ? nullptr : dynamic_cast<T*>(it->second.panel.get());
}
