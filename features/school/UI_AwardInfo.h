// The award dialog of the school panel: the dispatched disciples, the experience and prestige the
// mission pays and its item; confirming collects the mission, removes its row and renumbers the rows
// after it.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_AwardInfo : public engine::Component {
public:
    static constexpr int FlightIcons = 10;

    engine::Ref<engine::Button> confirm_btn;
    engine::Ref<engine::RectTransform> headiconParent;
    engine::Ref<engine::RectTransform> addExpParent;
    engine::Ref<engine::Text> addTotalExp_txt;
    engine::Ref<engine::Image> item_img;
    engine::Ref<engine::Text> item_txt;

    FIELDS(engine::Component, confirm_btn, headiconParent, addExpParent, addTotalExp_txt, item_img, item_txt)

    void SetAwardInfo(int missionListIndex, int missionIndex, engine::SceneObject* missionItem);
    void OnConfirmButtonDown();

protected:
    void onCreate() override;

private:
    int missionListIndex = 0;
    int missionIndex = 0;
    engine::Ref<engine::SceneObject> missionItem;
};
