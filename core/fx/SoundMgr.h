// One music channel and one effect channel, playing clips by name from "Sound/". A new sound on a
// channel replaces the one playing; muting silences a channel without stopping it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/MonoSinglton.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/OnceSet.h"

class SoundMgr : public MonoSinglton<SoundMgr> {
public:
    static constexpr std::string_view SOUND_PATH = "Sound/";

    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> soundSource;

    void PlayBGM(std::string_view file_path, float volume, bool loop);
    void PlayBGM(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop);
    void PlaySound(std::string_view file_path, float volume, bool loop);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume, bool loop);

    void SetBgmMute(bool isMute);
    void SetSountMute(bool isMute);

    bool isBgmMute() const { return _isBgmMute; }
    bool isSoundMute() const { return _isSountMute; }
    bool isMute() const { return _isBgmMute && _isSountMute; }

    // The clip of a name ("PUNCH1" is "Sound/PUNCH1"; a name holding "Sound/" anywhere is a path);
    // null when the store has none, which is logged once per path.
    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view file_path);

protected:
    void onCreate() override;

private:
    void Play(engine::AudioSource* channel, std::shared_ptr<engine::AudioClip> clip, float volume, bool loop);

    bool _isBgmMute = false;
    bool _isSountMute = false;
    engine::OnceSet missingClips_;
};
