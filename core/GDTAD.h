// The advert facade. While a rewarded advert plays, `playing` is set and the game manager holds the
// battle paused. The flag lives in the world's services.
#pragma once

#include "engine/scene/Services.h"

class GDTAD {
public:
    static bool& playing() { return engine::Services::current().slot<State>().playing; }

private:
    struct State {
        bool playing = false;
    };
};
