// A component that plays audio clips: one clip at a time (play replaces it, from the start), plus
// one-shots that overlap it. Mute silences the source without stopping it, so unmuting resumes the
// sound where it has got to. Changes reach the backend at once.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the one playing; play() starts the new one.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);  // kept within [0, 1]
    bool mute() const { return mute_; }
    void setMute(bool mute);

    void play();
    void stop();
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    bool isPlaying() const;

    AudioSourceId sourceId() const { return instanceId(); }

    template <class V>
    void visitFields(V&& v) {
        Component::visitFields(v);
        v("clip", clip_);
        v("loop", loop_);
        v("volume", volume_);
        v("mute", mute_);
    }
    template <class V>
    void visitFields(V&& v) const {
        const_cast<AudioSource*>(this)->visitFields(v);
    }

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    AudioBackend* backend() const;
    float heardVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace engine
