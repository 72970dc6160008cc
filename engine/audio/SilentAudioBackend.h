// The headless backend: plays nothing, records the calls (the latest kKeptCalls at most, so a long run
// does not fill memory), and keeps each source "playing" for its clip's length in real time (a clip of
// unknown length plays until stopped; a one-shot of unknown length ends at the next frame). Tests read
// calls() and the state of each source.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Call {
        enum class Kind { Play, Stop, OneShot, Volume, Loop, Release };
        Kind kind;
        AudioSourceId source;
        std::string clip;  // Play and OneShot
        float volume = 0;  // the source's volume as heard (0 while muted)
        bool loop = false;
        float volumeScale = 1;  // OneShot
    };

    void play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(AudioSourceId source) override;
    void playOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                     float volumeScale) override;
    void setVolume(AudioSourceId source, float volume) override;
    void setLoop(AudioSourceId source, bool loop) override;
    bool isPlaying(AudioSourceId source) const override;
    void release(AudioSourceId source) override;
    void update(float realDelta) override;

    // At this many calls the older half is dropped.
    static constexpr std::size_t kKeptCalls = 8192;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The clip the source plays now (not its one-shots); empty when none.
    std::string currentClip(AudioSourceId source) const;
    // The volume heard now; 0 while muted.
    float volume(AudioSourceId source) const;
    // Real seconds the source's clip has played (looping clips wrap).
    float position(AudioSourceId source) const;

private:
    struct Sound {
        std::string clip;
        std::optional<float> length;
        float played = 0;
    };
    struct Source {
        std::optional<Sound> main;
        bool loop = false;
        float volume = 1;
        std::vector<Sound> oneShots;
    };
    const Source* find(AudioSourceId source) const;
    void record(Call call);

    std::map<AudioSourceId, Source> sources_;
    std::vector<Call> calls_;
};

}  // namespace engine
