// Chooses the scenery behind the fight: one of `Backgrounds` per ChangeLevelCount stage levels (levels
// 1 to 50 the first, 51 to 100 the second, ..., round again after the last), one per map in the
// challenge mode. Only the chosen scenery is active; it is brought to the hero when chosen.
#pragma once

#include <vector>

#include "core/MonoSinglton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class BackgroundManager : public MonoSinglton<BackgroundManager> {
public:
    std::vector<engine::Ref<engine::SceneObject>> Backgrounds;
    int curBackground = -1;
    int ChangeLevelCount = 50;
    FIELDS(engine::Component, Backgrounds, curBackground, ChangeLevelCount)

    // The scenery of the player's current stage level.
    void SetNormalBg();
    void CheckNomalChangeBg(int level);
    void CheckChangeChallengeBg(int mapIndex);
    void HideAllBackgroud();

protected:
    void onStart() override;

private:
    // False (said once) when there is nothing to choose from, or no level count to choose by.
    bool CanChoose(bool byLevel);
    void Show(int index, bool challenge);

    bool reportedFault_ = false;
};
