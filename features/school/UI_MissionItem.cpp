#include "features/school/UI_MissionItem.h"

#include "core/Utils.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_AwardInfo.h"
#include "features/school/UI_SchoolMain.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_MissionItem)

namespace {

void setLabel(const engine::Ref<engine::Text>& time, const char* caption) {
    engine::SceneObject* label = time ? time->gameObject().find("txt") : nullptr;
    if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
        text->setText(ExtensionLan::Lan(caption));
}

}  // namespace

void UI_MissionItem::onCreate() {
    UIBase::ListenClick(reduceTime_btn.get(), this, &UI_MissionItem::OnReduceTimeButtonDown);
    UIBase::ListenClick(get_btn.get(), this, &UI_MissionItem::OnGetButtonDown);
}

void UI_MissionItem::onUpdate() {
    const SchoolSavaData* school = SchoolManager::Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return;
    if (!school->eachMissionInfo[missionListIndex].isTask) {
        setLabel(cutdown_txt, "任务时间");
        return;
    }
    const float rest = SchoolManager::Instance()->GetTaskRestTime(missionListIndex, missionIndex);
    if (rest <= 0) {
        setShown(cutdown_txt, false);
        setText(cutdown_txt, {});
        setShown(reduceTime_btn, false);
        setShown(get_btn, true);
        return;
    }
    setShown(cutdown_txt, true);
    setText(cutdown_txt, Utils::GetTimeString(rest));
    setShown(reduceTime_btn, true);
    setShown(get_btn, false);
    setLabel(cutdown_txt, "进行中");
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
