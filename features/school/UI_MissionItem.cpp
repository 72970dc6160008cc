#include "features/school/UI_MissionItem.h"

#include <cmath>
#include <cstdint>

#include "core/StoredMoment.h"
#include "core/Utils.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Services.h"
#include "engine/time/StableClock.h"
#include "engine/time/Time.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_AwardInfo.h"
#include "features/school/UI_SchoolMain.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_MissionItem)

namespace {
constexpr const char* kWaitingLabel = "任务时间";
constexpr const char* kRunningLabel = "进行中";

// Now on the clock that ignores device-clock changes, read once a frame for all the rows (kept with the
// world's services, so that each world reads its own clock).
struct RowClock {
    std::int64_t frame = -1;
    engine::DateTime now;
};

engine::DateTime frameNow() {
    RowClock& clock = engine::Services::current().slot<RowClock>();
    const std::int64_t current = engine::Time::frameCount();
    if (current != clock.frame) {
        clock.frame = current;
        clock.now = engine::StableClock::now();
    }
    return clock.now;
}
}  // namespace

void UI_MissionItem::onCreate() {
    UIBase::ListenClick(reduceTime_btn.get(), this, &UI_MissionItem::OnReduceTimeButtonDown);
    UIBase::ListenClick(get_btn.get(), this, &UI_MissionItem::OnGetButtonDown);
}

void UI_MissionItem::SetLabel(const char* caption) {
    if (labelShown_ == caption) return;
    engine::SceneObject* label = cutdown_txt ? cutdown_txt->gameObject().find("txt") : nullptr;
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->setText(ExtensionLan::Lan(caption));
    labelShown_ = caption;
}

void UI_MissionItem::onUpdate() {
    const SchoolSavaData* school = SchoolManager::Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return;
    if (!school->eachMissionInfo[missionListIndex].isTask) {
        SetLabel(kWaitingLabel);
        return;
    }
    const std::string& text = school->eachMissionInfo[missionListIndex].missionBeginTime;
    if (text != beganText_ || !began_) {
        beganText_ = text;
        // A text that does not read as a moment counts as never, as the rules read it (they warn).
        began_ = StoredMoment::Parse(text);
        if (!began_) began_ = engine::DateTime();
    }
    const float rest = SchoolManager::Instance()->TaskRestAfter(missionListIndex, missionIndex,
                                                                frameNow().secondsSince(*began_));
    if (rest <= 0) {
        setShown(cutdown_txt, false);
        setText(cutdown_txt, {});
        secondsShown_ = -1;
        setShown(reduceTime_btn, false);
        setShown(get_btn, true);
        return;
    }
    setShown(cutdown_txt, true);
    // The countdown shows whole seconds: written again only when they change (or the row was refilled).
    const double shown = std::nearbyint(static_cast<double>(rest));
    if (shown != secondsShown_ || !cutdown_txt || cutdown_txt->text() != countdownShown_) {
        secondsShown_ = shown;
        countdownShown_ = Utils::GetTimeString(rest);
        setText(cutdown_txt, countdownShown_);
    }
    setShown(reduceTime_btn, true);
    setShown(get_btn, false);
    SetLabel(kRunningLabel);
}

void UI_MissionItem::OnReduceTimeButtonDown() {
    // The answer cuts the mission this row showed when asked, found again by its place and index.
    const int listIndex = missionListIndex;
    const int index = missionIndex;
    UI_Tips::RequestRewardAdvert(AdvertPosition, [listIndex, index](bool finished, auto) {
        const SchoolSavaData* school = SchoolManager::Save();
        if (!school || listIndex >= static_cast<int>(school->eachMissionInfo.size()) ||
            school->eachMissionInfo[listIndex].missionIndex != index)
            return;
        SchoolManager::Instance()->OnMissionAdvertEnd(listIndex, finished);
    });
}

void UI_MissionItem::OnGetButtonDown() {
    auto* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
    engine::SceneObject* dialog = panel ? panel->awardInfoPanel.get() : nullptr;
    auto* award = dialog ? dialog->getComponent<UI_AwardInfo>() : nullptr;
    if (!award) return;
    award->SetAwardInfo(missionListIndex, missionIndex, &gameObject());
    dialog->setActive(true);
}
