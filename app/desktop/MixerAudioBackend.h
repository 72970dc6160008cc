// Sound through SDL2_mixer: each audio source plays its clip on a mixer channel and its one-shots on
// further channels. Clips are decoded once and kept. A clip the mixer cannot read plays as silence
// (logged once).
#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace desktop {

class MixerAudioBackend : public engine::AudioBackend {
public:
    // Null (logged) when no audio device can be opened; the game stays silent then.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void play(engine::AudioSourceId source, std::shared_ptr<const engine::AudioClip> clip, float volume,
              bool loop) override;
    void stop(engine::AudioSourceId source) override;
    void playOneShot(engine::AudioSourceId source, std::shared_ptr<const engine::AudioClip> clip,
                     float volume, float volumeScale) override;
    void setVolume(engine::AudioSourceId source, float volume) override;
    void setLoop(engine::AudioSourceId source, bool loop) override;
    bool isPlaying(engine::AudioSourceId source) const override;
    void release(engine::AudioSourceId source) override;
    void update(float realDelta) override;

    // While the application is paused nothing sounds.
    void pauseAll(bool paused);

private:
    MixerAudioBackend() = default;

    // A channel as one sound took it; it counts as that sound's only while the token is still the
    // channel's (the mixer hands finished channels to the next sound).
    struct Voice {
        int channel = -1;
        std::uint64_t token = 0;
        float volumeScale = 1;
        Uint32 startedAt = 0;  // SDL ticks
    };
    struct Source {
        Voice main;
        Mix_Chunk* mainChunk = nullptr;
        bool loop = false;
        float volume = 1;
        std::vector<Voice> oneShots;
    };

    Mix_Chunk* chunkFor(const engine::AudioClip& clip);
    Voice start(Mix_Chunk* chunk, int loops, float volume);
    bool sounding(const Voice& v) const;
    void halt(Voice& v);
    static int mixerVolume(float volume);
    static Uint32 chunkMilliseconds(const Mix_Chunk& chunk);

    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file the mixer could not read
    std::map<engine::AudioSourceId, Source> sources_;
    std::vector<std::uint64_t> channelTokens_;
    std::uint64_t nextToken_ = 1;
    bool audioStarted_ = false;
};

}  // namespace desktop
