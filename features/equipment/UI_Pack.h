// The equipment bag: the hero in the current skin, the four worn pieces in their slots, the hero's
// equipment multipliers, the iron held and a grid of the bag's pieces in the chosen order. From here
// the player opens a piece's detail, toggles the order, dissolves every unlocked White and Green bag
// piece into iron at once and opens the skin panel. Each opening rebuilds everything from the save
// record and the hero's worn set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_Pack : public UIBase {
public:
    engine::Ref<engine::Image> Weapon;
    engine::Ref<engine::Image> Armor;
    engine::Ref<engine::Image> Shoot;
    engine::Ref<engine::Image> Accessory;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Button> btnSort;
    engine::Ref<engine::Button> btnDestroy;
    engine::Ref<engine::Text> EquipMatText;
    engine::Ref<engine::RectTransform> HeroGroup;
    engine::Ref<engine::RectTransform> PackGroup;
    std::vector<engine::Ref<engine::RectTransform>> contentChild;
    engine::Ref<engine::RectTransform> heroParent;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Text> AttackText;
    engine::Ref<engine::SceneObject> ConfirmPop;
    engine::Ref<engine::Button> Cancel;
    engine::Ref<engine::Button> ConfirmBtn;
    engine::Ref<engine::SceneObject> heroObject;  // the model shown, set by the panel
    std::shared_ptr<const engine::AnimatorController> IdleController;
    engine::Ref<engine::Button> HeroMask;
    engine::Ref<engine::SceneObject> SkinRedpoint;
    engine::Ref<engine::Button> backButton;

    FIELDS(UIBase, Weapon, Armor, Shoot, Accessory, btnSelect, btnSort, btnDestroy, EquipMatText, HeroGroup,
           PackGroup, contentChild, heroParent, HeroNameText, HpText, AttackText, ConfirmPop, Cancel,
           ConfirmBtn, IdleController, HeroMask, SkinRedpoint, backButton)

    // The model's animation triggers, which are also its states.
    static constexpr const char* IdlePose = "Idle";
    static constexpr const char* FreePose1 = "Free_1";
    static constexpr const char* FreePose2 = "Free_2";

    // The grid's cell: 109 units wide, 139 units a row with its gap.
    static constexpr float CellWidth = 109;
    static constexpr float RowHeight = 139;

    void OnView() override;
    void OnDisview() override;
    void Back();

    void SetUpHero();
    void SetUpPack();
    void SetUpHeroSkin();
    // Adds `amount` iron (saved) and flies ten pieces of iron to the counter; the counter and the grid
    // show the change when the last one lands.
    void ShowSteelEffect(int amount);
    // The end of a free pose: back to idle, and the hero can be tapped again.
    void ResetIdleAnim();
    // The bulk dissolve, as its confirmation runs it.
    void DestroyWeakPieces();

    // The bag order of two save texts: true when `a` goes before `b`. Texts that do not read as a
    // configured piece go after every piece, keeping their order among themselves.
    static bool SortShortage(const std::string& a, const std::string& b);

    // The grid for a canvas width: the number of columns and the gap between them.
    struct GridGeometry {
        int columns;
        float spacing;
    };
    static GridGeometry GeometryFor(float canvasWidth);

protected:
    void onCreate() override;

private:
    void PlayFreePose();
    void ReturnCells(engine::RectTransform* group);
    engine::Image* SlotOf(int type) const;
};
