/*
 * Runs the seating of disciples for one mission and hands the result to SchoolManager to start it.
 * missionDiscipleIndex is the single source for the seats: tapping a free disciple fills the first
 * empty entry, tapping a seated head clears its entry, and the heads, power text and seat buttons
 * are then redrawn from it. A disciple sent back gets a new row in the free list, whose button
 * leads into SchoolManager. Beginning passes the seats to BeginMission and closes the dialog only
 * if the mission started.
 */
#include "features/school/UI_ChooseDisciple.h"

#include <algorithm>

#include "core/Utils.h"
#include "core/fx/AssetsManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "features/school/SchoolManager.h"
#include "features/school/SchoolWidgets.h"
#include "features/school/UI_SchoolMain.h"

REGISTER_COMPONENT(UI_ChooseDisciple)

namespace {

// Gives the configuration of the mission at a place in the saved list, or null if there is no save
// or the place is out of range, so callers need only one test.
const MissionStaticData* missionAt(int missionListIndex) {
    const SchoolSavaData* school = SchoolManager::Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return nullptr;
    return SchoolManager::Instance()->MissionConfig(school->eachMissionInfo[missionListIndex].missionIndex);
}

}  // namespace

void UI_ChooseDisciple::onCreate() {
    UIBase::ListenClick(begin_btn.get(), this, &UI_ChooseDisciple::OnBeginButtonDown);
    UIBase::ListenClick(close_btn.get(), this, &UI_ChooseDisciple::OnCloseButtonDown);
}

void UI_ChooseDisciple::onStart() {
    EnsureSeats();
}

// Gives 0 when the mission cannot be found, which EnsureSeats treats as no seats to make.
int UI_ChooseDisciple::SeatCount() const {
    const MissionStaticData* config = missionAt(missionListIndex);
    return config ? config->missionPerson : 0;
}

// Can be called repeatedly: once the vector has entries it is left alone, so the calls on start,
// on seating and on beginning do not wipe disciples already seated. A mission for three gives {-1,
// -1, -1}.
void UI_ChooseDisciple::EnsureSeats() {
    const int seats = SeatCount();
    // Seat counts other than one to three are not offered.
    if (!missionDiscipleIndex.empty() || seats < 1 || seats > 3) return;
    missionDiscipleIndex.assign(static_cast<size_t>(seats), -1);
}

// The order of these children is the order of missionDiscipleIndex: child j shows entry j.
engine::SceneObject* UI_ChooseDisciple::Seats() const {
    engine::SceneObject* summary = gameObject().find("UI_MissionItem");
    return school::childObject(summary, "MissionPerson");
}

engine::RectTransform* UI_ChooseDisciple::FreeContent() const {
    engine::SceneObject* content = school::childObject(&gameObject(), "Content");
    return content ? content->getComponent<engine::RectTransform>() : nullptr;
}

void UI_ChooseDisciple::RefreshChooseDisciplePanel(int listIndex, int /*missionIndex*/, int discipleIndex,
                                                   engine::SceneObject* freeDiscipleItem) {
    EnsureSeats();
    // The first empty seat is taken, and a disciple already seated is refused. From {4, -1, -1},
    // disciple 7 gives {4, 7, -1}; a second 7 changes nothing. With no seats made the search also
    // ends at end(), so the call returns.
    const auto seat = std::find(missionDiscipleIndex.begin(), missionDiscipleIndex.end(), -1);
    if (seat == missionDiscipleIndex.end() ||
        std::find(missionDiscipleIndex.begin(), missionDiscipleIndex.end(), discipleIndex) !=
            missionDiscipleIndex.end())
        return;
    *seat = discipleIndex;
    RedrawSeats();
    ShowPower();
    // The free row goes only after the disciple has a seat; the refusals above leave it in the
    // list.
    if (freeDiscipleItem) gameObject().world().destroy(freeDiscipleItem);
    // Has to come before BindSeatButtons, which copies missionListIndex into the seat handlers.
    missionListIndex = listIndex;
    BindSeatButtons();
}

void UI_ChooseDisciple::RedrawSeats() {
    engine::SceneObject* seats = Seats();
    SchoolManager* manager = SchoolManager::Instance();
    const AssetsManager* assets = AssetsManager::Ins().get();
    for (int j = 0; seats && j < seats->childCount() && j < static_cast<int>(missionDiscipleIndex.size());
         ++j) {
        engine::SceneObject* head = seats->child(j);
        auto* caption = head->getComponentInChildren<engine::Text>(true);
        auto* image = head->getComponent<engine::Image>();
        // An entry without a configuration is drawn as an empty seat, so a head freed a moment ago
        // loses its old name and picture.
        const DiscipleStaticData* config = manager->DiscipleConfig(missionDiscipleIndex[j]);
        if (!config) {
            if (caption) caption->setText({});
            if (image && assets) image->setSprite(assets->UI_Guild_icon_person);
            continue;
        }
        if (caption) caption->setText(config->name);
        if (image) image->setSprite(school::spriteAt(config->headicon));
    }
}

