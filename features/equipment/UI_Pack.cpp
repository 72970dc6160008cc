/*
 * Fills the equipment panel from the save record and the hero's worn set, and turns its buttons
 * into changes of that state. onCreate does what outlasts an opening: page widths, the hero model
 * and two fixed listeners. OnView pauses the battle and runs SetUpHero and SetUpPack; OnDisview
 * resumes it. Both fillers take their cells from one object pool, so each returns its old cells
 * before it takes new ones. Sorting and dissolving change the record first and then run SetUpPack
 * again.
 */
#include "features/equipment/UI_Pack.h"

#include <algorithm>
#include <cmath>

#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/fx/ObjPool.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "features/equipment/EquipItem.h"
#include "features/equipment/IdleAnimReceiver.h"
#include "features/equipment/PackOrder.h"
#include "features/skins/HeroSkins.h"

REGISTER_COMPONENT(UI_Pack)

namespace {

using Type = EquipmentData::EquipmentTpye;

constexpr float kWornScale = 1.2110091f;
constexpr float kGridMargin = 80;
// Decides how many columns fit, not where they stand: the real distance between columns is
// CellWidth plus the gap that GeometryFor works out.
constexpr float kColumnPitch = 130;
constexpr float kRowGap = 20;
constexpr int kIronPieces = 10;

GameManager::AdditionSaveData* addition() {
    return GameManager::Instance()->GetAdditionData();
}

// Replaces every handler of the button by `handler`.
void rebind(engine::Button* button, std::function<void()> handler) {
    if (!button) return;
    // SetUpHero binds again at each opening; without this removal a button such as btnSelect would
    // run its handler once for every earlier opening as well.
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(handler));
}

}  // namespace

void UI_Pack::onCreate() {
    UIBase::onCreate();
    const float width = UIMgr::Instance()->canvasWidth;
    for (const auto& page : contentChild)
        if (engine::RectTransform* rect = page.get()) rect->setSizeDelta({width, rect->sizeDelta().y});
    // OnView does not rebuild the model, so a change of the worn skin shows once SetUpHeroSkin
    // runs again.
    SetUpHeroSkin();
    ListenClick(HeroMask.get(), this, &UI_Pack::PlayFreePose);
    ListenClick(backButton.get(), this, &UI_Pack::Back);
}

void UI_Pack::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    SetUpHero();
    SetUpPack();
    // PlayFreePose switches the tap off and ResetIdleAnim switches it on; a panel closed in the
    // middle of a pose could otherwise open with a hero that does not react.
    if (engine::Button* mask = HeroMask.get()) mask->setInteractable(true);
    if (engine::SceneObject* red = SkinRedpoint.get()) red->setActive(addition() && addition()->showSkinRed);
}

void UI_Pack::OnDisview() {
    UIBase::OnDisview();
    GameManager::Instance()->ResumeBattle();
    if (engine::Button* destroy = btnDestroy.get()) destroy->onClick.removeAllListeners();
    if (engine::Button* sort = btnSort.get()) sort->onClick.removeAllListeners();
}

void UI_Pack::Back() {
    UIMgr::Instance()->CloseUI(Identity);
}

// ---------------------------------------------------------------------------------------------
// The hero

void UI_Pack::SetUpHeroSkin() {
    if (engine::RectTransform* parent = heroParent.get()) HeroSkins::RemoveModels(parent->gameObject());
    // Cleared before the early returns below, so that a missing skin or model leaves no reference
    // to the removed one; the pose methods then find nothing and skip the animator.
    heroObject = nullptr;
    const HeroSkinData::HeroInfo* worn = HeroSkins::Worn();
    if (!worn) {
        engine::Log::warning("UI_Pack: no hero skins configured");
        return;
    }
    const HeroSkinData::HeroInfo& skin = *worn;
    if (engine::Text* name = HeroNameText.get()) name->setText(skin.heroName);
    engine::SceneObject* model =
        HeroSkins::InstantiateOnUi(skin.HeroObject, heroParent ? heroParent->gameObject() : gameObject());
    if (!model) return;
    if (auto* animator = model->getComponent<engine::Animator>()) {
        if (IdleController) animator->setRuntimeAnimatorController(IdleController);
        model->addComponent<IdleAnimReceiver>();
    }
    heroObject = model;
}

void UI_Pack::PlayFreePose() {
    engine::SceneObject* model = heroObject.get();
    auto* animator = model ? model->getComponent<engine::Animator>() : nullptr;
    // Leaves before the tap is switched off: with no animation to end, nothing would switch it on
    // again.
    if (!animator) return;
    // The upper bound is exclusive, so the draw is 0 or 1, one value for each pose.
    animator->setTrigger(engine::Random::range(0, 2) == 0 ? FreePose1 : FreePose2);
    if (engine::Button* mask = HeroMask.get()) mask->setInteractable(false);
}

