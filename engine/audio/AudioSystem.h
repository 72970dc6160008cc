// The world's audio backend: silent unless the host installs another (the desktop's mixer). Audio
// sources reach it through their world; it advances the backend once a frame by real time.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/World.h"

namespace engine {

class SilentAudioBackend;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    // Install before sources play: what the old backend was playing is not carried over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The silent backend when it is the one installed (tests read what was played), else null.
    SilentAudioBackend* silent();

    void input(World& world) override;

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
