// The main screen, on which the game is played: the fight runs behind it and most panels open over
// it. Its being the top panel means the fight is uncovered.
#pragma once

#include <functional>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/board/UI_Shortage.h"
#include "screens/hud/UI_FadeText.h"

class UI_Main : public UIBase {
public:
    engine::Ref<engine::Text> moneytext;
    engine::Ref<engine::Text> sceenLevelText;
    engine::Ref<engine::RectTransform> gameSceneOverlay;
    engine::Ref<UI_FadeText> WinFade;
    engine::Ref<UI_FadeText> LoseFade;
    engine::Ref<UI_FadeText> LevelFade;
    engine::Ref<UI_Shortage> ui_Shortage;
    bool showReborn = false;

    FIELDS(UIBase, moneytext, sceenLevelText, gameSceneOverlay, WinFade, LoseFade, LevelFade, ui_Shortage)

    void OnView() override;
    void OnDisview() override;

    // The demo fight in the demo mode, the current stage level's fight in the stage ladder.
    void BeginBattle();
    // The stage caption "第{0}关": in over 0.5 s, kept 1 s, out over 0.5 s (real time), then onFinish.
    void ShowLevelFade(int levelId, std::function<void()> onFinish);
    // The feature buttons' shown and locked state by the stage level reached.
    void RefreshButtonUnlock();
    // Tells the player that a purchase lacked money; the hint text comes with the buy button.
    void ShowBuyHint();
    // Raises every storage and equip tile below the buy level to it, then reloads the grid.
    void SyncAllSkillLevel(int buyLevel);

protected:
    void onStart() override;
};