// Shows the summed power of the seated disciples against the mission's need: powers of 120 and 80
// with a need of 150 read "200/150". This is display only; whether the team is strong enough is
// decided by BeginMission.
void UI_ChooseDisciple::ShowPower() {
    const MissionStaticData* config = missionAt(missionListIndex);
    if (!config) return;
    int power = 0;
    for (const int d : missionDiscipleIndex)
        if (d != -1) power += SchoolManager::Instance()->DisciplePower(d);
    school::setChildText(gameObject().find("UI_MissionItem"), "NeedFighting_txt",
                         TextFormat::Format("{0}/{1}", power, config->needFighting));
}

void UI_ChooseDisciple::BindSeatButtons() {
    engine::SceneObject* seats = Seats();
    const engine::Ref<UI_ChooseDisciple> self(this);
    const int listIndex = missionListIndex;
    for (int j = 0; seats && j < seats->childCount(); ++j) {
        auto* button = seats->child(j)->getComponent<engine::Button>();
        if (!button) continue;
        // Heads beyond the mission's seat count have no entry and count as not taken, so their
        // buttons are switched off like those of empty seats.
        const bool taken = j < static_cast<int>(missionDiscipleIndex.size()) && missionDiscipleIndex[j] != -1;
        button->setInteractable(taken);
        if (taken)
            school::rebind(button, [self, listIndex, j] {
                if (UI_ChooseDisciple* dialog = self.get()) dialog->OnHeadiconItemDown(listIndex, j);
            });
    }
}

void UI_ChooseDisciple::OnHeadiconItemDown(int listIndex, int headiconIndex) {
    engine::Log::info("OnHeadiconItemDown");
    if (headiconIndex < 0 || headiconIndex >= static_cast<int>(missionDiscipleIndex.size())) return;
    // The disciple is copied out before its seat is cleared, since the new free row below needs
    // it. The other seats do not move up: freeing seat 0 of {4, 7, -1} leaves {-1, 7, -1}, and the
    // next disciple takes seat 0.
    const int disciple = missionDiscipleIndex[headiconIndex];
    if (disciple == -1) return;
    missionDiscipleIndex[headiconIndex] = -1;
    RedrawSeats();
    ShowPower();
    AddFreeDiscipleItem(listIndex, disciple);
    BindSeatButtons();
}

void UI_ChooseDisciple::AddFreeDiscipleItem(int listIndex, int discipleIndex) {
    engine::RectTransform* content = FreeContent();
    const AssetsManager* assets = AssetsManager::Ins().get();
    if (!content) return;
    engine::SceneObject* row = school::makeFrom(assets ? assets->prefab_UI_DiscipleItem_Free : std::string(),
                                                &content->gameObject(), "free disciple row");
    if (!row) return;
    SchoolManager::Instance()->SetDiscipleData(*row, discipleIndex, true);
    // The row is passed along with the tap so that it can be removed once its disciple is seated.
    const engine::Ref<engine::SceneObject> rowRef(row);
    school::rebind(row->getComponent<engine::Button>(), [listIndex, discipleIndex, rowRef] {
        SchoolManager::Instance()->OnDiscipleItemDown(listIndex, discipleIndex, rowRef.get());
    });
}

void UI_ChooseDisciple::OnBeginButtonDown() {
    // Makes sure BeginMission receives one entry per seat even if no disciple has been tapped yet.
    EnsureSeats();
    switch (SchoolManager::Instance()->BeginMission(missionListIndex, missionDiscipleIndex)) {
        case SchoolManager::StartResult::NoSeatTaken:
            Utils::ShowSignPopups(ExtensionLan::Lan("di_1"));
            return;
        case SchoolManager::StartResult::TooWeak:
            Utils::ShowSignPopups(ExtensionLan::Lan("战力不足"));
            return;
        // Closes nothing and shows no message; as with the two cases above, the dialog stays open
        // with its seats kept.
        case SchoolManager::StartResult::Refused:
            return;
        case SchoolManager::StartResult::Started:
            break;
    }
    // This destroys the dialog's own object, so no member may be used after it. The refresh that
    // follows goes through the SchoolManager singleton for that reason.
    OnCloseButtonDown();
    SchoolManager::Instance()->RefreshMissionPanel();
}

void UI_ChooseDisciple::OnCloseButtonDown() {
    // The panel's reference is cleared only if it points to this dialog, so closing an older one
    // does not drop the reference to a newer one.
    if (auto* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
        panel && panel->chooseDisciplePanel.get() == gameObject().getComponent<engine::RectTransform>())
        panel->chooseDisciplePanel = nullptr;
    school::destroyNow(&gameObject());
}
