// The feature-opening tutorials that lead through a newly opened panel once: the meridians (a meditation,
// its speed-up without an advert, the collected power, the first point) and equipment (the bag, a
// piece's detail, one upgrade, wearing it, the raised status).
#pragma once

#include "engine/ui/Button.h"
#include "tutorials/guides/GuidePanel.h"

class UI_Acupoints;
class UI_Pack;
class UI_EquipDetail;
class EquipItem;

class UI_OpenAcupointGuide : public GuidePanel {
public:
    engine::Ref<engine::Button> acuButton;
    engine::Ref<engine::Button> gainPowerbutton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Button> acupointsButton;
    engine::Ref<engine::Button> gainPointButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<UI_Acupoints> ui_Acupoints;
    FIELDS_NONE(GuidePanel)

    // The overlay's colour (nearly clear while a result is awaited, dimmed while one is shown).
    void SetOverlayAlpha(float alpha);

protected:
    Opening opening() const override { return {true, false, true}; }
    void Begin() override;
};

class UI_OpenEquipmentGuide : public GuidePanel {
public:
    engine::Ref<engine::Button> packButton;
    engine::Ref<engine::Button> enhanceButton;
    engine::Ref<engine::Button> suitButton;
    engine::Ref<EquipItem> equipItem;
    engine::Ref<engine::SceneObject> suitItem;
    engine::Ref<engine::Button> backButton;
    engine::Ref<UI_Pack> ui_Pack;
    engine::Ref<UI_EquipDetail> ui_EquipDetail;
    FIELDS_NONE(GuidePanel)

protected:
    Opening opening() const override { return {true, false, true}; }
    void Begin() override;
};
