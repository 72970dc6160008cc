// The save store: reads each record once and keeps it for the run, writes a new-game record when its
// file is missing, and writes a record as the flag "0" followed by its JSON text. The enciphered form
// (flag "1", Base64 of AES-128-ECB) is read with the key of the setting WUXIA_SAVE_KEY (process, environment
// or settings file), never written.
//
// A file that cannot be read, deciphered or parsed (or is no regular file of at most 16 MB: a folder, a
// pipe, a device, a huge file, none of them read) is not overwritten: it is moved aside with a time
// stamp and the game goes on with a new-game record (when it cannot be moved, the run never saves over
// it). A file the checks after reading changed is copied aside as it was read. A file that cannot be
// opened at all, or is enciphered without a usable key, is no fault of its content: it is not read,
// and the game must not start (CannotOpen). Writes are atomic; a failed write is logged.
//
// The files are written by a writer thread of the store's own: a save serialises the record here and
// hands the text over (QueuePlayerData), so the frame does not wait for the disk; saves that come faster
// than the disk takes them are written once, with the newest text. What went wrong in the writer is
// logged on the frame thread, at the store's next call or by ReportWriteProblems. Reading a file waits
// for its queued write; quitting waits for them all (WaitForWrites); the store's end writes what is left.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/Singlton.h"
#include "core/save/SaveJsonData.h"
#include "core/save/SaveJsonWriter.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"

class SaveDataMgr : public Singlton<SaveDataMgr> {
public:
    static constexpr const char* SAVEPATH = "/Save/";
    // The name of the setting that holds the 16-character key of the enciphered form.
    static constexpr const char* AES_KEY_SETTING = "WUXIA_SAVE_KEY";
    static constexpr bool isEnc = false;

    void Init() override;
    ~SaveDataMgr() override;

    // Nothing (logged) when the file cannot be opened (CannotOpen); nothing is moved or written then.
    template <class T>
    std::shared_ptr<T> LoadPlayerData();
    // Why an existing save cannot be opened for a reason other than its content (no right to read it;
    // enciphered with no usable key set), in words that say what to do; nothing when it can be.
    static std::optional<std::string> CannotOpen(std::string_view fileName);
    // Writes the record's file and waits for it (after anything queued for that file): false, and an
    // error in the log, when it could not be written; the record is unchanged.
    template <class T>
    bool SavePlayerData(const T& record);
    // Serialises the record and hands it to the writer thread; returns without waiting for the disk.
    template <class T>
    void QueuePlayerData(const T& record);
    // Waits until every queued save is written, then logs what went wrong.
    void WaitForWrites();
    // Logs what went wrong in the writer since the last call (the frame step calls it).
    void ReportWriteProblems();

    static std::filesystem::path FILEPATH(std::string_view fileName);
    // The key of the enciphered form, or nothing when the setting is not there.
    static std::optional<std::string> AES_KEY();
    static std::optional<std::string> AesEncrypt(std::string_view text, std::string_view key);
    static std::optional<std::string> AesDecrypt(std::string_view base64, std::string_view key);

private:
    // The record's JSON body from the file's text, or nothing (the reason logged).
    static std::optional<std::string> BodyOf(std::string_view fileName, const std::string& text);
    static std::optional<engine::Json> ParseBody(std::string_view fileName, const std::string& body);
    static bool ReadInto(std::string_view fileName, const engine::Json& json, SaveJsonData& record,
                         const std::function<bool(engine::JsonReader&)>& readFields);
    // Moves an unreadable file out of the way; false when it could not be moved (the run then keeps off it).
    bool MoveAside(const std::filesystem::path& file);
    // Keeps a copy of a file whose values the checks after reading replaced, before a save overwrites it;
    // when the copy cannot be written, the run keeps off the file.
    void KeepAside(const std::filesystem::path& file, const std::string& text);
    // Hands the text to the writer: the path it goes to, or empty (logged) when it cannot go anywhere.
    std::filesystem::path Queue(std::string_view fileName, const std::string& json);
    // Queues and waits for the write: false (logged) when it failed.
    bool Write(std::string_view fileName, const std::string& json);

    std::map<std::type_index, std::shared_ptr<SaveJsonData>> saveDataDic;
    engine::FileWriter writer_;
    std::set<std::filesystem::path> heldFiles_;  // files whose only copy of what was read is on the disk
};

template <class T>
std::shared_ptr<T> SaveDataMgr::LoadPlayerData() {
    if (const auto it = saveDataDic.find(typeid(T)); it != saveDataDic.end())
        return std::static_pointer_cast<T>(it->second);
    const T bare;
    const std::string fileName = bare.GetFileName();
    const std::filesystem::path file = FILEPATH(fileName);

    std::shared_ptr<T> record;
    bool keepFile = false;  // an unreadable file that could not be moved aside must not be overwritten
    ReportWriteProblems();
    writer_.waitFor(file);  // a queued write of the file lands before it is read
    if (const auto problem = CannotOpen(fileName)) {
        engine::Log::error(*problem);
        return nullptr;
    }
    if (engine::Files::exists(file)) {
        std::optional<engine::Json> json;
        const auto text = engine::Files::readText(file);
        if (text)
            if (const auto body = BodyOf(fileName, *text)) json = ParseBody(fileName, *body);
        if (json) {
            auto read = std::make_shared<T>();
            if (ReadInto(fileName, *json, *read,
                         [&](engine::JsonReader& reader) { return reader.read(*json, *read); })) {
                const std::string asRead = SaveJsonWriter::Write(*read);
                read->ValidateAfterLoad();
                if (SaveJsonWriter::Write(*read) != asRead) KeepAside(file, *text);
                record = std::move(read);
            }
        }
        if (!record) keepFile = !MoveAside(file);
    }
    if (!record) {
        record = std::static_pointer_cast<T>(bare.GetDefault());
        record->isFirstLoad = true;
        if (!keepFile) SavePlayerData(*record);
    }
    saveDataDic[typeid(T)] = record;
    return record;
}

template <class T>
bool SaveDataMgr::SavePlayerData(const T& record) {
    return Write(record.GetFileName(), SaveJsonWriter::Write(record));
}

template <class T>
void SaveDataMgr::QueuePlayerData(const T& record) {
    Queue(record.GetFileName(), SaveJsonWriter::Write(record));
}
