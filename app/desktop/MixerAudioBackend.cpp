/*
 * Maps audio sources onto a fixed pool of mixer channels. play and playOneShot take a clip from
 * the chunk cache and start it on a free channel, which gets a fresh token; later calls act on the
 * channel only while that token still matches. update has to be called regularly: it drops ended
 * one-shots and restarts a main sound whose loop flag was set after it began. Chunks stay loaded
 * until the backend is destroyed.
 */
#include "app/desktop/MixerAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/QuietStderr.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    bool started = false;
    {
        const QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!started) {
        engine::Log::info(std::string("No audio device, the game is silent: ") + SDL_GetError());
        return nullptr;
    }
    // From here on an early return undoes what has been started, through the destructor.
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->audioStarted_ = true;
    // Without the optional decoders only WAV plays; that is no reason to stay silent.
    bool opened = false;
    {
        const QuietStderr quiet;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        opened = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!opened) {
        engine::Log::info(std::string("No audio output, the game is silent: ") + Mix_GetError());
        return nullptr;
    }
    // Filled only once the output is open: the destructor takes a non-empty list as the sign that
    // there is a device to close. Token 0 marks a channel not used yet, as nextToken_ begins at 1.
    backend->channelTokens_.assign(Mix_AllocateChannels(kChannels), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!channelTokens_.empty()) {
        // Channels stop before their chunks are freed, and chunks are freed before the device
        // closes.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::mixerVolume(float volume) {
    // Written this way round so that NaN gives 0 too. A volume of 0.5 becomes 64 of 128; above 1
    // it stays at 128.
    if (!(volume > 0)) return 0;
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const engine::AudioClip& clip) {
    const std::string file = clip.file().string();
    // A failed load is cached as null as well, so the file is neither read nor reported again.
    if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) engine::Log::warning("Sound " + clip.name() + " cannot be played: " + Mix_GetError());
    chunks_.emplace(file, chunk);
    return chunk;
}

MixerAudioBackend::Voice MixerAudioBackend::start(Mix_Chunk* chunk, int loops, float volume) {
    Voice v;
    if (!chunk) return v;
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 || channel >= static_cast<int>(channelTokens_.size())) return v;  // every channel busy
    Mix_Volume(channel, mixerVolume(volume));
    v.channel = channel;
    // The new token ends the claim of whichever voice had this channel before.
    v.token = channelTokens_[channel] = nextToken_++;
    v.startedAt = SDL_GetTicks();
    return v;
}

Uint32 MixerAudioBackend::chunkMilliseconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    // A frame is one sample for each channel. With 16-bit stereo at 44100 Hz it takes 4 bytes, so
    // 176400 bytes are 44100 frames, or 1000 ms.
    const Uint32 bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * static_cast<Uint32>(channels);
    if (bytesPerFrame == 0) return 0;
    return static_cast<Uint32>(static_cast<std::uint64_t>(chunk.alen) / bytesPerFrame * 1000 / frequency);
}

bool MixerAudioBackend::sounding(const Voice& v) const {
    // Mix_Playing counts paused channels too, so a pause does not make a sound look finished.
    return v.channel >= 0 && channelTokens_[v.channel] == v.token && Mix_Playing(v.channel);
}

void MixerAudioBackend::halt(Voice& v) {
    if (v.channel >= 0 && channelTokens_[v.channel] == v.token) Mix_HaltChannel(v.channel);
    v = Voice{};
}

void MixerAudioBackend::play(engine::AudioSourceId source, std::shared_ptr<const engine::AudioClip> clip,
                             float volume, bool loop) {
    Source& s = sources_[source];
    // Only the main sound is replaced; one-shots of the source play on.
    halt(s.main);
    s.loop = loop;
    s.volume = volume;
    s.mainChunk = clip ? chunkFor(*clip) : nullptr;
    s.main = start(s.mainChunk, loop ? -1 : 0, volume);
}

void MixerAudioBackend::stop(engine::AudioSourceId source) {
    const auto it = sources_.find(source);
    if (it == sources_.end()) return;
    halt(it->second.main);
    it->second.mainChunk = nullptr;
    for (Voice& v : it->second.oneShots) halt(v);
    it->second.oneShots.clear();
}

void MixerAudioBackend::playOneShot(engine::AudioSourceId source,
                                    std::shared_ptr<const engine::AudioClip> clip, float volume,
                                    float volumeScale) {
    Source& s = sources_[source];
    s.volume = volume;
    if (!clip) return;
    Voice v = start(chunkFor(*clip), 0, volume * volumeScale);
    v.volumeScale = volumeScale;
    if (v.channel >= 0) s.oneShots.push_back(v);
}

void MixerAudioBackend::setVolume(engine::AudioSourceId source, float volume) {
    Source& s = sources_[source];
    s.volume = volume;
    if (sounding(s.main)) Mix_Volume(s.main.channel, mixerVolume(volume));
    // Each one-shot keeps its own scale: a source volume of 0.5 with a scale of 0.4 gives 0.2.
    for (const Voice& v : s.oneShots)
        if (sounding(v)) Mix_Volume(v.channel, mixerVolume(volume * v.volumeScale));
}

void MixerAudioBackend::setLoop(engine::AudioSourceId source, bool loop) {
    Source& s = sources_[source];
    if (s.loop == loop) return;
    s.loop = loop;
    // The mixer cannot change the loops of a playing sound: one that should stop looping is ended where
    // its current pass ends; one that should start looping is started again when it ends (update).
    if (!loop && sounding(s.main) && s.mainChunk) {
        const Uint32 length = chunkMilliseconds(*s.mainChunk);
        const Uint32 played = SDL_GetTicks() - s.main.startedAt;
        // The remainder lies between 1 and length, so the expiry is never 0. With a length of 2000
        // ms and 4500 ms played, the channel ends in 1500 ms.
        if (length > 0) Mix_ExpireChannel(s.main.channel, static_cast<int>(length - played % length));
    }
}

bool MixerAudioBackend::isPlaying(engine::AudioSourceId source) const {
    const auto it = sources_.find(source);
    if (it == sources_.end()) return false;
    if (sounding(it->second.main)) return true;
    return std::any_of(it->second.oneShots.begin(), it->second.oneShots.end(),
                       [&](const Voice& v) { return sounding(v); });
}

void MixerAudioBackend::release(engine::AudioSourceId source) {
    // Stopping comes first: once the entry is gone, nothing could find its channels to halt them.
    stop(source);
    sources_.erase(source);
}

void MixerAudioBackend::update(float) {
    for (auto& [id, s] : sources_) {
        std::erase_if(s.oneShots, [&](const Voice& v) { return !sounding(v); });
        // stop leaves the channel at -1, so a stopped source is not taken for one that has run
        // out.
        if (s.main.channel >= 0 && !sounding(s.main)) {
            s.main = Voice{};
            if (s.loop && s.mainChunk) s.main = start(s.mainChunk, -1, s.volume);
        }
    }
}

void MixerAudioBackend::pauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace desktop