void UI_Pack::ResetIdleAnim() {
    if (engine::SceneObject* model = heroObject.get())
        if (auto* animator = model->getComponent<engine::Animator>()) animator->setTrigger(IdlePose);
    if (engine::Button* mask = HeroMask.get()) mask->setInteractable(true);
}

// ---------------------------------------------------------------------------------------------
// Worn pieces and the multipliers

engine::Image* UI_Pack::SlotOf(int type) const {
    switch (static_cast<Type>(type)) {
        case Type::Weapon:
            return Weapon.get();
        case Type::Armor:
            return Armor.get();
        case Type::Shoe:
            return Shoot.get();
        case Type::Item:
            return Accessory.get();
    }
    return nullptr;
}

void UI_Pack::ReturnCells(engine::RectTransform* group) {
    if (!group) return;
    // The search goes below the direct children and includes inactive cells. Worn cells hang under
    // their slot image, so the slots must lie under HeroGroup for SetUpHero to get its old cells
    // back.
    for (EquipItem* cell : group->gameObject().getComponentsInChildren<EquipItem>(true))
        ObjPool::Instance()->Push(EquipItem::PoolName, &cell->gameObject());
}

void UI_Pack::SetUpHero() {
    GameManager* game = GameManager::Instance();
    if (engine::Text* iron = EquipMatText.get()) iron->setText(std::to_string(game->getEquipMat()));
    ReturnCells(HeroGroup.get());
    const CEquipment* worn = game->HeroEquipment();
    // Relies on the types being numbered from 0 without gaps up to Item. With no worn set every
    // piece is null and the slots stay empty.
    for (int type = 0; type <= static_cast<int>(Type::Item); ++type) {
        const PlayerEquipment* piece = worn ? worn->GetPlayerEquipment(static_cast<Type>(type)) : nullptr;
        engine::Image* slot = SlotOf(type);
        if (!piece || !slot) continue;
        engine::SceneObject* object = ObjPool::Instance()->Pop(EquipItem::PoolName);
        EquipItem* cell = object ? object->getComponent<EquipItem>() : nullptr;
        if (!cell) continue;
        object->setParent(&slot->gameObject(), false);
        cell->SetupEquip(*piece, true, true);
        object->transform().setLocalScale({kWornScale, kWornScale, kWornScale});
    }

    // The handlers can outlive the panel, so they hold this reference instead of a bare pointer
    // and test what get() gives before use.
    const engine::Ref<UI_Pack> self(this);
    rebind(btnDestroy.get(), [self] {
        UI_Pack* pack = self.get();
        if (!pack || !pack->ConfirmPop) return;
        pack->ConfirmPop->setActive(true);
        rebind(pack->Cancel.get(), [self] {
            if (UI_Pack* p = self.get())
                if (p->ConfirmPop) p->ConfirmPop->setActive(false);
        });
        // Bound at each press of the dissolve button; rebind keeps a second press from stacking
        // another handler, which would run the dissolve twice.
        rebind(pack->ConfirmBtn.get(), [self] {
            UI_Pack* p = self.get();
            if (!p) return;
            p->DestroyWeakPieces();
            if (p->ConfirmPop) p->ConfirmPop->setActive(false);
        });
    });
    rebind(btnSort.get(), [self] {
        GameManager::Instance()->ChangeSortType();
        if (UI_Pack* pack = self.get()) pack->SetUpPack();
    });
    rebind(btnSelect.get(), [self] {
        // The skin panel; one not there is logged by the panel manager.
        UIMgr::Instance()->OpenUI<UIBase>("UI_HeroSkin");
        if (UI_Pack* pack = self.get())
            if (pack->SkinRedpoint) pack->SkinRedpoint->setActive(false);
    });

    const CStatus* status = worn ? worn->gameObject().getComponent<CStatus>() : nullptr;
    // A factor of 1 means no bonus: without a status the panel shows 100%, and 1.25 shows as 125%.
    const float hp = status ? status->equip_hp_addtion : 1;
    const float atk = status ? status->equip_atk_addtion : 1;
    if (engine::Text* text = HpText.get())
        text->setText(TextFormat::Format(ExtensionLan::Lan("血量: {0}%"), hp * 100));
    if (engine::Text* text = AttackText.get())
        text->setText(TextFormat::Format(ExtensionLan::Lan("攻击: {0}%"), atk * 100));
}

// ---------------------------------------------------------------------------------------------
// The bag

UI_Pack::GridGeometry UI_Pack::GeometryFor(float canvasWidth) {
    // Rounds down: a canvas of 1080 leaves 1000 units after the margin, and 1000 / 130 gives 7
    // columns. Their 763 units leave 237, shared by 6 gaps of 39.5. The gap needs at least two
    // columns, so a width of 340 or more.
    const int columns = static_cast<int>((canvasWidth - kGridMargin) / kColumnPitch);
    const float spacing = (canvasWidth - kGridMargin - CellWidth * static_cast<float>(columns)) /
                          static_cast<float>(columns - 1);
    return {columns, spacing};
}

