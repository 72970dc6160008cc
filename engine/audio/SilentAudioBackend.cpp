/*
 * Imitates playback by bookkeeping: a call is first logged, then applied to a per-source entry
 * with one main sound and a list of one-shots. Only the frame update moves time, adding real
 * seconds to the sounds and dropping those that have run out. Entries appear with the first play,
 * one-shot, volume or loop call and stay until release; the queries create none.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace engine {

void SilentAudioBackend::record(Call call) {
    // At 8192 calls the oldest 4096 go, and the new one makes 4097. Dropping half at once keeps
    // the shifting of the vector rare; references into calls() do not survive it.
    if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
    calls_.push_back(std::move(call));
}

void SilentAudioBackend::play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                              bool loop) {
    record({Call::Kind::Play, source, clip ? clip->name() : std::string(), volume, loop});
    Source& s = sources_[source];
    s.volume = volume;
    s.loop = loop;
    if (clip)
        s.main = Sound{clip->name(), clip->length(), 0};
    else
        s.main.reset();
}

void SilentAudioBackend::stop(AudioSourceId source) {
    record({Call::Kind::Stop, source, {}, 0, false});
    // Stopping an unknown source is logged but creates no entry. Volume and loop outlast a stop.
    if (auto it = sources_.find(source); it != sources_.end()) {
        it->second.main.reset();
        it->second.oneShots.clear();
    }
}

void SilentAudioBackend::playOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                                     float volume, float volumeScale) {
    record({Call::Kind::OneShot, source, clip ? clip->name() : std::string(), volume, false, volumeScale});
    Source& s = sources_[source];
    s.volume = volume;
    if (clip) s.oneShots.push_back({clip->name(), clip->length(), 0});
}

void SilentAudioBackend::setVolume(AudioSourceId source, float volume) {
    record({Call::Kind::Volume, source, {}, volume, false});
    sources_[source].volume = volume;
}

void SilentAudioBackend::setLoop(AudioSourceId source, bool loop) {
    record({Call::Kind::Loop, source, {}, 0, loop});
    sources_[source].loop = loop;
}

bool SilentAudioBackend::isPlaying(AudioSourceId source) const {
    const Source* s = find(source);
    return s && (s->main || !s->oneShots.empty());
}

void SilentAudioBackend::release(AudioSourceId source) {
    record({Call::Kind::Release, source, {}, 0, false});
    sources_.erase(source);
}

void SilentAudioBackend::update(float realDelta) {
    for (auto& [id, s] : sources_) {
        // A main clip of unknown length is not advanced, so its position stays 0.
        if (s.main && s.main->length) {
            s.main->played += realDelta;
            const float length = *s.main->length;
            if (s.main->played >= length) {
                // The remainder keeps the overshoot: a 2 s loop at 1.9 s plus a 0.3 s frame lands
                // at 0.2 s. A zero length would make fmod return NaN, so such a clip ends even
                // when looping.
                if (s.loop && length > 0)
                    s.main->played = std::fmod(s.main->played, length);
                else
                    s.main.reset();
            }
        }
        // The predicate also advances the shot; this works because erase_if calls it exactly once
        // per element.
        std::erase_if(s.oneShots, [&](Sound& shot) {
            shot.played += realDelta;
            return !shot.length || shot.played >= *shot.length;
        });
    }
}

std::string SilentAudioBackend::currentClip(AudioSourceId source) const {
    const Source* s = find(source);
    return s && s->main ? s->main->clip : std::string();
}

float SilentAudioBackend::volume(AudioSourceId source) const {
    const Source* s = find(source);
    return s ? s->volume : 0;
}

float SilentAudioBackend::position(AudioSourceId source) const {
    const Source* s = find(source);
    return s && s->main ? s->main->played : 0;
}

const SilentAudioBackend::Source* SilentAudioBackend::find(AudioSourceId source) const {
    const auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

}  // namespace engine
