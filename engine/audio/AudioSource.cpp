/*
 * Holds a source's clip, loop, volume and mute settings and passes changes on to the world's audio
 * backend under the source's id. The setters store a value even when no backend can be reached, so
 * changes made while disabled take effect with the next play. Playback calls pass one gate that
 * gives no backend for a disabled or dying source; the disable and destroy hooks go around it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(AudioSource)

AudioBackend* AudioSource::backend() const {
    if (isDestroyPending() || !isActiveAndEnabled()) return nullptr;
    return &world().system<AudioSystem>().backend();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // A stop also ends the source's one-shots, so changing the clip while something sounds cuts
    // them off too.
    if (AudioBackend* b = backend(); b && b->isPlaying(sourceId())) b->stop(sourceId());
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (AudioBackend* b = backend()) b->setLoop(sourceId(), loop_);
}

void AudioSource::setVolume(float volume) {
    // Clamping alone would let NaN through: 1.7 is stored as 1, but NaN and infinity as 0.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (volume == volume_) return;
    volume_ = volume;
    if (AudioBackend* b = backend()) b->setVolume(sourceId(), heardVolume());
}

void AudioSource::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (AudioBackend* b = backend()) b->setVolume(sourceId(), heardVolume());
}

void AudioSource::play() {
    AudioBackend* b = backend();
    if (!b) {
        Log::warning("Cannot play a disabled audio source (" + gameObject().path() + ")");
        return;
    }
    if (!clip_) return;
    b->play(sourceId(), clip_, heardVolume(), loop_);
}

void AudioSource::stop() {
    if (AudioBackend* b = backend()) b->stop(sourceId());
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::warning("PlayOneShot was called with no audio clip (" + gameObject().path() + ")");
        return;
    }
    AudioBackend* b = backend();
    if (!b) {
        Log::warning("Cannot play a disabled audio source (" + gameObject().path() + ")");
        return;
    }
    // There is no upper limit: 2 goes on as 2, while negative or non-finite scales become 0.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    b->playOneShot(sourceId(), std::move(clip), heardVolume(), scale);
}

bool AudioSource::isPlaying() const {
    const AudioBackend* b = backend();
    return b && b->isPlaying(sourceId());
}

void AudioSource::onDisable() {
    // Does not use backend(), which gives null once the component is not active and enabled; the
    // sound must still be stopped then.
    if (auto* audio = world().findSystem<AudioSystem>()) audio->backend().stop(sourceId());
}

void AudioSource::onDestroy() {
    if (auto* audio = world().findSystem<AudioSystem>()) audio->backend().release(sourceId());
}

}  // namespace engine
