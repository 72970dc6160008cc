/*
 * Leads the player through two newly opened features with tables of steps that
 * GuidePanel::PresentStep walks in order. The callbacks in the tables capture nothing and reach
 * their panel through the GuidePanel reference, so what one step finds or makes is kept in the
 * panel's refs for later ones. The first tap opens the feature's panel and stores it; later steps
 * look up their controls through that ref, and a null control makes the walk pass the step over.
 * The end of a table closes the feature's panel and reports the tutorial as finished.
 */
#include "tutorials/guides/FeatureGuides.h"

#include "core/GameManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "features/acupoints/UI_Acupoints.h"
#include "features/equipment/EquipItem.h"
#include "features/equipment/UI_EquipDetail.h"
#include "features/equipment/UI_Pack.h"
#include "screens/main/UI_Main.h"

REGISTER_COMPONENT(UI_OpenAcupointGuide)
REGISTER_COMPONENT(UI_OpenEquipmentGuide)

namespace {

using Condition = GuideManager::ConditionGuideState;
using Tap = GuideStep::Tap;

// ---------------------------------------------------------------------------------------------
// The meridians

UI_OpenAcupointGuide& acu(GuidePanel& p) {
    // The cast is unchecked: acupointSteps may be run only by a UI_OpenAcupointGuide, as its Begin
    // does.
    return static_cast<UI_OpenAcupointGuide&>(p);
}
UI_Acupoints* acuPanel(GuidePanel& p) {
    // Null until the tap of the first step has opened the panel, so callers test it.
    return acu(p).ui_Acupoints.get();
}
template <class T>
engine::SceneObject* acuControl(GuidePanel& p, engine::Ref<T> UI_Acupoints::*control) {
    // Takes a pointer to member, so a step can name its control before the panel exists. The panel
    // is looked up when the step is shown.
    UI_Acupoints* panel = acuPanel(p);
    return panel ? objectOf(panel->*control) : nullptr;
}
// Keeps the copy a step made in the tutorial's field of that name.
void keepCopy(GuidePanel& p, engine::Ref<engine::Button>& field) {
    // Works inside a tapped callback because the tap hides the copy but leaves stepCopy_ set until
    // the next step is prepared. Without a copy the field keeps its old value.
    if (engine::SceneObject* copy = p.stepCopy()) field = copy->getComponent<engine::Button>();
}

// Alpha values of the black overlay: 1/255 is about 0.004, practically invisible, and 64/255 is
// about 0.25.
constexpr float kClear = 1.0f / 255.0f;
constexpr float kDim = 64.0f / 255.0f;

// The table is static because RunSteps keeps only a pointer to it, which taps and timers still use
// after Begin has returned. In each entry the callback before the tapped one is show, which runs
// before the target is looked up.
const std::vector<GuideStep>& acupointSteps() {
    static const std::vector<GuideStep> steps{
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_Main* main = p.mainScreen();
             return main ? objectOf(main->AcupointsButton) : nullptr;
         },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{-150, -150},
         "经脉系统已开启",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, acu(p).acuButton);
             // Stored before the step moves on, since the targets of the steps that follow are
             // read through this ref.
             acu(p).ui_Acupoints = UIMgr::Instance()->OpenUI<UI_Acupoints>("UI_Acupoints");
             // Brings the tutorial back above the panel just opened, so that the copies, finger
             // and bubble laid over its controls can be seen.
             p.ToTop();
         }},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::DoGainPowerButton); },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{0, 225},
         "通过打坐可以获得真气，用于打通经脉",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, acu(p).gainPowerbutton);
             const auto* addition = GameManager::Instance()->GetAdditionData();
             // A meditation already running is not started again; the step still moves on after
             // its half second.
             if (addition && !addition->inGainAcuPower) GameManager::Instance()->SyncGainAcuPower();
         },
         0.5f},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::SkipButton); },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{0, 225},
         "打坐过程很漫长，让我们来加速一下",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, acu(p).skipButton);
             // The speed-up the panel's button gives for an advert, here without one.
             GameManager::Instance()->FasterGainAcuPower();
         },
         0.5f},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::GainButton); },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{80, 225},
         "打坐结束时可以获得真气",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, acu(p).getButton);
             if (UI_Acupoints* panel = acuPanel(p)) panel->NormalGain();
             // Clears the overlay for the one second until the next step, whose show callback dims
             // it again to kDim and holds the result for three seconds.
             acu(p).SetOverlayAlpha(kClear);
         },
         1},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::AcupowerText); },
         Tap::Look,
         {{0, -70}},
         engine::Vec2{-150, -125},
         "现在你获得了真气，去尝试打通经脉吧",
         [](GuidePanel& p) { acu(p).SetOverlayAlpha(kDim); },
         nullptr,
         3},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::GainAcuButton); },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{-50, -125},
         "点击这里可以查看经脉",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, acu(p).acupointsButton);
             if (UI_Acupoints* panel = acuPanel(p)) panel->SelectAcuPanel();
         }},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::gainPointButton); },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{0, 225},
         "拥有足够真气时可以点击这里打通经脉",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, acu(p).gainPointButton);
             if (UI_Acupoints* panel = acuPanel(p)) panel->GainPoint();
             // The same pause as after collecting the power: nearly clear for one second, then
             // dimmed while the raised attack is pointed out.
             acu(p).SetOverlayAlpha(kClear);
         },
         1},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::pointAtkText); },
         Tap::Look,
         {{-50, -90}},
         engine::Vec2{0, -125},
         "恭喜你打通了一个穴位，现在你的攻击力提升了",
         [](GuidePanel& p) { acu(p).SetOverlayAlpha(kDim); },
         nullptr,
         3},
        {[](GuidePanel& p) { return acuControl(p, &UI_Acupoints::BackButton); },
         Tap::Copy,
         {{0, -70}},
         std::nullopt,
         nullptr,
         nullptr,
         [](GuidePanel& p) { keepCopy(p, acu(p).backButton); }},
    };
    return steps;
}

}  // namespace

