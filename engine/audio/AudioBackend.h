// Where audio sources' sound goes: silent (headless, recording what was played) or a mixer on the
// desktop. Sources are known by id; each plays one clip at a time, plus overlapping one-shots.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioSourceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning, replacing what the source played (its one-shots go on).
    // `volume` is the source's volume as heard (0 while muted).
    virtual void play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                      bool loop) = 0;
    // Stops the source's clip and its one-shots.
    virtual void stop(AudioSourceId source) = 0;
    // Plays the clip once over whatever the source plays, at `volumeScale` times the source's volume
    // as heard (`volume`, which also becomes the source's volume).
    virtual void playOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                             float volumeScale) = 0;
    // The volume as heard, for the clip and the one-shots that sound now and later (0 mutes).
    virtual void setVolume(AudioSourceId source, float volume) = 0;
    virtual void setLoop(AudioSourceId source, bool loop) = 0;
    virtual bool isPlaying(AudioSourceId source) const = 0;
    // The source is gone; whatever it played stops.
    virtual void release(AudioSourceId source) { stop(source); }
    // Once a frame, with the real seconds since the last frame.
    virtual void update(float /*realDelta*/) {}
};

}  // namespace engine
