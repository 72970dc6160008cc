/*
 * Plays music and effects through two audio sources on its own object. The overloads that take a
 * name turn it into a clip with LoadClip, and all four end in Play, which sets up the channel
 * afresh. The mute flags are kept apart from the sources.
 */
#include "core/fx/SoundMgr.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

void SoundMgr::onCreate() {
    MonoSinglton<SoundMgr>::onCreate();
    bgmSource = gameObject().addComponent<engine::AudioSource>();
    soundSource = gameObject().addComponent<engine::AudioSource>();
    // The setters accept a flag while there is no source yet, so the stored flags are applied once
    // the sources exist.
    bgmSource->setMute(_isBgmMute);
    soundSource->setMute(_isSountMute);
}

std::shared_ptr<engine::AudioClip> SoundMgr::LoadClip(std::string_view file_path) {
    std::string path(file_path);
    if (path.find(SOUND_PATH) == std::string::npos) path.insert(0, SOUND_PATH);
    // A path that failed once is neither looked up nor logged again, even if the clip were to
    // appear later.
    if (missingClips_.contains(path)) return nullptr;
    auto clip = engine::Resources::load<engine::AudioClip>(path);
    if (!clip) {
        missingClips_.firstTime(path);
        engine::Log::info("Audio Clip id Null,path = " + path);
    }
    return clip;
}

void SoundMgr::Play(engine::AudioSource* channel, std::shared_ptr<engine::AudioClip> clip, float volume,
                    bool loop) {
    // A clip that was not found leaves the channel as it is, so the sound already playing goes on.
    if (!clip || !channel) return;
    channel->setClip(std::move(clip));
    // Volume and loop belong to the channel and would carry over from the last clip, so both are
    // set each time.
    channel->setVolume(volume);
    channel->setLoop(loop);
    channel->play();
}

void SoundMgr::PlayBGM(std::string_view file_path, float volume, bool loop) {
    PlayBGM(LoadClip(file_path), volume, loop);
}

void SoundMgr::PlayBGM(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop) {
    Play(bgmSource.get(), std::move(clip), volume, loop);
}

void SoundMgr::PlaySound(std::string_view file_path, float volume, bool loop) {
    PlaySound(LoadClip(file_path), volume, loop);
}

void SoundMgr::PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop) {
    Play(soundSource.get(), std::move(clip), volume, loop);
}

void SoundMgr::SetBgmMute(bool isMute) {
    _isBgmMute = isMute;
    if (bgmSource) bgmSource->setMute(isMute);
}

void SoundMgr::SetSountMute(bool isMute) {
    _isSountMute = isMute;
    if (soundSource) soundSource->setMute(isMute);
}
