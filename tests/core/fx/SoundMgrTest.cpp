/*
 * Plays music and effects through SoundMgr and the upgrade sound through AudioManager, then asks
 * the silent audio backend what reached it. The backend keeps a clip, volume and position for each
 * source id and a list of calls, so results are read there without real sound. Music and effects
 * have one source each, and the upgrade sound is a one-shot on the main camera's own source.
 */
#include "core/MediaFixture.h"
#include "core/fx/AudioManager.h"
#include "core/fx/SoundMgr.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/Camera.h"

namespace {

class SoundMgrTest : public MediaFixture {
protected:
    engine::SilentAudioBackend& backend() { return *world.system<engine::AudioSystem>().silent(); }
    std::string music() { return backend().currentClip(SoundMgr::Instance()->bgmSource->sourceId()); }
    std::string effect() { return backend().currentClip(SoundMgr::Instance()->soundSource->sourceId()); }
};

TEST_F(SoundMgrTest, NamesAreLookedUpUnderTheSoundFolder) {
    SoundMgr* sound = SoundMgr::Instance();
    sound->PlaySound("PUNCH1", 1, false);
    EXPECT_EQ(effect(), "PUNCH1");
    sound->PlaySound("Sound/Upgrade", 1, false);  // a path holding "Sound/" is taken as it is
    EXPECT_EQ(effect(), "Upgrade");
    // The clip's name leaves out the folder, so both spellings must give the same name.
    EXPECT_EQ(sound->LoadClip("Sound/KICK1")->name(), "KICK1");
    EXPECT_EQ(sound->LoadClip("KICK1")->name(), "KICK1");
}

TEST_F(SoundMgrTest, EachChannelPlaysOneSoundAtATime) {
    SoundMgr* sound = SoundMgr::Instance();
    sound->PlayBGM("NormalBattle", 1, true);
    sound->PlaySound("PUNCH1", 1, false);
    sound->PlaySound("KICK1", 0.5f, false);
    EXPECT_EQ(effect(), "KICK1");
    EXPECT_EQ(music(), "NormalBattle");
    sound->PlayBGM("BossBattle", 1, true);
    EXPECT_EQ(music(), "BossBattle");
    EXPECT_TRUE(sound->bgmSource->loop());
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.5f);
}

TEST_F(SoundMgrTest, MutedMusicStillChangesTrackAndResumesWhenUnmuted) {
    SoundMgr* sound = SoundMgr::Instance();
    sound->SetBgmMute(true);
    sound->PlayBGM("BossBattle", 1, true);
    // The backend is asked by source id, because muting shows there as volume 0 while the clip
    // stays current.
    const auto id = sound->bgmSource->sourceId();
    EXPECT_EQ(music(), "BossBattle");
    EXPECT_EQ(backend().volume(id), 0);
    // Thirty frames are 0.5 s, which leaves a margin over the 0.4 s expected below.
    for (int i = 0; i < 30; ++i) frame();
    sound->SetBgmMute(false);
    EXPECT_EQ(backend().volume(id), 1);
    EXPECT_GT(backend().position(id), 0.4f);  // it went on playing while muted
    EXPECT_TRUE(sound->isBgmMute() == false && !sound->isMute());
    sound->SetBgmMute(true);
    // isMute was false with neither channel muted and must be true now that both are.
    sound->SetSountMute(true);
    EXPECT_TRUE(sound->isMute());
}

TEST_F(SoundMgrTest, AMissingClipIsLoggedOnceAndLeavesTheChannelAlone) {
    SoundMgr* sound = SoundMgr::Instance();
    sound->PlaySound("PUNCH1", 1, false);
    sound->PlaySound("NOPE", 1, false);
    sound->PlaySound("NOPE", 1, false);
    EXPECT_EQ(effect(), "PUNCH1");
    int lines = 0;
    // The logged path has the folder put in front of the name. Two failed plays must give one such
    // line.
    for (const auto& m : log.messages()) lines += m.text == "Audio Clip id Null,path = Sound/NOPE";
    EXPECT_EQ(lines, 1);
}

TEST_F(SoundMgrTest, TheUpgradeSoundPlaysOnceOverTheMainCameraEvenWithEffectsMuted) {
    engine::SceneObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto* camera = cameraObject.addComponent<engine::Camera>();
    SoundMgr::Instance()->SetSountMute(true);
    AudioManager::Instance()->ClcickButton();
    AudioManager::Instance()->ClcickButton();
    int oneShots = 0;
    // The backend's call list holds other calls as well, so it is filtered by kind and clip.
    for (const auto& call : backend().calls())
        if (call.kind == engine::SilentAudioBackend::Call::Kind::OneShot && call.clip == "Upgrade") {
            ++oneShots;
            // The source belongs to the camera and not to SoundMgr, which is why muting the
            // effects leaves its volume at 1.
            EXPECT_EQ(call.source, camera->getComponent<engine::AudioSource>()->sourceId());
            EXPECT_EQ(call.volume, 1);
        }
    EXPECT_EQ(oneShots, 2);
}

TEST_F(SoundMgrTest, WithoutAMainCameraTheUpgradeSoundIsSkipped) {
    AudioManager::Instance()->ClcickButton();
    for (const auto& call : backend().calls()) EXPECT_NE(call.clip, "Upgrade");
}

}  // namespace
