/*
 * Carries records between memory and disk as text. On loading, CannotOpen screens the file, BodyOf
 * removes the flag and deciphers if needed, ParseBody makes JSON of it and ReadInto fills the
 * record. MoveAside handles a file that fails on the way, KeepAside one whose values were
 * replaced. On saving, Queue adds the flag and hands the text to writer_, and Write also waits for
 * the result. Both directions share heldFiles_: a path put there while loading is refused by Queue
 * for the rest of the run.
 */
#include "core/save/SaveDataMgr.h"

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/time/DateTime.h"

void SaveDataMgr::Init() {
    const std::filesystem::path folder = engine::AppData::path("Save");
    if (folder.empty()) return;
    if (!engine::Files::exists(folder)) engine::Files::createDirectories(folder);
    engine::Files::removeStaleTemporaries(folder);
}

SaveDataMgr::~SaveDataMgr() {
    // What is still queued is written before the writer goes (its destructor), and reported here.
    WaitForWrites();
}

std::filesystem::path SaveDataMgr::FILEPATH(std::string_view fileName) {
    // The leading slash of SAVEPATH is cut off to get a relative path such as
    // "Save/playerData.json"; with the slash it would be a rooted one.
    return engine::AppData::path(std::string(SAVEPATH).substr(1) + std::string(fileName));
}

std::optional<std::string> SaveDataMgr::AES_KEY() {
    auto key = engine::Settings::get(AES_KEY_SETTING);
    // A setting that is present but empty counts as not set, so callers have one case to test.
    if (key && key->empty()) return std::nullopt;
    return key;
}

std::optional<std::string> SaveDataMgr::AesEncrypt(std::string_view text, std::string_view key) {
    if (text.empty() || key.empty()) return std::nullopt;
    const auto cipher = engine::aes128EcbEncrypt(text, key);
    if (!cipher) return std::nullopt;
    return engine::base64Encode(*cipher);
}

// Takes the steps of AesEncrypt in reverse: Base64 first, then the cipher. A failure in either
// gives nothing.
std::optional<std::string> SaveDataMgr::AesDecrypt(std::string_view base64, std::string_view key) {
    if (base64.empty() || key.empty()) return std::nullopt;
    const auto cipher = engine::base64Decode(base64);
    if (!cipher) return std::nullopt;
    return engine::aes128EcbDecrypt(*cipher, key);
}

// Has to run before anything is moved or written. An empty result means loading may go on, not
// that the content is good: damaged content is left to the later steps.
std::optional<std::string> SaveDataMgr::CannotOpen(std::string_view fileName) {
    const std::filesystem::path file = FILEPATH(fileName);
    // A missing file is no obstacle; the load then makes a new-game record.
    if (!engine::Files::exists(file)) return std::nullopt;
    // What is there but is no record (a folder, a pipe, a device, a huge file) is the content's fault: the
    // read of the record refuses it and moves it aside like any unreadable file.
    const engine::Files::ReadResult read = engine::Files::readUnlogged(file);
    if (read.failure == engine::Files::ReadResult::Failure::Refused) return std::nullopt;
    const std::optional<std::string>& text = read.text;
    const std::string where = "Save: \"" + file.string() + "\" ";
    if (!text) {
        if (!read.problem.empty()) engine::Log::error(read.problem);  // the system's reason
        return where +
               "exists but cannot be opened; give the game the right to read and write it, then "
               "start again";
    }
    // Only the flag '1' calls for a key. An empty file passes here and is refused by BodyOf;
    // testing for it first also keeps the access to the first character valid.
    if (text->empty() || (*text)[0] != '1') return std::nullopt;
    const auto key = AES_KEY();
    if (!key)
        return where + "is enciphered and the setting " + AES_KEY_SETTING +
               " is not set; set it to the save's 16-character key, then start again";
    // AES-128 takes a key of exactly 16 bytes. Stopping here for a key of, say, 15 matters:
    // otherwise deciphering would fail in BodyOf and an intact save would be moved aside as
    // unreadable.
    if (key->size() != engine::aes128KeySize)
        return where + "is enciphered and the setting " + AES_KEY_SETTING +
               " does not hold 16 characters; set it to the save's key, then start again";
    return std::nullopt;
}

std::optional<std::string> SaveDataMgr::BodyOf(std::string_view fileName, const std::string& text) {
    const std::string where = "Save " + std::string(fileName) + ": ";
    if (text.empty()) {
        engine::Log::error(where + "the file is empty");
        return std::nullopt;
    }
    // Drops the flag character: "0{...}" becomes "{...}". Any first character other than '1' is
    // taken as plain text, and ParseBody decides whether what follows is usable.
    std::string body = text.substr(1);
    if (text[0] != '1') return body;
    const auto key = AES_KEY();  // CannotOpen has checked it
    auto plain = key ? AesDecrypt(body, *key) : std::nullopt;
    if (!plain)
        engine::Log::error(where + "the enciphered text cannot be deciphered with the configured key");
    return plain;
}

