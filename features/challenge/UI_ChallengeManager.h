// The challenge map panel: the list of maps, and for the chosen map its five stage buttons in a strip
// with the box after them. Only the next stage of a map can be entered; a win collected on the win
// panel counts 0.5 s later, and the box opens once, after the fifth stage. Back leaves the challenge mode
// for the stage ladder.
#pragma once

#include <array>

#include "core/ui/UIBase.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "features/challenge/ChallengeData.h"
#include "features/challenge/ChalllengeMapItem.h"

class UI_ChallengeManager : public UIBase {
public:
    // Each map item takes this much of the list's width.
    static constexpr float kMapItemWidth = 210;
    // A map's progress: stages won (0 to 5), 6 once its box has been opened.
    static constexpr int kStages = 5, kComplete = 6;

    engine::Ref<engine::Image> ChallengeIcon;
    engine::Ref<engine::RectTransform> MapGroup;
    engine::Ref<engine::HorizontalLayoutGroup> ChallengeGroup;
    const ChallengeData* _challenge = nullptr;
    const ChallengeData::ChallengeItem* _challengeItem = nullptr;
    engine::Ref<ChalllengeMapItem> mapTemplate;
    engine::Ref<engine::RectTransform> PointIndex;
    engine::Ref<engine::Button> PointTips;
    engine::Ref<engine::Text> ChallengeName;
    bool hasInit = false;
    engine::Ref<engine::SceneObject> AwardTips;
    engine::Ref<engine::SceneObject> ChallengePop;
    std::shared_ptr<const engine::Sprite> WinBg;
    std::shared_ptr<const engine::Sprite> UnLockBg;
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> BtnClosePop;

    FIELDS(UIBase, ChallengeIcon, MapGroup, ChallengeGroup, mapTemplate, PointIndex, PointTips, ChallengeName,
           AwardTips, ChallengePop, WinBg, UnLockBg, BtnBack, BtnClosePop)

    void OnView() override;
    void OnDisview() override;

    void ChooseMap(int mapIndex);
    // Enters the next stage of the chosen map.
    void BindChallenge();
    // Records one step of progress on the chosen map, 0.5 s later.
    void ChallengeWin();
    void ClosePop();
    void Back();

    int CurMapIndex() const { return CurMapIndex_; }
    // A win waits to be recorded: the stage buttons and the box do nothing meanwhile.
    bool winPending() const { return winPending_; }

    // The progress of a map as saved (0 for a map the save has no entry for yet).
    static int Progress(int mapIndex);
    // The highest stage level reached.
    static int LevelReached();
    // A map can be chosen: open by the level reached, and the first map or the one after a complete map.
    static bool CanChoose(int mapIndex);
    // The map list's horizontal position with map `index` of `count` in view on a canvas `width` wide.
    static float MapListScroll(int index, int count, float width);

protected:
    void onCreate() override;

private:
    void ShowBoxDescription();
    void ShowStageTip(int stage);
    void OpenBox();
    void CloseTips();
    void ClearStageListeners();
    engine::Button* StageButton(int child) const;

    int CurMapIndex_ = 0;
    bool winPending_ = false;
    std::array<engine::ListenerId, kStages + 1> stageListeners_{};
    engine::ListenerId tipsListener_;
};
