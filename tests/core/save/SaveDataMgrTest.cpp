/*
 * Runs the save store against a real temporary folder, from first load to the last queued write.
 * LoadPlayerData reads a record once and keeps it for the life of the store. A missing file gives
 * a new game, an unreadable one is moved aside first, and one that cannot be opened is left alone
 * and gives null. Saves are written at once by SavePlayerData or handed to a writer by
 * QueuePlayerData. The tests put files in place, make file calls fail through hooks, and compare
 * the bytes left on disk with the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/save/SaveDataMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Files.h"

namespace {

// A small record with a number, an optional text and a list. FIELDS names the members that are
// stored. A plainly constructed record and the one from GetDefault differ on purpose, so a test
// can tell from level whether a file was read (0 when the member is missing) or a new game was
// begun (3).
class SampleRecord : public SaveJsonData {
public:
    int level = 0;  // made empty: 0; new game: 3
    std::optional<std::string> name;
    std::vector<int> slots;
    FIELDS(engine::NoBase, level, name, slots)

    template <class V>
    void visitSaveProperties(V&& v) const {
        // These two are written ahead of the FIELDS members, as the expected file texts below
        // show.
        v("GetFileName", GetFileName());
        v("isFirstLoad", isFirstLoad);
    }
    std::string GetFileName() const override { return "sample.json"; }
    std::shared_ptr<SaveJsonData> GetDefault() const override {
        auto fresh = std::make_shared<SampleRecord>();
        fresh->level = 3;
        fresh->slots = {0, 0};
        return fresh;
    }
    // Runs on a record read from a file: a level of -4 becomes 3, while 0 is left as it is.
    void ValidateAfterLoad() override {
        if (level < 0) level = 3;
    }
};

// Gives each test its own root folder and captures the log. The save under test is always
// Save/sample.json below that root.
class SaveDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppData::setRoot(folder.path());
        engine::Log::setEcho(false);
    }
    void TearDown() override {
        // The hook is shared by the whole process and some hooks refer to a test's local
        // variables. A failed ASSERT leaves a test before its own reset, so the hook is cleared
        // here as well.
        engine::Files::setCallHookForTest(nullptr);
        engine::Log::setEcho(true);
    }

    std::filesystem::path file() const { return folder / "Save" / "sample.json"; }
    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    void writeFile(const std::string& text) {
        std::filesystem::create_directories(folder / "Save");
        ASSERT_TRUE(engine::Files::writeText(file(), text));
    }
    std::string readFile() const { return engine::Files::readText(file()).value_or("<none>"); }
    // Gives the contents of the files moved aside, not their names, as the part after "corrupt-"
    // is not fixed. The Save folder must exist, or the iterator throws.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder / "Save"))
            if (e.path().filename().string().starts_with("sample.json.corrupt-"))
                out.push_back(engine::Files::readText(e.path()).value_or(""));
        return out;
    }
    std::shared_ptr<SampleRecord> load() { return SaveDataMgr::Instance()->LoadPlayerData<SampleRecord>(); }

    enginetest::TempFolder folder;
    engine::LogCapture log;
};

TEST_F(SaveDataMgrTest, AMissingFileGivesANewGameRecordWrittenAtOnce) {
    const auto record = load();
    EXPECT_EQ(record->level, 3);
    EXPECT_TRUE(record->isFirstLoad);
    // The 0 before the JSON marks plain text; enciphered files begin with 1.
    EXPECT_EQ(readFile(),
              R"(0{"GetFileName":"sample.json","isFirstLoad":true,"level":3,"name":null,"slots":[0,0]})");
    EXPECT_EQ(SaveDataMgr::FILEPATH("sample.json"), file());
}

TEST_F(SaveDataMgrTest, ARecordIsReadOnceAndKeptForTheRun) {
    writeFile(R"(0{"level":7})");
    const auto first = load();
    // Changes the file behind the store's back. The second load must return the same object, still
    // with level 7.
    writeFile(R"(0{"level":8})");
    EXPECT_EQ(load(), first);
    EXPECT_EQ(first->level, 7);
}

TEST_F(SaveDataMgrTest, ReadingSkipsUnknownMembersAndKeepsTheBareValuesOfMissingOnes) {
    // The leading 7 is neither of the usual marks, and the rest is still read as plain text.
    writeFile(R"(7{"GetFileName":"other","extra":[1,{"x":2}],"isFirstLoad":true,"name":"\u5C11\u6797"})");
    const auto record = load();
    EXPECT_EQ(record->level, 0);  // missing: the bare value, not the new-game 3
    EXPECT_TRUE(record->slots.empty());
    EXPECT_EQ(record->name, "少林");
    EXPECT_TRUE(record->isFirstLoad);
    // Loading a good file must not write it again: the unknown members and the leading 7 are still
    // there.
    EXPECT_EQ(readFile(),
              R"(7{"GetFileName":"other","extra":[1,{"x":2}],"isFirstLoad":true,"name":"\u5C11\u6797"})");
}

TEST_F(SaveDataMgrTest, ACheckAfterReadingReplacesImpossibleValues) {
    writeFile(R"(0{"level":-4})");
    EXPECT_EQ(load()->level, 3);
}

TEST_F(SaveDataMgrTest, TheEncipheredFormIsReadWithTheKeySetting) {
    const std::string key = "0123456789abcdef";
    // The file is built with the engine's own cipher functions, so the reading is not checked
    // against SaveDataMgr's helpers.
    const auto cipher = engine::aes128EcbEncrypt(R"({"level":12,"name":"x"})", key);
    ASSERT_TRUE(cipher);
    writeFile("1" + engine::base64Encode(*cipher));
    // The setting has to outlive the load below, which takes the key from the environment.
    enginetest::ScopedEnv setting(SaveDataMgr::AES_KEY_SETTING, key.c_str());
    const auto record = load();
    EXPECT_EQ(record->level, 12);
    EXPECT_EQ(record->name, "x");
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SaveDataMgrTest, AnUnreadableFileIsMovedAsideAndTheGameStartsNew) {
    const std::string key = "0123456789abcdef";
    const std::string enciphered =
        "1" + engine::base64Encode(*engine::aes128EcbEncrypt(R"({"level":1})", key));
    // Each case is a text, and where it matters a key, that must fail to give a record.
    // 18446744073709551615 is 2^64 - 1, far past what an int holds. The wrong key has the full 16
    // characters, so it is usable and the failure comes from the content; a key of the wrong
    // length is a different case, tested further down.
    const struct {
        const char* what;
        std::string text;
        const char* keySetting;
    } cases[] = {
        {"empty file", "", nullptr},
        {"not JSON", "0{\"level\":", nullptr},
        {"not an object", "0[1,2]", nullptr},
        {"a fraction in a whole number", R"(0{"level":1.5})", nullptr},
        {"text in a number", R"(0{"level":"9"})", nullptr},
        {"a number past its member's range", R"(0{"level":18446744073709551615})", nullptr},
        {"a wrong isFirstLoad", R"(0{"isFirstLoad":"yes"})", nullptr},
        {"enciphered with a wrong key", enciphered, "fedcba9876543210"},
        {"enciphered, not Base64", "1***", key.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store keeps what it has loaded, so without a new one the second case would get the
        // record of the first. It goes before the folder does, because its end still writes queued
        // saves.
        SaveDataMgr::DestroyInstance();
        std::filesystem::remove_all(folder / "Save");
        writeFile(c.text);
        enginetest::ScopedEnv setting(SaveDataMgr::AES_KEY_SETTING, c.keySetting);
        log.clear();
        const auto record = load();
        EXPECT_EQ(record->level, 3);
        EXPECT_TRUE(record->isFirstLoad);
        // Exactly one file was set aside, and it holds the original text unchanged.
        EXPECT_EQ(asideFiles(), std::vector<std::string>{c.text});
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cannot be read"));
        // In its place stands a new plain-text record.
        EXPECT_EQ(readFile().substr(0, 2), "0{");
    }
}

// What stands in a save's place but is no record (a link to a device, a pipe, a folder, a file far larger
// than any record) is not read at all: one line says why, it is moved aside as it is, and the game starts
// new, as with any unreadable save.
TEST_F(SaveDataMgrTest, WhatIsNoRegularFileOfARecordsSizeIsRefusedUnreadAndKeptAside) {
    namespace fs = std::filesystem;
    // For each case, make puts the thing where the save belongs, unchanged checks it under its new
    // name, and reason is the wording expected in the log.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> unchanged;
        const char* reason;
    } cases[] = {
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         [](const fs::path& f) { return fs::read_symlink(f) == "/dev/zero"; }, "it is a character device"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         [](const fs::path& f) { return fs::is_fifo(f); }, "it is a pipe"},
        {"a folder",
         [](const fs::path& f) {
             fs::create_directories(f);
             // The temporary stream is closed at the end of the statement, so the text is on disk
             // before the load.
             std::ofstream(f / "inside") << "kept";
         },
         [](const fs::path& f) { return engine::Files::readText(f / "inside") == "kept"; }, "it is a folder"},
        {"a file of 100 MB",
         [](const fs::path& f) {
             std::ofstream(f).close();
             // Sets the length without writing the content, which keeps the case quick. 100 MB is
             // well over the 16 MB limit.
             fs::resize_file(f, 100 * 1024 * 1024);
         },
         [](const fs::path& f) { return fs::is_regular_file(f) && fs::file_size(f) == 100 * 1024 * 1024; },
         "it holds more than 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDataMgr::DestroyInstance();
        fs::remove_all(folder / "Save");
        fs::create_directories(folder / "Save");
        c.make(file());
        bool read = false;
        // The hook sees each file call with its path. Returning 0 lets the call go on, and an
        // error number such as EACCES makes it fail. This one only notes whether the save itself
        // is read.
        engine::Files::setCallHookForTest([&](std::string_view call, const fs::path& path) {
            read = read || (call == "read" && path == file());
            return 0;
        });
        log.clear();
        // No problem is reported here, since such a thing is moved aside and does not stop the
        // game. The log was cleared just before, so the two errors counted below cover this call
        // and the load together.
        EXPECT_FALSE(SaveDataMgr::CannotOpen("sample.json"));
        const auto record = load();
        // The hook refers to the local flag, so it has to go before this round of the loop ends.
        engine::Files::setCallHookForTest(nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->level, 3);
        EXPECT_TRUE(record->isFirstLoad);
        EXPECT_FALSE(read);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 2) << "why it is not read, and where it was kept";
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"" + file().string() + "\": " + c.reason));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cannot be read; kept as"));
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(folder / "Save"))
            if (e.path().filename().string().starts_with("sample.json.corrupt-")) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(c.unchanged(aside[0]));
        // symlink_status does not follow links, so a link still standing here would not pass for a
        // regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        EXPECT_EQ(readFile().substr(0, 2), "0{");
    }
}

// A file the game may not open, or one enciphered when no usable key is set, holds progress all the same:
// nothing is read, moved or written, and the reason says what to do.
TEST_F(SaveDataMgrTest, AFileThatCannotBeOpenedIsLeftAloneWithWhatToDo) {
    const std::string key = "0123456789abcdef";
    const std::string enciphered =
        "1" + engine::base64Encode(*engine::aes128EcbEncrypt(R"({"level":9})", key));
    const struct {
        const char* what;
        std::string text;
        const char* keySetting;
        bool mayNotOpen;
        const char* reason;
    } cases[] = {
        {"no right to read it", R"(0{"level":9})", nullptr, true, "give the game the right to read"},
        {"enciphered without a key", enciphered, nullptr, false, "WUXIA_SAVE_KEY is not set; set it"},
        {"enciphered with a short key", enciphered, "short", false, "does not hold 16 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDataMgr::DestroyInstance();
        writeFile(c.text);
        enginetest::ScopedEnv setting(SaveDataMgr::AES_KEY_SETTING, c.keySetting);
        // Only the first case refuses the opening, and only for the save itself. The other two
        // fail over the key.
        engine::Files::setCallHookForTest([&](std::string_view call, const std::filesystem::path& path) {
            return c.mayNotOpen && call == "open" && path == file() ? EACCES : 0;
        });
        log.clear();
        const auto problem = SaveDataMgr::CannotOpen("sample.json");
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
        EXPECT_NE(problem->find("start again"), std::string::npos) << *problem;
        // Null, and not a new-game record: the caller must not go on and save over progress that
        // is still there.
        EXPECT_EQ(load(), nullptr);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.reason));
        // Lifted before the file is read back, so that the test's own reading is not refused.
        engine::Files::setCallHookForTest(nullptr);
        EXPECT_EQ(readFile(), c.text);
        // One entry in the folder means that nothing was moved aside and nothing new was written.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Save"), {}), 1);
    }
    writeFile(R"(0{"level":9})");
    EXPECT_FALSE(SaveDataMgr::CannotOpen("sample.json"));  // plain text is no key's business
    EXPECT_FALSE(SaveDataMgr::CannotOpen("absent.json"));
}

// An unreadable file that cannot be moved aside is the only copy of what may still be recovered: it
// stays byte for byte, the game goes on with a new-game record in memory, and no save of the run
// writes over it.
TEST_F(SaveDataMgrTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::string broken = R"(0{"level":)";
    writeFile(broken);
    engine::Files::setCallHookForTest([](std::string_view call, const std::filesystem::path& path) {
        // Only the rename to the aside name is refused; other file calls go through.
        return call == "rename" && path.filename().string().starts_with("sample.json.corrupt-") ? EACCES : 0;
    });
    auto record = load();
    // From here on file calls work again, so if the saves below leave the file alone, that is the
    // store's own refusal.
    engine::Files::setCallHookForTest(nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isFirstLoad);
    EXPECT_EQ(record->level, 3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cannot be moved aside; it is left as it is"));
    EXPECT_FALSE(log.contains("starting from a new game"));
    EXPECT_EQ(readFile(), broken);
    record->level = 4;
    EXPECT_FALSE(SaveDataMgr::Instance()->SavePlayerData(*record));
    // The queued way must respect the same refusal as the direct one.
    SaveDataMgr::Instance()->QueuePlayerData(*record);
    SaveDataMgr::Instance()->WaitForWrites();
    EXPECT_EQ(readFile(), broken);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SaveDataMgrTest, AFailedWriteIsLoggedAndLeavesTheOldFile) {
    writeFile(R"(0{"level":7})");
    auto record = load();
    record->level = 9;
    // Makes the write fail before the new content takes the place of the old, so the old file must
    // survive whole.
    engine::Files::setFailBeforeRenameForTest(true);
    EXPECT_FALSE(SaveDataMgr::Instance()->SavePlayerData(*record));
    engine::Files::setFailBeforeRenameForTest(false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "could not be written"));
    EXPECT_EQ(readFile(), R"(0{"level":7})");
    EXPECT_TRUE(SaveDataMgr::Instance()->SavePlayerData(*record));
    // The file had no isFirstLoad and no slots, so the bare values false and an empty list are
    // written, not those of a new game.
    EXPECT_EQ(readFile(),
              R"(0{"GetFileName":"sample.json","isFirstLoad":false,"level":9,"name":null,"slots":[]})");
}

TEST_F(SaveDataMgrTest, AQueuedSaveIsWrittenByTheWriterAndItsFailureLoggedOnTheCallersThread) {
    auto record = load();
    std::vector<std::thread::id> loggedOn;
    // Notes the thread on which each message is logged. The writer works on another thread, but
    // its failures must be reported on this one.
    const int listener = engine::Log::subscribe(
        [&](const engine::LogMessage&) { loggedOn.push_back(std::this_thread::get_id()); });
    engine::Files::setFailBeforeRenameForTest(true);
    record->level = 5;
    SaveDataMgr::Instance()->QueuePlayerData(*record);
    // By the time this returns, the failed write must have been logged.
    SaveDataMgr::Instance()->WaitForWrites();
    engine::Files::setFailBeforeRenameForTest(false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"sample.json\" could not be written"));
    // The file still holds the new-game record that the first load wrote.
    EXPECT_EQ(readFile().find(R"("level":5)"), std::string::npos);

    record->level = 6;
    SaveDataMgr::Instance()->QueuePlayerData(*record);
    record->level = 7;
    // Two saves of one file are queued in a row, and the later one must be what ends up on disk.
    SaveDataMgr::Instance()->QueuePlayerData(*record);
    SaveDataMgr::Instance()->WaitForWrites();
    EXPECT_NE(readFile().find(R"("level":7)"), std::string::npos);
    // The listener refers to loggedOn, so it is removed before that goes out of scope.
    engine::Log::unsubscribe(listener);
    // With no message at all the loop below would check nothing.
    ASSERT_FALSE(loggedOn.empty());
    for (const auto id : loggedOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SaveDataMgrTest, TheEndOfTheStoreWritesWhatIsStillQueued) {
    auto record = load();
    record->level = 11;
    SaveDataMgr::Instance()->QueuePlayerData(*record);
    SaveDataMgr::DestroyInstance();  // the end of the store writes what it still holds
    // This load makes a new store with nothing in memory, so the 11 can only come from the file.
    EXPECT_EQ(load()->level, 11);
}

TEST_F(SaveDataMgrTest, TheCipherHelpersAnswerNothingForEmptyInput) {
    EXPECT_EQ(SaveDataMgr::AesEncrypt("", "0123456789abcdef"), std::nullopt);
    EXPECT_EQ(SaveDataMgr::AesDecrypt("", "0123456789abcdef"), std::nullopt);
    // The text is 6 bytes in UTF-8, less than one 16-byte AES block, so the round trip also covers
    // padding.
    const auto cipher = SaveDataMgr::AesEncrypt("门派", "0123456789abcdef");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(SaveDataMgr::AesDecrypt(*cipher, "0123456789abcdef"), "门派");
}

}  // namespace