std::optional<engine::Json> SaveDataMgr::ParseBody(std::string_view fileName, const std::string& body) {
    auto json = engine::parseJson(body, "Save " + std::string(fileName));
    // Text such as "[]" or "3" is valid JSON but has no named members to read, so it is refused
    // like a parse error.
    if (json && !json->is_object()) {
        engine::Log::error("Save " + std::string(fileName) + ": the text is not a JSON object");
        return std::nullopt;
    }
    return json;
}

// The part of reading that does not depend on the record's type; the template passes the typed
// part in as readFields. Its return value is not used, because reader.ok() at the end also covers
// isFirstLoad.
bool SaveDataMgr::ReadInto(std::string_view fileName, const engine::Json& json, SaveJsonData& record,
                           const std::function<bool(engine::JsonReader&)>& readFields) {
    engine::JsonReader reader("Save " + std::string(fileName));
    // Problems are collected first and logged together below; with logging on in the reader they
    // would appear twice.
    reader.setLogErrors(false);
    readFields(reader);
    // A record without this entry keeps false. An entry of another type, such as 1, fails the
    // whole record.
    if (const auto it = json.find("isFirstLoad"); it != json.end()) {
        if (it->is_boolean())
            record.isFirstLoad = it->get<bool>();
        else
            reader.fail("isFirstLoad: expected true or false");
    }
    if (reader.ok()) return true;
    for (const auto& problem : reader.errors()) engine::Log::error(problem);
    return false;
}

bool SaveDataMgr::MoveAside(const std::filesystem::path& file) {
    const std::string stamp = ".corrupt-" + engine::DateTime::now().toFileStamp();
    const auto aside = engine::Files::renameAside(file, stamp);
    if (!aside) {
        engine::Log::error("Save: \"" + file.string() +
                           "\" cannot be read and cannot be moved aside; it is left as it is, and this run "
                           "does not save over it");
        // From here on Queue refuses this path. The false result also keeps LoadPlayerData from
        // writing its new-game record over the file.
        heldFiles_.insert(file);
        return false;
    }
    engine::Log::error("Save: \"" + file.string() + "\" cannot be read; kept as \"" + aside->string() +
                       "\", starting from a new game");
    return true;
}

void SaveDataMgr::KeepAside(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path aside = file;
    // The suffix is appended to the full name, giving "playerData.json.replaced-" and the stamp.
    // Unlike in MoveAside, the original stays in place, since the record read from it is in use.
    aside += ".replaced-" + engine::DateTime::now().toFileStamp();
    // The text is the file's content as read, flag included, so an enciphered save is copied in
    // its enciphered form.
    if (!engine::Files::writeText(aside, text)) {
        engine::Log::error("Save: \"" + file.string() + "\" had values replaced, and its copy \"" +
                           aside.string() + "\" could not be written; this run does not save over it");
        heldFiles_.insert(file);
        return;
    }
    engine::Log::warning("Save: \"" + file.string() +
                         "\" had values replaced; the file as read is kept as \"" + aside.string() + "\"");
}

std::filesystem::path SaveDataMgr::Queue(std::string_view fileName, const std::string& json) {
    // Problems of earlier writes are logged first, so they come before messages about this save.
    ReportWriteProblems();
    const std::filesystem::path file = FILEPATH(fileName);
    if (heldFiles_.contains(file)) {
        engine::Log::warning("Save: \"" + file.string() + "\" is left as it was found; not saved");
        return {};
    }
    // The folder may have gone since start-up; a write puts it back.
    if (file.empty() || !engine::Files::createDirectories(file.parent_path())) {
        engine::Log::error("Save: \"" + std::string(fileName) + "\" could not be written");
        return {};
    }
    // The flag goes in front of the JSON, where BodyOf expects it at the next load. The path
    // returned lets Write wait for this file alone.
    writer_.write(file, "0" + json);
    return file;
}

bool SaveDataMgr::Write(std::string_view fileName, const std::string& json) {
    const std::filesystem::path file = Queue(fileName, json);
    if (file.empty()) return false;
    const bool written = writer_.waitFor(file);
    // Reported after the wait, so the reason for a failure is in the log before the caller sees
    // false.
    ReportWriteProblems();
    return written;
}

void SaveDataMgr::WaitForWrites() {
    // The flush comes first: a report made before it would miss failures of the writes still
    // queued.
    writer_.flush();
    ReportWriteProblems();
}

void SaveDataMgr::ReportWriteProblems() {
    if (!writer_.hasProblems()) return;
    // Taking the problems removes them from the writer, so a later call does not log them again.
    for (const auto& problem : writer_.takeProblems()) {
        engine::Log::write(problem.level, problem.text);
        if (problem.level == engine::LogLevel::Error)
            engine::Log::error("Save: \"" + problem.file.filename().string() + "\" could not be written");
    }
}
