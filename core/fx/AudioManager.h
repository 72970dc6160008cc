// The sound of the upgrade buttons, played once over whatever else sounds, through the audio source on
// the main camera (so the effect channel's mute does not silence it).
#pragma once

#include "core/MonoSinglton.h"

class AudioManager : public MonoSinglton<AudioManager> {
public:
    void ClcickButton();
};
