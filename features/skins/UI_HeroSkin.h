// The skin panel, opened from the bag's skin button: every skin on a strip of pages (three in view, the
// one in focus enlarged, snapping to a whole page after a drag), a large preview of the skin in focus
// with its name, description and unlock condition, and a select button. A skin is selectable once the
// adverts watched to the end reach its count; selecting it saves it and changes the hero in the bag and
// in the fight at once.
#pragma once

#include <string>

#include "core/ui/PageView.h"
#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_HeroSkin : public UIBase {
public:
    engine::Ref<engine::RectTransform> skinContent;
    engine::Ref<engine::RectTransform> curHeroTransform;
    engine::Ref<engine::SceneObject> SkinItemTemplate;  // one page; its child "HeroTrans" holds the model
    engine::Ref<::PageView> PageView;
    engine::Ref<engine::Button> BtnSel;
    engine::Ref<engine::SceneObject> HasSelect;  // the state label, with a child text
    engine::Ref<engine::Text> heroName;
    engine::Ref<engine::Text> heroDesc;
    engine::Ref<engine::Text> ADTips;
    engine::Ref<engine::Button> backButton;
    int curHeroIndex = 0;

    FIELDS(UIBase, skinContent, curHeroTransform, SkinItemTemplate, PageView, BtnSel, HasSelect, heroName,
           heroDesc, ADTips, backButton)

    void OnView() override;
    void OnBack();

    // The skin in focus in the preview, with its texts.
    void SetUpMainHero();
    // One page per skin on the strip, in order, the strip on the skin in focus.
    void SetUpGroup();
    // The state label and the select button for the skin at `index`.
    void RefreshHeroState(int index);
    // Replaces whatever `parent` holds by an instance of `model`, on the interface layer.
    static void SetUpHero(const std::string& model, engine::SceneObject& parent);
    // Wears the skin at `index`: saved, and the bag's and the fight's hero change.
    void Select(int index);

protected:
    void onCreate() override;

private:
    void OnPageChanged(int page);
    // The unlock condition of the skin in focus, hidden once it is met.
    void RefreshTips();
    // The state label's text, shown; or the label hidden.
    void ShowState(const std::string* text);
};
