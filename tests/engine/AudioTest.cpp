/*
 * Checks audio sources against the silent backend, which makes no sound but records the calls it
 * gets and moves its positions on as the world steps. A source turns its clip, loop, mute and
 * volume into such calls, so a test can read either the source's state or the recorded order. The
 * clip tests build WAV and Ogg Vorbis data in memory to check how a length is read from them. One
 * test loads a clip and a template through Resources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "TestEnv.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

using namespace engine;
using Kind = SilentAudioBackend::Call::Kind;

namespace {

// Writes a number low byte first, as WAV and Ogg headers store it: le(8000, 4) gives the bytes 40
// 1f 00 00 in hex.
std::string le(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
    return out;
}

// A PCM WAV holding `seconds` of 8 kHz mono 16-bit silence, with an extra chunk before the data.
std::string wavBytes(double seconds) {
    // Two bytes for each sample make 16000 bytes a second, so 1.5 s needs 24000 bytes of data.
    const uint32_t rate = 8000, byteRate = rate * 2;
    const auto dataSize = static_cast<uint32_t>(seconds * byteRate);
    std::string fmt =
        "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(byteRate, 4) + le(2, 2) + le(16, 2);
    // The size field says 3 while 4 bytes follow. A reader that skips exactly 3 ends up one byte
    // early and misses the data chunk.
    std::string list = "LIST" + le(3, 4) + "abc" + std::string(1, '\0');  // odd size, padded
    std::string data = "data" + le(dataSize, 4) + std::string(dataSize, '\0');
    std::string body = "WAVE" + fmt + list + data;
    // The size in the RIFF header leaves out its own first 8 bytes, so it is the length of the
    // body.
    return "RIFF" + le(body.size(), 4) + body;
}

// Builds a page with one packet in one segment, whose length is a single byte, so the packet must
// stay shorter than 255 bytes. Sequence number and checksum are left at zero, so these pages serve
// only a reader that does not check them.
std::string oggPage(uint64_t granule, const std::string& packet) {
    return "OggS" + std::string(1, '\0') + std::string(1, '\2') + le(granule, 8) + le(1, 4) + le(0, 4) +
           le(0, 4) + std::string(1, '\1') + std::string(1, char(packet.size())) + packet;
}

// The identification page of a 44.1 kHz Ogg Vorbis stream and a last page ending at `samples`.
std::string oggBytes(uint64_t samples) {
    const std::string ident =
        std::string("\x01vorbis", 7) + le(0, 4) + std::string(1, '\2') + le(44100, 4) + std::string(14, '\0');
    // The middle page ends at half the samples, so a reader that stopped there would report half
    // the length.
    return oggPage(0, ident) + oggPage(samples / 2, "x") + oggPage(samples, "y");
}

// An empty length stands for a clip whose duration is not known.
std::shared_ptr<AudioClip> clipOf(const char* name, std::optional<float> length) {
    return std::make_shared<AudioClip>(name, std::string("Sound/") + name + ".wav", length);
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        source = world.createObject("SoundMgr").addComponent<AudioSource>();
        silent = world.system<AudioSystem>().silent();
    }
    // Rounds the frame count, since cutting off could lose a frame when the product lands just
    // below a whole number.
    void run(double seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) world.step(1.0 / 60.0);
    }
    // Reduces the record to the kinds of call, to compare their order without volumes or clip
    // names.
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const auto& c : silent->calls()) out.push_back(c.kind);
        return out;
    }

    World world;
    AudioSource* source = nullptr;
    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioTest, MutedSourceKeepsPlayingSilentlyAndResumesWhereItIs) {
    ASSERT_NE(silent, nullptr);
    source->setClip(clipOf("NormalLevelBgm", 10.0f));
    source->setLoop(true);
    source->setMute(true);
    source->play();
    run(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent->currentClip(source->sourceId()), "NormalLevelBgm");
    EXPECT_EQ(silent->volume(source->sourceId()), 0.0f);

    source->setMute(false);
    EXPECT_EQ(silent->volume(source->sourceId()), 1.0f);
    // The position moved on for the whole muted second; mute sets the volume to zero and does not
    // pause.
    EXPECT_NEAR(silent->position(source->sourceId()), 1.0f, 1e-3);
    const auto& last = silent->calls().back();
    EXPECT_EQ(last.kind, Kind::Volume);
    // Setting the clip sends nothing by itself. Mute and unmute each send a volume, and no second
    // Play appears, so the sound was not started anew.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Loop, Kind::Volume, Kind::Play, Kind::Volume}));
    EXPECT_TRUE(silent->calls()[2].loop);
}

TEST_F(AudioTest, PlayReplacesTheClipFromTheStart) {
    source->setClip(clipOf("PUNCH1", 5.0f));
    source->play();
    run(0.5);
    source->setClip(clipOf("PUNCH2", 5.0f));
    EXPECT_FALSE(source->isPlaying()) << "a new clip stops the old one";
    source->play();
    EXPECT_EQ(silent->currentClip(source->sourceId()), "PUNCH2");
    EXPECT_EQ(silent->position(source->sourceId()), 0.0f);
    // The Stop comes from the change of clip; the second play adds no further one.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
}

TEST_F(AudioTest, HeadlessSourcePlaysForTheClipLength) {
    struct Case {
        const char* what;
        std::optional<float> length;
        bool loop;
        bool playingAfterTwoSeconds;
    };
    // A clip of unknown length cannot be timed, so it counts as playing until it is stopped.
    const Case cases[] = {
        {"one-second clip", 1.0f, false, false},
        {"looping one-second clip", 1.0f, true, true},
        {"clip of unknown length", std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source->setClip(clipOf("clip", c.length));
        source->setLoop(c.loop);
        source->play();
        run(0.5);
        EXPECT_TRUE(source->isPlaying());
        // 2 s in all, past the end of a one-second clip that does not loop.
        run(1.5);
        EXPECT_EQ(source->isPlaying(), c.playingAfterTwoSeconds);
        source->stop();
        EXPECT_FALSE(source->isPlaying());
        // The cases share one source, so it is emptied before the next one.
        source->setClip(nullptr);
    }
}

TEST_F(AudioTest, OneShotOverlapsAndFollowsTheSourceVolume) {
    source->setClip(clipOf("NormalLevelBgm", 10.0f));
    source->play();
    source->setVolume(0.5f);
    source->playOneShot(clipOf("Upgrade", 0.5f), 0.8f);
    const auto& shot = silent->calls().back();
    EXPECT_EQ(shot.kind, Kind::OneShot);
    EXPECT_EQ(shot.clip, "Upgrade");
    // The source's volume and the scale of this shot are passed on separately, 0.5 and 0.8, and
    // not as their product 0.4.
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    EXPECT_FLOAT_EQ(shot.volumeScale, 0.8f);
    EXPECT_EQ(silent->currentClip(source->sourceId()), "NormalLevelBgm")
        << "the one-shot does not replace the clip";

    source->setMute(true);
    source->playOneShot(clipOf("Upgrade", 0.5f));
    // A one-shot on a muted source is still sent, with a volume of zero.
    EXPECT_FLOAT_EQ(silent->calls().back().volume, 0.0f);
}

TEST_F(AudioTest, OneShotAloneCountsAsPlayingUntilItEnds) {
    source->playOneShot(clipOf("Upgrade", 0.5f));
    EXPECT_TRUE(source->isPlaying());
    // 36 frames, a little past the 30 that the half-second clip lasts.
    run(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumeStaysBetweenZeroAndOne) {
    // NaN needs its own case because comparisons with it are false, so a plain clamp would let it
    // through.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, kept] : cases) {
        source->setVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
    }
}

TEST_F(AudioTest, DisablingStopsAndDestroyingReleasesTheSource) {
    // With an unknown length the clip does not end by itself, so the disabling below must be what
    // stops it.
    source->setClip(clipOf("NormalLevelBgm", std::nullopt));
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    {
        LogCapture log;
        source->play();
        EXPECT_TRUE(log.contains(LogLevel::Warning, "disabled audio source"));
    }
    source->setEnabled(true);
    source->play();
    // Copied before the destroy, because the source can no longer be asked afterwards.
    const AudioSourceId id = source->sourceId();
    world.destroy(&source->gameObject());
    world.step(1.0 / 60.0);
    EXPECT_FALSE(silent->isPlaying(id));
    EXPECT_EQ(silent->calls().back().kind, Kind::Release);
}

TEST_F(AudioTest, MissingClipPlaysNothing) {
    LogCapture log;
    source->play();
    source->playOneShot(nullptr);
    // Neither call reaches the backend, so there is nothing to stop or release later.
    EXPECT_TRUE(silent->calls().empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no audio clip"));
}

TEST(AudioClipTest, LengthIsReadFromWavAndOggVorbis) {
    EXPECT_NEAR(*AudioClip::lengthOf(wavBytes(1.5)), 1.5f, 1e-4);
    // The last page ends at sample 88200, and 88200 / 44100 is 2 s.
    EXPECT_NEAR(*AudioClip::lengthOf(oggBytes(88200)), 2.0f, 1e-4);
}

TEST(AudioClipTest, DamagedOrUnknownDataHasNoLength) {
    const std::string wav = wavBytes(1.0);
    std::string huge = wav;
    // Byte 40 follows the 12-byte RIFF header, the 24-byte fmt chunk and the four letters "LIST".
    // Adding a size this large to the offset would wrap around in 32 bits.
    huge.replace(40, 4, le(0xfffffff0u, 4));  // the LIST chunk claims more than the file holds
    // The WAV is cut inside its fmt chunk, the Ogg stream just before its sample rate: 28 bytes of
    // page header and 12 of the packet. In the last entry the final position has all bits set,
    // which Ogg uses for a page on which no packet ends.
    const std::string cases[] = {
        "",   "ID3\x03 an mp3 file",         wav.substr(0, 30),
        huge, oggBytes(88200).substr(0, 40), oggBytes(~uint64_t(0)),
    };
    for (const auto& bytes : cases) EXPECT_FALSE(AudioClip::lengthOf(bytes).has_value()) << bytes.size();
}

// Clips and sources come from the resource store the way the sound manager and templates ask for them.
TEST(AudioResources, ClipsLoadByPathAndTemplatesNameTheirSourceClip) {
    World world;
    enginetest::TempFolder data;
    std::filesystem::create_directories(data / "Sound");
    {
        // The inner block closes the stream, so the file is fully written before it is loaded.
        std::ofstream out(data / "Sound/Upgrade.wav", std::ios::binary);
        out << wavBytes(0.25);
    }
    Resources::setRoot(data.path());
    const auto clip = Resources::load<AudioClip>("Sound/Upgrade");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Upgrade");
    EXPECT_NEAR(*clip->length(), 0.25f, 1e-4);
    EXPECT_EQ(Resources::load<AudioClip>("Sound/PUNCH1"), nullptr);

    std::vector<std::string> errors;
    const auto json = parseJson(R"({"name":"Main Camera","components":[
        {"type":"AudioSource","clip":"Sound/Upgrade","loop":true,"volume":0.5,"mute":false}]})");
    SceneObject* prototype = Resources::buildTemplate(*json, "Prefabs/Camera", &errors);
    // The message is built only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* source = world.instantiate(*prototype)->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The very same clip object, not an equal one: loading by path twice gives one shared clip.
    EXPECT_EQ(source->clip(), clip);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->volume(), 0.5f);
}

}  // namespace

// A long run keeps the latest calls only: at the limit the older half goes, the newest stays last.
TEST_F(AudioTest, TheCallRecordKeepsTheLatestCallsOnly) {
    const std::size_t limit = SilentAudioBackend::kKeptCalls;
    // Alternates between two volumes so that each call is a real change. The second condition ends
    // the loop if the record does not fill up.
    for (int i = 0; silent->calls().size() < limit && i < 2 * static_cast<int>(limit); ++i)
        source->setVolume(i % 2 ? 0.25f : 0.5f);
    EXPECT_EQ(silent->calls().size(), limit);
    source->playOneShot(clipOf("Upgrade", 0.5f), 0.8f);
    // The call that finds the record full drops the older half and then adds itself; a limit of
    // 1000 would leave 501.
    EXPECT_EQ(silent->calls().size(), limit / 2 + 1);
    EXPECT_EQ(silent->calls().back().kind, Kind::OneShot);
    EXPECT_EQ(silent->calls().back().clip, "Upgrade");
}
