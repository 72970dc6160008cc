// The quit control's component: ends the application.
#pragma once

#include "engine/scene/Component.h"

class ApplicationManager : public engine::Component {
public:
    void Quit();
};
