/*
 * Sets up the choices offered after defeats and makes sure each way out ends in the same Close.
 * OnView starts the timer, shows the cells that progress has unlocked and registers the buttons
 * through Listen, which records each listener so that Unlisten can remove it. A tap goes to
 * Choose, which opens the chosen panel and then closes the offer. OnDisview cancels the timer,
 * drops the listeners and resumes the battle.
 */
#include "screens/popups/UI_DeathPop.h"

#include <string>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "screens/popups/UI_AdPop.h"

REGISTER_COMPONENT(UI_DeathPop)

namespace {

// A delayed call of game time, so that the offer also goes while the game is slowed.
constexpr const char* kDelayClose = "DelayClose";

// A panel that is not built yet is logged by the panel manager.
void open(const char* panel) {
    UIMgr::Instance()->OpenUI<UIBase>(panel);
}

}  // namespace

void UI_DeathPop::onCreate() {
    UIBase::onCreate();
    // OnView schedules the close by this name, so the binding has to exist before the first
    // opening.
    bindMethod(kDelayClose, [this](const std::string&) { Close(); });
}

// Gives null for a missing grid or an index outside its children, so a layout with fewer cells is
// skipped and not read past its end.
engine::SceneObject* UI_DeathPop::Cell(int cell) const {
    const engine::GridLayoutGroup* grid = GridLayoutGroup.get();
    if (!grid || cell < 0 || cell >= grid->gameObject().childCount()) return nullptr;
    return grid->gameObject().child(cell);
}

engine::Button* UI_DeathPop::CellButton(int cell) const {
    engine::SceneObject* object = Cell(cell);
    return object ? object->getComponentInChildren<engine::Button>(true) : nullptr;
}

void UI_DeathPop::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    // Opened again while shown, it starts over.
    Unlisten();
    // Without this, an offer opened again after 7 s would be closed by the old call 3 s later.
    cancelInvoke(kDelayClose);
    invoke(kDelayClose, CloseSeconds);
    // A null choice opens nothing, so this button just closes the offer.
    Listen(DeathButton.get(), nullptr);

    const auto config = GameConfigMgr::Instance()->gameConfig();
    const auto* player = GameManager::Instance()->GetPlayerData();
    // Without player data the progress counts as level 1; without a config the levels are 0, which
    // shows all three cells.
    const int reached = player ? player->maxPassedSceneLevel : 1;
    const std::pair<int, int> unlocks[] = {{AcupointCell, config ? config->unlockAcupointLevel : 0},
                                           {EquipCell, config ? config->unlockEquipLevel : 0},
                                           {ChallengeCell, config ? config->unlockChallengeLevel : 0}};
    // The level itself already unlocks: with a requirement of 12, progress 12 shows the cell and
    // 11 hides it.
    for (const auto& [cell, level] : unlocks)
        if (engine::SceneObject* object = Cell(cell)) object->setActive(reached >= level);

    // Three cells across the whole canvas.
    if (engine::GridLayoutGroup* grid = GridLayoutGroup.get())
        grid->setCellSize({UIMgr::Instance()->canvasWidth / 3, grid->cellSize().y});

    // Choice is a plain function pointer, so these lambdas cannot capture anything.
    Listen(btnDoubleAttack.get(), [] { UI_AdPop::Open(UI_AdPop::ADType::DOUBLEATTACK); });
    Listen(btnBuyLevel.get(), [] { open("UI_Treasure"); });
    Listen(btnBuySkill.get(), [] { open("UI_Treasure"); });
    // These three lose every listener, the press feedback of the base opening included.
    const std::pair<int, Choice> cells[] = {{AcupointCell, [] { open("UI_Acupoints"); }},
                                            {EquipCell, [] { open("UI_Pack"); }},
                                            {ChallengeCell, [] { open("UI_ChallengeManager"); }}};
    for (const auto& [cell, openChoice] : cells)
        if (engine::Button* button = CellButton(cell)) {
            // Has to come before Listen, or it would remove the new choice as well.
            button->onClick.removeAllListeners();
            Listen(button, openChoice);
        }
}

void UI_DeathPop::OnDisview() {
    cancelInvoke(kDelayClose);
    Unlisten();
    GameManager::Instance()->ResumeBattle();
    UIBase::OnDisview();
}

// Removes just the listeners recorded here, so others on the same buttons stay. A button destroyed
// meanwhile is skipped, and the list is emptied for the next opening.
void UI_DeathPop::Unlisten() {
    for (const auto& [button, id] : listeners_)
        if (engine::Button* b = button.get()) b->onClick.removeListener(id);
    listeners_.clear();
}

void UI_DeathPop::Listen(engine::Button* button, Choice openChoice) {
    if (!button) return;
    const engine::Ref<UI_DeathPop> self(this);
    const engine::ListenerId id = button->onClick.addListener([self, openChoice] {
        if (UI_DeathPop* pop = self.get()) pop->Choose(openChoice);
    });
    listeners_.emplace_back(button, id);
}

void UI_DeathPop::Choose(Choice openChoice) {
    // A second tap in the same frame finds the offer closing.
    if (!gameObject().activeSelf()) return;
    if (openChoice) openChoice();
    Close();
}

void UI_DeathPop::Close() {
    UIMgr::Instance()->CloseUI(Identity, true);
}