void UI_OpenAcupointGuide::SetOverlayAlpha(float alpha) {
    // Acts on the Image of the tutorial's own object; without one the steps run on with no change
    // of colour.
    if (auto* overlay = getComponent<engine::Image>()) overlay->setColor({0, 0, 0, alpha});
}

void UI_OpenAcupointGuide::Begin() {
    // The back button's step does not close the panel itself; this finish does, by name. It is
    // also reached when steps cannot be shown: if the main screen is missing on a fresh panel,
    // nothing opens UI_Acupoints, so all nine steps are passed over in one go and the tutorial
    // finishes at once.
    RunSteps(acupointSteps(), [this] { FinishCondition(Condition::OpenAcupointGuide, {"UI_Acupoints"}); });
}

// ---------------------------------------------------------------------------------------------
// Equipment

namespace {

UI_OpenEquipmentGuide& eq(GuidePanel& p) {
    // Unchecked like acu: the equipment table belongs to UI_OpenEquipmentGuide alone.
    return static_cast<UI_OpenEquipmentGuide&>(p);
}
UI_Pack* bag(GuidePanel& p) {
    return eq(p).ui_Pack.get();
}
UI_EquipDetail* detail(GuidePanel& p) {
    // Set only by the tap on the piece, after showDetail has run; null before that.
    return eq(p).ui_EquipDetail.get();
}

// The first item of the bag's list.
EquipItem* firstBagItem(GuidePanel& p) {
    UI_Pack* pack = bag(p);
    engine::RectTransform* list = pack ? pack->PackGroup.get() : nullptr;
    // Only the first child is considered. An empty list, or a first child that is inactive or
    // about to be destroyed, gives null instead of trying the next one.
    if (!list || list->gameObject().childCount() == 0) return nullptr;
    engine::SceneObject* first = list->gameObject().child(0);
    if (!GuidePanel::Usable(first)) return nullptr;
    return first->getComponent<EquipItem>();
}

// The worn slot of the piece's type and where the bubble goes beside it.
struct WornSlot {
    // A pointer to member, so the slot can be chosen from the type alone and applied to the bag
    // later.
    engine::Ref<engine::Image> UI_Pack::*slot;
    engine::Vec2 bubble;
};
WornSlot wornSlotOf(EquipmentData::EquipmentTpye type) {
    switch (type) {
        case EquipmentData::EquipmentTpye::Armor:
            return {&UI_Pack::Armor, {-125, -125}};
        case EquipmentData::EquipmentTpye::Shoe:
            return {&UI_Pack::Shoot, {125, -125}};
        case EquipmentData::EquipmentTpye::Item:
            return {&UI_Pack::Accessory, {-125, -125}};
        case EquipmentData::EquipmentTpye::Weapon:
            break;
    }
    // Weapon leaves the switch and lands here, as would a value outside the enum, so a slot is
    // returned in every case.
    return {&UI_Pack::Weapon, {125, -125}};
}
EquipmentData::EquipmentTpye pieceType(GuidePanel& p) {
    const EquipItem* item = eq(p).equipItem.get();
    // The conditional yields a temporary optional, which the const reference keeps alive to the
    // end of the function. A missing copy or missing data counts as a weapon.
    const auto& piece = item ? item->equipment() : std::nullopt;
    return piece && piece->equipmentData ? piece->equipmentData->equipmentTpye
                                         : EquipmentData::EquipmentTpye::Weapon;
}

// The steps lean on each other through the panel's refs. With an empty bag on a fresh panel, step
// 2 makes no copy and is passed over; its tap then never sets ui_EquipDetail, so steps 3 and 4,
// upgrading and wearing, are passed over as well.
const std::vector<GuideStep>& equipmentSteps() {
    static const std::vector<GuideStep> steps{
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_Main* main = p.mainScreen();
             return main ? objectOf(main->PackButton) : nullptr;
         },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{150, -150},
         "装备系统已开启",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, eq(p).packButton);
             eq(p).ui_Pack = UIMgr::Instance()->OpenUI<UI_Pack>("UI_Pack");
             p.ToTop();
         },
         0.5f},
        // A copy of the first bag item, set up as an unworn piece, over the real one.
        {[](GuidePanel& p) -> engine::SceneObject* {
             // Reads the copy that this step's own show callback has just made; after an early
             // return there it is null.
             EquipItem* copy = eq(p).equipItem.get();
             return copy ? objectOf(copy->BgQuality) : nullptr;
         },
         Tap::Own,
         {{0, -70}},
         engine::Vec2{125, -125},
         "点击装备可以看到详细信息",
         [](GuidePanel& p) {
             EquipItem* real = firstBagItem(p);
             if (!real || !real->equipment()) return;
             engine::SceneObject* copy = p.CopyOver(&real->gameObject(), true);
             auto* item = copy ? copy->getComponent<EquipItem>() : nullptr;
             if (!item) return;
             // The copy's own tap is the step's alone.
             item->setEnabled(false);
             item->SetupEquip(*real->equipment(), false, true);
             // Laid over a second time because SetupEquip comes after CopyOver: position, scale
             // and size match the real item again, whatever the setup changed.
             GuidePanel::LayOver(copy, &real->gameObject(), true);
             eq(p).equipItem = item;
         },
         [](GuidePanel& p) {
             EquipItem* copy = eq(p).equipItem.get();
             if (!copy) return;
             // This step taps its own object and has no stepCopy_ for the tap to hide, so the copy
             // is hidden here. It is not destroyed, because pieceType still reads the type from it
             // two steps after wearing is offered or sooner.
             copy->gameObject().setActive(false);
             copy->showDetail();
             // Looked up only after showDetail, which is what brings the detail panel up.
             eq(p).ui_EquipDetail = UIMgr::Instance()->FindUI<UI_EquipDetail>("UI_EquipDetail");
             p.ToTop();
         },
         0.5f},
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_EquipDetail* d = detail(p);
             return d ? objectOf(d->btnUpgrade) : nullptr;
         },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{-80, 235},
         "回收没用的装备可以获得铁块，点击升级可以消耗铁块升级装备",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, eq(p).enhanceButton);
             if (UI_EquipDetail* d = detail(p)) d->Upgrade();
         },
         0.5f},
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_EquipDetail* d = detail(p);
             return d ? objectOf(d->btnSuit) : nullptr;
         },
         Tap::Copy,
         {{0, -70}},
         engine::Vec2{80, 225},
         "好了，现在点击装备按钮",
         nullptr,
         [](GuidePanel& p) {
             keepCopy(p, eq(p).suitButton);
             // The next step copies the worn slot half a second later, so the piece has to be in
             // the slot by then.
             if (UI_EquipDetail* d = detail(p)) d->Suit();
         },
         0.5f},
        // The worn slot of the piece's type, copied in its own place; the finger on its piece.
        {[](GuidePanel& p) -> engine::SceneObject* {
             // Points at the piece inside the copied slot, not at the slot; a slot without a piece
             // passes the step over.
             engine::SceneObject* slot = eq(p).suitItem.get();
             EquipItem* piece = slot ? slot->getComponentInChildren<EquipItem>() : nullptr;
             return piece ? &piece->gameObject() : nullptr;
         },
         Tap::Look,
         {{0, -70}},
         std::nullopt,
         "现在你已经装备了第一件装备",
         [](GuidePanel& p) {
             UI_Pack* pack = bag(p);
             // The slot and the bubble both depend on the type, so the entry has no fixed bubble
             // and places it in its last callback, once the finger stands. Armor, for example,
             // gives the Armor slot and a bubble at {-125, -125} from the finger.
             const WornSlot worn = wornSlotOf(pieceType(p));
             engine::Image* slot = pack ? (pack->*worn.slot).get() : nullptr;
             if (!slot) return;
             engine::SceneObject* copy = p.CopyOver(&slot->gameObject(), true);
             if (!copy) return;
             for (EquipItem* item : copy->getComponentsInChildren<EquipItem>(true)) {
                 // The copy is only looked at: its items are switched off and their quality
                 // backgrounds no longer drawn.
                 item->setEnabled(false);
                 if (item->BgQuality) item->BgQuality->setEnabled(false);
             }
             eq(p).suitItem = copy;
         },
         nullptr,
         3,
         false,
         [](GuidePanel& p) { p.PlaceHint(wornSlotOf(pieceType(p)).bubble); }},
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_Pack* pack = bag(p);
             return pack ? objectOf(pack->btnSelect) : nullptr;
         },
         Tap::Look,
         {{0, -120}},
         engine::Vec2{0, -125},
         "你的血量和攻击力都获得了提升",
         [](GuidePanel& p) {
             // A step that is only looked at has no tap to clear up after it, so the slot copy of
             // the step before is hidden here.
             if (engine::SceneObject* slot = eq(p).suitItem.get()) slot->setActive(false);
         },
         nullptr,
         3},
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_Pack* pack = bag(p);
             return pack ? objectOf(pack->backButton) : nullptr;
         },
         Tap::Copy,
         {{0, -70}},
         std::nullopt,
         nullptr,
         nullptr,
         [](GuidePanel& p) { keepCopy(p, eq(p).backButton); }},
    };
    return steps;
}

}  // namespace

void UI_OpenEquipmentGuide::Begin() {
    // The request flag stays up after the finish, and the guide manager refuses a recorded tutorial.
    RunSteps(equipmentSteps(), [this] { FinishCondition(Condition::OpenEquipmentGuide, {"UI_Pack"}); });
}
