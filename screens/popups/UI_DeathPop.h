// The offer after repeated defeats: ways to grow stronger (the attack boost for an advert, the treasure
// shop, and once opened by progress the meridians, the equipment bag and the challenge mode). Each
// choice opens its panel and closes the offer; it closes by itself after 10 s of game time. Made afresh
// for every opening.
#pragma once

#include <utility>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"

class UI_DeathPop : public UIBase {
public:
    static constexpr float CloseSeconds = 10;
    // The grid's cells from the fourth on: meridians, equipment, challenge.
    static constexpr int AcupointCell = 3, EquipCell = 4, ChallengeCell = 5;

    engine::Ref<engine::Button> DeathButton;
    engine::Ref<engine::Button> btnDoubleAttack;
    engine::Ref<engine::Button> btnBuyLevel;
    engine::Ref<engine::Button> btnBuySkill;
    // Children 0 to 2 hold the three buttons above, 3 to 5 one button each.
    engine::Ref<engine::GridLayoutGroup> GridLayoutGroup;

    FIELDS(UIBase, DeathButton, btnDoubleAttack, btnBuyLevel, btnBuySkill, GridLayoutGroup)

    void OnView() override;
    void OnDisview() override;

    // The grid's cell and its button, or none.
    engine::SceneObject* Cell(int cell) const;
    engine::Button* CellButton(int cell) const;

protected:
    void onCreate() override;

private:
    using Choice = void (*)();
    void Close();
    // Closes the offer after the choice's panel opened over it.
    void Choose(Choice openChoice);
    void Listen(engine::Button* button, Choice openChoice);
    void Unlisten();

    std::vector<std::pair<engine::Ref<engine::Button>, engine::ListenerId>> listeners_;
};
