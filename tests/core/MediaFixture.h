// A resource store in a temporary folder holding a few clips and effect templates, for the tests of
// sounds, effects and pools.
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

class MediaFixture : public ::testing::Test {
protected:
    MediaFixture() {
        for (const char* clip : {"PUNCH1", "KICK1", "Upgrade", "NormalBattle", "BossBattle"})
            write(std::string("Sound/") + clip + ".wav", wav(1.0));
        write(
            "Prefabs/Effect/Spark.json",
            R"({"name": "Spark", "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [{"name": "Glow"}]})");
        write("Prefabs/UI/EquipItem.json",
              R"({"name": "EquipItem", "components": [{"type": "RectTransform"}]})");
        engine::Resources::setRoot(folder_.path());
    }

    void frame() { world.step(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    engine::World world;
    engine::LogCapture log;

    // Adds a file to the store (before the first load of that path).
    void write(const std::string& path, const std::string& bytes) {
        const auto file = folder_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    static std::string le(uint64_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        return out;
    }
    // Mono 16-bit silence at 8 kHz.
    static std::string wav(double seconds) {
        const uint32_t rate = 8000, byteRate = rate * 2;
        const auto dataSize = static_cast<uint32_t>(seconds * byteRate);
        const std::string fmt =
            "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(byteRate, 4) + le(2, 2) + le(16, 2);
        const std::string body = "WAVE" + fmt + "data" + le(dataSize, 4) + std::string(dataSize, '\0');
        return "RIFF" + le(body.size(), 4) + body;
    }

    enginetest::TempFolder folder_;
};
