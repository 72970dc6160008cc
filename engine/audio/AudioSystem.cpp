/*
 * Owns the backend that a world's sources play through and drives it each frame; a null
 * replacement becomes the silent one, so backend() can dereference without a check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend* AudioSystem::silent() {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void AudioSystem::input(World& world) {
    backend_->update(world.clock().unscaledDeltaTime());
}

}  // namespace engine
