// The toast: one short line over the interface that fades out by itself. Not a panel: it never counts
// as the top panel, so it neither pauses nor resumes the fight. One lives at a time; a new line
// replaces the old at once, and the object goes when its fade ends.
#pragma once

#include <string>

#include "core/GDTAD.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

class UI_Tips : public engine::Component {
public:
    engine::Ref<engine::Text> hint;
    // The fade's length; the duration callers pass does not change it.
    float HintTime = 1.5f;
    // Font names: the interface draws every text in its one font, so the choice is only kept.
    std::string normalFont;
    std::string hotFont;

    FIELDS(engine::Component, hint, HintTime, normalFont, hotFont)

    // The live toast, or none.
    static engine::Ref<UI_Tips>& Instance();
    // An empty tip stands for an advert still loading.
    static void ShowTips(const std::string& tip, int moveY, float hintTime, bool normal);
    // Asks for a rewarded advert at `position`, answered through `onAnswer`. When no advert can show,
    // the empty toast says so instead and nothing is asked: false.
    static bool RequestRewardAdvert(const std::string& position, GDTAD::FinishHandler onAnswer);
    static void Close();

    void showTips(const std::string& tip, int moveY, float hintTime, bool normal);
    // The font of the line now shown.
    const std::string& usedFont() const { return usedFont_; }

private:
    engine::TweenHandle fade_;
    std::string usedFont_;
};
