// The school manager's drawing of the school panel's rows and of the dispatch dialog.
#include <algorithm>

#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/fx/AssetsManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/equipment/UI_EquipDetail.h"
#include "features/school/SchoolManager.h"
#include "features/school/SchoolWidgets.h"
#include "features/school/UI_ChooseDisciple.h"
#include "features/school/UI_SchoolMain.h"
#include "skills/SkillData.h"
#include "skills/SkillGroup.h"

namespace school {

// Draws the school panel's rows from the configuration and the saved school, and opens and refills
// the dispatch dialog. Widgets are looked up by child name on each draw, and button handlers keep
// indexes, so a press reads the record as it stands then. OnDispatchButtonDown makes the dialog
// and stores it in the panel's chooseDisciplePanel before refreshing it, because the refresh
// methods find the dialog through that field. A tap on a free disciple comes back through
// OnDiscipleItemDown, which checks for room and hands the choice to the dialog.
engine::SceneObject* makeFrom(const std::string& templatePath, engine::SceneObject* parent,
                              const char* what) {
    engine::SceneObject* made =
        templatePath.empty() ? nullptr : engine::Resources::instantiate(templatePath, parent);
    // An empty path and a failed instantiation end here alike; the quoted path in the log tells
    // them apart, an empty pair of quotes meaning that no path was given.
    if (!made) {
        engine::Log::error(std::string("No school template for the ") + what + " (\"" + templatePath + "\")");
        return nullptr;
    }
    made->transform().setLocalScale({1, 1, 1});
    return made;
}

}  // namespace school

namespace {

using school::child;
using school::setChildText;
using school::showChild;

const engine::Color kOpaque{1, 1, 1, 1};
const engine::Color kBlack{0, 0, 0, 1};

// Callers test the result for null and then go on with an empty path or a null sprite, so a row
// still gets its texts without the registry.
const AssetsManager* assets() {
    return AssetsManager::Ins().get();
}

// Null also when the panel exists but is inactive in the hierarchy, so the refreshes below do no
// work for a hidden panel.
UI_SchoolMain* shownPanel() {
    if (!UIMgr::HasInstance()) return nullptr;
    UI_SchoolMain* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

// Unlike shownPanel, this does not ask for the panel to be active. The dialog is reached through
// the panel's chooseDisciplePanel, so a dialog not stored there is not found.
UI_ChooseDisciple* openDialog() {
    UI_SchoolMain* panel =
        UIMgr::HasInstance() ? UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name) : nullptr;
    engine::RectTransform* rect = panel ? panel->chooseDisciplePanel.get() : nullptr;
    return rect ? rect->gameObject().getComponent<UI_ChooseDisciple>() : nullptr;
}

// A null sprite is still handed to the image; it is a missing image that is skipped.
void setSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
    if (image) image->setSprite(std::move(sprite));
}

void setColour(engine::Graphic* graphic, engine::Color colour) {
    if (graphic) graphic->setColor(colour);
}

// One flag drives both the button's reaction and its "Sign_img" mark, so the two cannot disagree.
// The face is chosen by the caller and should follow the same flag.
void setButton(engine::Button* button, bool reacts, const std::shared_ptr<const engine::Sprite>& face) {
    if (!button) return;
    button->setInteractable(reacts);
    SchoolManager::ChangeButtonImage(button, face);
    showChild(&button->gameObject(), "Sign_img", reacts);
}

// The head icon's caption (its text among its children) and picture.
void setHead(engine::SceneObject* head, const std::string& name,
             std::shared_ptr<const engine::Sprite> picture, bool setPicture) {
    if (!head) return;
    if (auto* caption = head->getComponentInChildren<engine::Text>(true)) caption->setText(name);
    // The flag tells "leave the picture alone" from "set it to nothing", which a null picture by
    // itself could not.
    if (setPicture) setSprite(head->getComponent<engine::Image>(), std::move(picture));
}

