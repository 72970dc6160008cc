// The dispatch dialog over the school panel: the mission's summary with one seat per disciple it takes,
// and the idle disciples below. Tapping a disciple seats it, tapping a seated head sends it back to the
// list, and the begin button starts the mission. Seats live only here until the mission starts.
#pragma once

#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class UI_ChooseDisciple : public engine::Component {
public:
    engine::Ref<engine::Button> begin_btn;
    engine::Ref<engine::Button> close_btn;
    int missionIndex = 0;
    int missionListIndex = 0;
    // A disciple index per seat, -1 for an empty one.
    std::vector<int> missionDiscipleIndex;

    FIELDS(engine::Component, begin_btn, close_btn, missionIndex, missionListIndex)

    void RefreshChooseDisciplePanel(int missionListIndex, int missionIndex, int discipleIndex,
                                    engine::SceneObject* freeDiscipleItem);
    void OnHeadiconItemDown(int missionListIndex, int headiconIndex);
    void AddFreeDiscipleItem(int missionListIndex, int discipleIndex);
    void OnBeginButtonDown();
    void OnCloseButtonDown();

    // The seat heads, the free list's content.
    engine::SceneObject* Seats() const;
    engine::RectTransform* FreeContent() const;
    // Seats for the mission's seat count, all empty (once, when the dialog starts).
    void EnsureSeats();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void RedrawSeats();
    void ShowPower();
    void BindSeatButtons();
    int SeatCount() const;
};