bool UI_Pack::SortShortage(const std::string& a, const std::string& b) {
    const auto* record = addition();
    const SortType order = record ? record->SortType : SortType::SortByEquip;
    return PackOrder::Before(PackOrder::KeyOf(a), PackOrder::KeyOf(b), order);
}

void UI_Pack::SetUpPack() {
    GameManager* game = GameManager::Instance();
    GameManager::AdditionSaveData* record = addition();
    if (!record) return;
    // Worn and bag pieces count together, and the unlock is one-way: once set, the button stays
    // even when dissolving brings the count below the limit again.
    if (!record->hasUnLockDestroy &&
        record->usedEquipments.size() + record->shortageEquipments.size() > PackOrder::PiecesBeforeDissolve) {
        record->hasUnLockDestroy = true;
        game->Save();
    }
    if (engine::Button* destroy = btnDestroy.get()) destroy->gameObject().setActive(record->hasUnLockDestroy);
    if (engine::Button* sort = btnSort.get())
        if (auto* label = sort->gameObject().getComponentInChildren<engine::Text>(true))
            label->setText(
                ExtensionLan::Lan(record->SortType == SortType::SortByQuality ? "按品质排序" : "按装备排序"));

    ReturnCells(PackGroup.get());
    // Sorted in place; the order is written with the next save.
    const std::vector<PackOrder::Key> keys = PackOrder::Sort(record->shortageEquipments, record->SortType);

    engine::RectTransform* content = PackGroup.get();
    if (!content) return;
    const GridGeometry grid = GeometryFor(UIMgr::Instance()->canvasWidth);
    if (auto* layout = content->gameObject().getComponent<engine::GridLayoutGroup>()) {
        layout->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        layout->setConstraintCount(grid.columns);
        layout->setSpacing({grid.spacing, kRowGap});
    }
    // Entries that do not read as a piece are kept at the end of the list and not shown.
    const auto shown =
        static_cast<int>(std::count_if(keys.begin(), keys.end(), [](const auto& k) { return k.piece; }));
    // Rounds up to whole rows: 15 pieces in 7 columns give 21 / 7 = 3 rows and a height of 417,
    // while 0 pieces give 6 / 7 = 0.
    const int rows = grid.columns > 0 ? (shown + grid.columns - 1) / grid.columns : 0;
    content->setSizeDelta({content->sizeDelta().x, RowHeight * static_cast<float>(rows)});
    for (const PackOrder::Key& key : keys) {
        // Nothing is lost by ending here, as the sort puts the unreadable entries last; a cell the
        // pool cannot give skips just its own piece.
        if (!key.piece) break;
        engine::SceneObject* object = ObjPool::Instance()->Pop(EquipItem::PoolName);
        EquipItem* cell = object ? object->getComponent<EquipItem>() : nullptr;
        if (!cell) continue;
        object->setParent(&content->gameObject(), false);
        cell->SetupEquip(*key.piece, false, true);
    }
}

void UI_Pack::DestroyWeakPieces() {
    GameManager::AdditionSaveData* record = addition();
    if (!record || record->shortageEquipments.empty()) return;
    // A copy, because removing equipment changes the bag, and the loop must not walk a list that
    // shrinks under it.
    const std::vector<std::string> bag = record->shortageEquipments;
    int total = 0;
    GameManager* game = GameManager::Instance();
    for (const std::string& text : bag) {
        const auto piece = PlayerEquipment::FromSaveString(text);
        // Quality is compared by order, so pieces from Blue up are kept, as are locked ones and
        // those without a configuration.
        if (!piece || !piece->isConfigured() || piece->isLock || piece->qualityLevel >= QualityLevel::Blue)
            continue;
        // Iron is counted for pieces really removed: two pieces worth 5 each add 10, and a failed
        // removal adds nothing.
        if (game->RemoveEquipment(*piece, false)) total += piece->qualitySetup()->recyleMat;
    }
    ShowSteelEffect(total);
}

void UI_Pack::ShowSteelEffect(int amount) {
    GameManager* game = GameManager::Instance();
    // The iron is credited before the effect starts, so the sum does not depend on the animation
    // or on the panel staying open; the callback just refreshes what is shown.
    game->GainEquipMat(amount);
    const engine::Ref<UI_Pack> self(this);
    engine::SceneObject* counter = EquipMatText ? &EquipMatText->gameObject() : nullptr;
    game->ShowSteelAddEffect(
        {}, counter, &gameObject(),
        [self] {
            UI_Pack* pack = self.get();
            if (!pack) return;
            if (engine::Text* iron = pack->EquipMatText.get())
                iron->setText(std::to_string(GameManager::Instance()->getEquipMat()));
            pack->SetUpPack();
        },
        kIronPieces);
}
