/*
 * Keeps one shared toast object and gives panels a common way to ask for a rewarded advert.
 * ShowTips looks the toast up through Instance and builds it from its prefab under the UI root
 * when there is none; showTips then sets the line and starts a fade whose end calls Close.
 * RequestRewardAdvert hands the answer handler to GDTAD, or shows the loading line when no advert
 * is ready.
 */
#include "screens/popups/UI_Tips.h"

#include <utility>

#include "core/fx/AssetsManager.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(UI_Tips)

namespace {

struct TipsInstance {
    engine::Ref<UI_Tips> ins;
};

constexpr float kBaseY = 337;

}  // namespace

engine::Ref<UI_Tips>& UI_Tips::Instance() {
    return engine::Services::current().slot<TipsInstance>().ins;
}

bool UI_Tips::RequestRewardAdvert(const std::string& position, GDTAD::FinishHandler onAnswer) {
    if (!GDTAD::couldShow()) {
        ShowTips("", 0, 1.5f, false);
        return false;
    }
    // The handler is in place before the advert starts, so an answer that comes at once still
    // finds it.
    GDTAD::ADFinishCallBack() = std::move(onAnswer);
    GDTAD::ShowReward(position);
    return true;
}

void UI_Tips::ShowTips(const std::string& tip, int moveY, float hintTime, bool normal) {
    engine::Ref<UI_Tips>& live = Instance();
    if (!live) {
        const AssetsManager* assets = AssetsManager::Ins().get();
        const std::string path = assets ? assets->prefab_UI_Tips : std::string();
        engine::SceneObject* root = UIMgr::HasInstance() ? UIMgr::Instance()->UIRoot.get() : nullptr;
        engine::SceneObject* copy = path.empty() ? nullptr : engine::Resources::instantiate(path, root);
        UI_Tips* tips = copy ? copy->getComponent<UI_Tips>() : nullptr;
        if (!tips) {
            engine::Log::error("No toast template at \"" + path + "\"; the tip \"" + tip + "\" is not shown");
            // A copy without the component could not be reached through Instance later, so it is
            // removed at once.
            if (copy) copy->world().destroy(copy);
            return;
        }
        live = tips;
    }
    live->showTips(tip, moveY, hintTime, normal);
}

void UI_Tips::Close() {
    engine::Ref<UI_Tips>& live = Instance();
    if (UI_Tips* tips = live.get()) tips->world().destroy(&tips->gameObject());
    live.reset();
}

void UI_Tips::showTips(const std::string& tip, int moveY, float /*hintTime*/, bool normal) {
    engine::Text* text = hint.get();
    if (!text) return;
    // The earlier line's fade stops without its end, so the object stays for the new line.
    fade_.kill(false);
    // moveY shifts the line from the base height: 0 puts it at 337, 100 at 437.
    if (auto* rect = text->gameObject().getComponent<engine::RectTransform>())
        rect->setAnchoredPosition({0, static_cast<float>(moveY) + kBaseY});
    usedFont_ = normal ? normalFont : hotFont;
    text->setText(tip.empty() ? "广告加载中..." : tip);
    // A reused toast may be half faded, so each new line starts opaque again.
    engine::Color color = text->color();
    color.a = 1;
    text->setColor(color);
    const engine::Ref<UI_Tips> self(this);
    fade_ = engine::tweenFade(*text, 0, HintTime).onComplete([self] {
        if (self && Instance().get() == self.get()) Close();
    });
}
