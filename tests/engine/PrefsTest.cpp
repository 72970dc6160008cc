/*
 * Drives the static Prefs store against a real file in a temporary folder, checking both what the
 * getters return and what lies on the disk. The fixture opens Prefs on that path before each test,
 * and a test opens the same path again to mimic a restart. Captured log output lets the tests
 * count warnings and errors as well. Prefs and Files hold state that outlives a single test, so
 * the fixture points one at a new path and resets the other.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "TestEnv.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using enginetest::TempFolder;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::open(file); }
    // The flag is static, so a test that ended early would otherwise leave later writes failing.
    void TearDown() override { Files::setFailBeforeRenameForTest(false); }

    // A missing file gives a null JSON value, and the false argument makes a parse error give a
    // discarded value instead of throwing.
    nlohmann::json onDisk() const {
        const auto text = Files::readText(file);
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder / "data" / "prefs.json";
    LogCapture log;
};

}  // namespace

TEST_F(PrefsTest, ValuesAreWrittenAtOnceAndReadBackAfterReopening) {
    EXPECT_FALSE(Prefs::hasKey("MusicOn"));
    EXPECT_EQ(Prefs::getInt("MusicOn", 1), 1);
    EXPECT_EQ(Prefs::getString("Name", "无名"), "无名");

    Prefs::setInt("MusicOn", 0);
    Prefs::setInt("Low", INT_MIN);
    Prefs::setString("Name", "侠客");
    Prefs::setString("Empty", "");
    // Already on the disk, before any save().
    EXPECT_EQ(onDisk()["Name"], "侠客");

    Prefs::open(file);
    EXPECT_TRUE(Prefs::hasKey("MusicOn"));
    EXPECT_EQ(Prefs::getInt("MusicOn", 1), 0);
    EXPECT_EQ(Prefs::getInt("Low"), INT_MIN);
    EXPECT_EQ(Prefs::getString("Name"), "侠客");
    EXPECT_TRUE(Prefs::hasKey("Empty"));
    // The default differs from the stored value, which proves that an empty string counts as set.
    EXPECT_EQ(Prefs::getString("Empty", "x"), "");

    Prefs::deleteKey("Name");
    Prefs::deleteKey("never set");
    EXPECT_FALSE(Prefs::hasKey("Name"));
    EXPECT_FALSE(onDisk().contains("Name"));
    // A key changes type when set with the other kind of value.
    Prefs::setString("MusicOn", "yes");
    EXPECT_EQ(Prefs::getString("MusicOn"), "yes");
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(PrefsTest, ValuesOfTheWrongTypeOrRangeGiveTheDefault) {
    ASSERT_TRUE(Files::createDirectories(file.parent_path()));
    ASSERT_TRUE(Files::writeText(
        file, R"({"big": 3000000000, "negative": -3000000000, "fraction": 1.5, "list": [1], "text": "7",
                 "number": 7, "null": null})"));
    Prefs::open(file);
    struct Case {
        const char* key;
        int asInt;
        const char* asString;
    };
    const Case cases[] = {{"big", -1, "-"},  {"negative", -1, "-"}, {"fraction", -1, "-"}, {"list", -1, "-"},
                          {"text", -1, "7"}, {"number", 7, "-"},    {"null", -1, "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(Prefs::hasKey(c.key));
        EXPECT_EQ(Prefs::getInt(c.key, -1), c.asInt);
        EXPECT_EQ(Prefs::getString(c.key, "-"), c.asString);
    }
    // Five keys fit neither type and warn twice, while "text" and "number" warn once each: 5 * 2 +
    // 2 = 12.
    EXPECT_EQ(log.count(LogLevel::Warning), 12);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndPrefsStartEmpty) {
    ASSERT_TRUE(Files::createDirectories(file.parent_path()));
    // Valid JSON whose root is not an object counts as damage, just like cut-off or empty text.
    const std::string damaged[] = {R"({"MusicOn": 1, )", "[1, 2]", "", "\"just text\""};
    // Earlier copies stay in place, so the names run .corrupt, .corrupt.1, .corrupt.2, .corrupt.3.
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i]);
        ASSERT_TRUE(Files::writeText(file, damaged[i]));
        log.clear();
        Prefs::open(file);
        EXPECT_FALSE(Prefs::hasKey("MusicOn"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "damaged"));
        // Each damaged copy is kept, none written over.
        const auto aside = file.string() + ".corrupt" + (i == 0 ? "" : "." + std::to_string(i));
        EXPECT_EQ(Files::readText(aside), damaged[i]);
        Prefs::setInt("MusicOn", 1);
        EXPECT_EQ(onDisk()["MusicOn"], 1);
    }
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFileAndSaveRetries) {
    Prefs::setInt("Level", 3);
    Files::setFailBeforeRenameForTest(true);
    Prefs::setInt("Level", 4);
    // Memory already holds 4 while the file still holds 3; the later save() has to close that gap.
    EXPECT_EQ(Prefs::getInt("Level"), 4);
    EXPECT_EQ(onDisk()["Level"], 3);
    EXPECT_FALSE(Prefs::save());
    EXPECT_GE(log.count(LogLevel::Error), 2);

    Files::setFailBeforeRenameForTest(false);
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(onDisk()["Level"], 4);
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsStoredWithoutFailing) {
    // The literal is split because "\xfeb" would be read as one hex escape that swallows the b.
    Prefs::setString("Bad", std::string("a\xff\xfe"
                                        "b"));
    EXPECT_TRUE(Prefs::save());
    Prefs::open(file);
    // Each of the two invalid bytes comes back as its own U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(Prefs::getString("Bad"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}