// May return null; setHead accepts that, so the two calls can be nested without a check.
engine::SceneObject* addHead(engine::SceneObject* parent) {
    const AssetsManager* a = assets();
    return school::makeFrom(a ? a->prefab_HeadIcon_img : std::string(), parent, "head icon");
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Rows

std::string SchoolManager::GetSkillInfo(int discipleIndex) const {
    const DiscipleStaticData* config = DiscipleConfig(discipleIndex);
    if (!config) return {};
    std::string info;
    for (const auto& effect : config->skill) {
        const std::string shown = UI_EquipDetail::Effect2Str(effect);
        // An effect with no text adds no line, so the result can have fewer lines than the
        // disciple has effects.
        if (shown.empty()) continue;
        const size_t comma = shown.find(',');
        if (comma == std::string::npos) {
            info += shown + "\n";
            continue;
        }
        // Joins the first two comma-separated parts and drops the rest: "A,5,B" has commas at 1
        // and 3, so "A" and one character from 2 give "A5". With a single comma, npos as the
        // length takes everything after it.
        const size_t next = shown.find(',', comma + 1);
        info += shown.substr(0, comma) +
                shown.substr(comma + 1, next == std::string::npos ? next : next - comma - 1) + "\n";
    }
    return info;
}

// Without a configuration, a saved entry and a school record the row is left untouched, so the
// code below can use all three freely.
void SchoolManager::SetDiscipleData(engine::SceneObject& item, int discipleIndex, bool isFreeDisciple) {
    const DiscipleStaticData* config = DiscipleConfig(discipleIndex);
    const DiscipleSavaData* saved = SavedDisciple(discipleIndex);
    const SchoolSavaData* school = Save();
    if (!config || !saved || !school) return;
    setChildText(&item, "Name_txt", config->name);
    setChildText(&item, "Level_txt", TextFormat::Format(ExtensionLan::Lan("等级：{0}"), saved->level));
    setChildText(&item, "Fighting_txt",
                 TextFormat::Format(ExtensionLan::Lan("战力：{0}"), DisciplePower(discipleIndex)));
    setChildText(&item, "Info_txt", GetSkillInfo(discipleIndex));
    // A free row ends here: its buttons, state and pictures are not touched by this method.
    if (isFreeDisciple) return;

    setChildText(&item, "UnlockLevel_txt",
                 TextFormat::Format(ExtensionLan::Lan("{0}级解锁"), config->unlockSkillLevel));
    const AssetsManager* a = assets();
    auto* info = child<engine::Text>(&item, "Info_txt");
    auto* head = child<engine::Image>(&item, "HeadIcon_img");
    const int index = discipleIndex;
    // State 0 is a disciple not yet recruited, 1 an idle one and 2 one on a mission.
    // RefreshFreeDisciplePanel lists state 1 by the same numbers.
    if (saved->state != 0) {
        // Both branches set these five widgets, because the same row may be drawn again after a
        // recruit and must lose what the other branch showed.
        showChild(&item, "ExpInfo_txt", true);
        showChild(&item, "State", true);
        showChild(&item, "Upgrade_btn", true);
        showChild(&item, "RecruitInfo_txt", false);
        showChild(&item, "Recruit_btn", false);
        setColour(item.getComponent<engine::Image>(), kOpaque);
        setSprite(head, school::spriteAt(config->headicon));
        const bool canLevel = CanLevelUp(discipleIndex);
        auto* upgrade = child<engine::Button>(&item, "Upgrade_btn");
        setButton(upgrade, canLevel,
                  a ? (canLevel ? a->UI_Guild_button_yellow : a->UI_Guild_button_Gray) : nullptr);
        // The unlock level itself counts: with an unlock level of 5, level 4 shows faded effects
        // and the unlock line, level 5 black effects and no line.
        const bool counts = saved->level >= config->unlockSkillLevel;
        setColour(info, counts ? kBlack : engine::Color{0, 0, 0, 0.3f});
        showChild(&item, "UnlockLevel_txt", !counts);
        // Rebinding matters because rows are redrawn: handlers that piled up would upgrade several
        // times for one press. The handler captures the index rather than config or saved, as
        // those pointers may no longer hold when the button is pressed.
        school::rebind(upgrade, [index] {
            SchoolManager* manager = SchoolManager::Instance();
            SchoolSavaData* now = Save();
            const DiscipleStaticData* c = manager->DiscipleConfig(index);
            if (!now || !c || index >= static_cast<int>(now->discipleSavaData.size())) return;
            // The row is drawn only while the button may be pressed; a press that no longer may is ignored.
            if (!manager->CanLevelUp(index)) return;
            manager->OnUpgradeButtonDown(*c, now->discipleSavaData[index]);
        });
        // The experience needed grows with the level: at level 3 with addExp 100 and 120 saved,
        // the row shows "120/300".
        setChildText(&item, "ExpInfo_txt",
                     TextFormat::Format("{0}/{1}", saved->exp, saved->level * config->addExp));
        const bool busy = saved->state == 2;
        setChildText(&item, "State_txt", ExtensionLan::Lan(busy ? "任务中" : "空闲中"));
        setSprite(child<engine::Image>(&item, "State"),
                  a ? (busy ? a->UI_Guild_person_inMission : a->UI_Guild_person_free) : nullptr);
        return;
    }
    showChild(&item, "ExpInfo_txt", false);
    showChild(&item, "State", false);
    showChild(&item, "Upgrade_btn", false);
    showChild(&item, "RecruitInfo_txt", true);
    showChild(&item, "Recruit_btn", true);
    // Half transparency sets an unrecruited disciple apart; the recruited branch puts the full
    // colour back once the row is redrawn.
    setColour(item.getComponent<engine::Image>(), engine::Color{1, 1, 1, 0.5f});
    setColour(info, engine::Color{0, 0, 0, 0.3f});
    const bool canRecruit = CanRecruit(discipleIndex);
    auto* recruit = child<engine::Button>(&item, "Recruit_btn");
    setButton(recruit, canRecruit,
              a ? (canRecruit ? a->UI_Guild_button_green : a->UI_Guild_button_Gray) : nullptr);
    setSprite(head, school::spriteAt(config->unlockIcon));
    // As with the upgrade, the right to recruit is tested again at the press, since the record may
    // have changed after the row was drawn.
    school::rebind(recruit, [index] {
        SchoolManager* manager = SchoolManager::Instance();
        SchoolSavaData* now = Save();
        const DiscipleStaticData* c = manager->DiscipleConfig(index);
        if (!now || !c || !manager->CanRecruit(index)) return;
        manager->OnRecruitButtonDown(*c, now->discipleSavaData[index]);
    });
    setChildText(&item, "RecruitInfo_txt", TextFormat::Format("X{0}", config->recruitExp));
}

void SchoolManager::ShowMissionItem(engine::Image* image, engine::Text* caption, int missionIndex) const {
    const MissionStaticData* config = MissionConfig(missionIndex);
    // A mission without a configuration is treated as one that pays no item, which hides the
    // picture at the end. This also keeps config from being read in the branches below when it is
    // null.
    const ItemType kind = config ? config->itemType : ItemType::None;
    // Cleared first, because just the skill branch writes a caption; a reused widget would
    // otherwise keep the name of an earlier skill.
    if (caption) caption->setText({});
    if (kind == ItemType::Equip) {
        // A temporary piece, built to find the icon that belongs to this identity and level; it is
        // not given to the player.
        const PlayerEquipment piece(config->equipIdentity, config->equipLevel);
        const auto* setup = piece.qualitySetup();
        setSprite(image, setup ? school::spriteAt(setup->icon) : nullptr);
    } else if (kind == ItemType::Skill) {
        const SkillGroup* group = GameManager::HasInstance()
                                      ? GameManager::Instance()->GetSkillGroup(config->skillType_big)
                                      : nullptr;
        // The configured number counts from 1 and the group's places from 0, so 1 becomes place 0.
        const int place = config->skillType_small - 1;
        setSprite(image, group ? school::spriteAt(group->GetIcon(place)) : nullptr);
        const auto* row = group ? group->GetSingleSkillData(place) : nullptr;
        if (caption && row && row->skillData) caption->setText(row->skillData->skillName);
    }
    // Set in both directions, so a picture hidden for one mission returns when the widget is
    // reused for a mission that pays an item.
    if (image) image->gameObject().setActive(kind != ItemType::None);
}

void SchoolManager::SetMissionData(engine::SceneObject& item, int missionListIndex) {
    const SchoolSavaData* school = Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return;
    // A reference into the saved list, good for this call; the handler below therefore copies the
    // indexes instead.
    const MissionSavaData& mission = school->eachMissionInfo[missionListIndex];
    const MissionStaticData* config = MissionConfig(mission.missionIndex);
    if (!config) return;
    const AssetsManager* a = assets();
    const bool started = mission.missionState != 0;
    showChild(&item, "Dispatch_btn", !started);
    showChild(&item, "ReduceTime_btn", started);
    // Hidden for a waiting mission; for a started one this method leaves the button as it is.
    if (!started) showChild(&item, "Get_btn", false);
    setSprite(child<engine::Image>(&item, "MissionName"),
              a ? (started ? a->UI_Guild_frame_miss_1 : a->UI_Guild_frame_miss_2) : nullptr);
    setChildText(&item, "MissionName_txt", config->missionName);
    setChildText(&item, "NeedFighting_txt",
                 TextFormat::Format("{0}/{1}", MissionPower(missionListIndex), config->needFighting));
    setChildText(&item, "MissionTime_txt", Utils::GetTimeString(static_cast<float>(config->time)));

    engine::SceneObject* seats = school::childObject(&item, "MissionPerson");
    const std::vector<int>& sent = mission.discipleIndexList;
    auto nameOf = [this](int d) {
        const DiscipleStaticData* c = DiscipleConfig(d);
        return c ? c->name : std::string();
    };
    // With the right number of seats already there, a redraw just renames them. A row without
    // seats for a mission of 3 gets 3 icons; if 2 disciples were sent, the third has an empty
    // name.
    if (seats && seats->childCount() == config->missionPerson) {
        for (size_t j = 0; j < sent.size() && static_cast<int>(j) < seats->childCount(); ++j)
            setHead(seats->child(static_cast<int>(j)), nameOf(sent[j]), nullptr, false);
    } else if (seats && config->missionPerson > 0) {
        for (int j = 0; j < config->missionPerson; ++j)
            setHead(addHead(seats), j < static_cast<int>(sent.size()) ? nameOf(sent[j]) : std::string(),
                    nullptr, false);
    }
    // A separate pass, so that kept and newly made seats both get their pictures. It is bounded by
    // the real child count too, since an icon may have failed to be made. Seats beyond the sent
    // disciples keep their picture.
    for (size_t j = 0; seats && j < sent.size() && static_cast<int>(j) < seats->childCount(); ++j) {
        const DiscipleStaticData* c = DiscipleConfig(sent[j]);
        setSprite(seats->child(static_cast<int>(j))->getComponent<engine::Image>(),
                  c ? school::spriteAt(c->headicon) : nullptr);
    }

    engine::Image* itemImage = child<engine::Image>(&item, "Item_img");
    ShowMissionItem(itemImage, child<engine::Text>(&item, "Item_txt"), mission.missionIndex);
    const int listIndex = missionListIndex;
    const int missionIndex = mission.missionIndex;
    // The list index is a position in the saved list, so a row must be drawn again when an entry
    // before it is removed. The mission index goes along for the SavedMission lookup made on
    // opening.
    school::rebind(child<engine::Button>(&item, "Dispatch_btn"), [listIndex, missionIndex] {
        SchoolManager::Instance()->OnDispatchButtonDown(listIndex, missionIndex);
    });
}

// Can be called whether or not the panel is open; without a shown panel it does nothing.
void SchoolManager::RefreshDisciplePanel() {
    if (UI_SchoolMain* panel = shownPanel()) {
        panel->RefreshSchoolPanel();
        panel->RefreshDisciplePanel();
    }
}

void SchoolManager::RefreshMissionPanel() {
    if (UI_SchoolMain* panel = shownPanel()) {
        panel->RefreshSchoolPanel();
        panel->RefreshMissionPanel();
    }
}

void SchoolManager::SetContentSize(engine::RectTransform* content, int count) {
    if (!content) return;
    const auto* grid = content->gameObject().getComponent<engine::GridLayoutGroup>();
    if (!grid) return;
    // Spacing is counted for each row, the last included: cells of 100, spacing 10, top padding 20
    // and 3 rows give 110 * 3 + 20 = 350. A negative count is taken as 0, and the width is kept.
    const float height = (grid->cellSize().y + grid->spacing().y) * static_cast<float>(std::max(count, 0)) +
                         static_cast<float>(grid->padding().top);
    content->setSizeDelta({content->sizeDelta().x, height});
}

void SchoolManager::ChangeButtonImage(engine::Button* btn, std::shared_ptr<const engine::Sprite> sprite) {
    if (!btn) return;
    // Changes the image on the button's own object, not one on a child.
    if (auto* image = btn->gameObject().getComponent<engine::Image>()) image->setSprite(std::move(sprite));
}

// ---------------------------------------------------------------------------------------------------------
// The dispatch dialog

void SchoolManager::OnDispatchButtonDown(int missionListIndex, int missionIndex) {
    UI_SchoolMain* panel = shownPanel();
    const AssetsManager* a = assets();
    // Checked before an open dialog is closed, so a refused request leaves that dialog as it was.
    if (!panel || !SavedMission(missionListIndex, missionIndex)) {
        engine::Log::warning("The dispatch dialog has no school panel or mission " +
                             std::to_string(missionListIndex));
        return;
    }
    // One dialog at a time: it covers the panel, so a second can only come from code.
    if (UI_ChooseDisciple* open = openDialog()) open->OnCloseButtonDown();
    engine::SceneObject* made = school::makeFrom(a ? a->prefab_UI_ChooseDisciplePanel : std::string(),
                                                 &panel->gameObject(), "dispatch dialog");
    auto* dialog = made ? made->getComponent<UI_ChooseDisciple>() : nullptr;
    auto* rect = made ? made->getComponent<engine::RectTransform>() : nullptr;
    if (!dialog || !rect) {
        // A copy lacking either component is removed at once, as nothing would refer to it and it
        // would stay on the panel.
        if (made) school::destroyNow(made);
        return;
    }
    // Anchors at opposite corners with zero offsets stretch the dialog over the whole panel.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
    made->transform().setLocalPosition({0, 0, 0});
    // Must come before the refreshes below: they look the dialog up through this field and would
    // return early without it, leaving the dialog unfilled.
    panel->chooseDisciplePanel = rect;
    dialog->missionIndex = missionIndex;
    dialog->missionListIndex = missionListIndex;
    SetContentSize(dialog->FreeContent(), GetFreeDiscipleCount());
    RefreshChooseDisciplePanel(missionListIndex, missionIndex);
    RefreshFreeDisciplePanel(missionListIndex);
}

void SchoolManager::RefreshChooseDisciplePanel(int missionListIndex, int missionIndex) {
    UI_ChooseDisciple* dialog = openDialog();
    const MissionStaticData* config = MissionConfig(missionIndex);
    if (!dialog || !config) return;
    // The texts are looked up beneath this child, so widgets of the same name elsewhere in the
    // dialog are not hit.
    engine::SceneObject* summary = dialog->gameObject().find("UI_MissionItem");
    setChildText(summary, "MissionName_txt", config->missionName);
    setChildText(summary, "NeedFighting_txt",
                 TextFormat::Format("{0}/{1}", MissionPower(missionListIndex), config->needFighting));
    setChildText(summary, "MissionTime_txt", Utils::GetTimeString(static_cast<float>(config->time)));
    engine::SceneObject* seats = dialog->Seats();
    // Seats are added when their number differs from the mission's, so refilling a dialog that
    // already has 3 seats for 3 disciples adds none. The empty caption clears the template's text.
    if (seats && seats->childCount() != config->missionPerson && config->missionPerson > 0)
        for (int j = 0; j < config->missionPerson; ++j) setHead(addHead(seats), {}, nullptr, false);
}

// Rebuilds the list from the saved states. The content's height is not set here but when the
// dialog opens, from the free count.
void SchoolManager::RefreshFreeDisciplePanel(int missionListIndex) {
    UI_ChooseDisciple* dialog = openDialog();
    const SchoolSavaData* school = Save();
    engine::RectTransform* content = dialog ? dialog->FreeContent() : nullptr;
    if (!content || !school) return;
    // The old rows leave their parent at once, so the new ones do not line up behind them in this
    // frame.
    school::destroyChildren(&content->gameObject());
    for (int i = 0; i < static_cast<int>(school->discipleSavaData.size()); ++i)
        if (school->discipleSavaData[i].state == 1 && DiscipleConfig(i))
            dialog->AddFreeDiscipleItem(missionListIndex, i);
}

void SchoolManager::OnDiscipleItemDown(int missionListIndex, int discipleIndex,
                                       engine::SceneObject* freeDiscipleItem) {
    UI_ChooseDisciple* dialog = openDialog();
    const SchoolSavaData* school = Save();
    if (!dialog || !school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return;
    const MissionStaticData* config = MissionConfig(school->eachMissionInfo[missionListIndex].missionIndex);
    if (!config) return;
    // Comes before the count, which reads the seat list this call prepares.
    dialog->EnsureSeats();
    const auto& seats = dialog->missionDiscipleIndex;
    // An empty seat holds -1, so {4, -1, 7} counts as 2 taken, and a mission for 3 has room for
    // one more.
    const int taken =
        static_cast<int>(std::count_if(seats.begin(), seats.end(), [](int s) { return s != -1; }));
    if (taken >= config->missionPerson) {
        Utils::ShowSignPopups(ExtensionLan::Lan("人数已满"));
        return;
    }
    // This is the dialog's own method, not the manager's of the same name; it also gets the chosen
    // disciple and the tapped row.
    dialog->RefreshChooseDisciplePanel(missionListIndex, dialog->missionIndex, discipleIndex,
                                       freeDiscipleItem);
}
