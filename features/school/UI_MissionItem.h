// A mission row of the school's mission page: each frame it shows the countdown of its started mission
// with the advert button, or the collect button once the mission is finished; its list index follows
// the row's place in the page.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_MissionItem : public engine::Component {
public:
    static constexpr const char* AdvertPosition = "missionItem";

    bool isTask = false;  // never read: the record decides
    engine::Ref<engine::Text> cutdown_txt;
    engine::Ref<engine::Image> item_img;
    engine::Ref<engine::Text> item_txt;
    engine::Ref<engine::Button> get_btn;
    engine::Ref<engine::Button> reduceTime_btn;
    int missionListIndex = 0;
    int missionIndex = 0;

    FIELDS(engine::Component, isTask, cutdown_txt, item_img, item_txt, get_btn, reduceTime_btn,
           missionListIndex, missionIndex)

    // Collect: fills the school panel's award dialog with this row's mission and shows it.
    void OnGetButtonDown();
    // An advert cuts the mission's time when watched to the end.
    void OnReduceTimeButtonDown();

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    // The time label's caption is looked up only when it changes.
    void SetLabel(const char* caption);
    const char* labelShown_ = nullptr;
    // The mission's start as last read from its stored text (read again only when the text changes).
    std::string beganText_;
    std::optional<engine::DateTime> began_;
    double secondsShown_ = -1;
    std::string countdownShown_;
};
