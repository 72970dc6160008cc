// The challenge mode's fight panel. While it is the top panel the fight is uncovered, as under the main
// screen.
#pragma once

#include "core/ui/UIBase.h"

class UI_ChallengeMode : public UIBase {
public:
    FIELDS_NONE(UIBase)
};
