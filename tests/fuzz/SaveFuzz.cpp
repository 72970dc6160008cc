// The save reader: the bytes as each save file, plain and enciphered, with the checks after reading;
// what the store then writes must read back to the same text.
#include "FuzzTarget.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "engine/base/Crypto.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"

namespace {

// Stores the input as a save file, then loads, saves, reloads and saves it again through the
// store, and requires both saved texts to be equal. This is done for the raw bytes, for the bytes
// behind a "0" and for their enciphered form behind a "1". The store's setting and the encryption
// here share this one key, whose 16 characters are the length AES-128 needs.
constexpr const char* kKey = "0123456789abcdef";

// The input itself is not compared with the first save, since loading may change damaged data;
// only text the store wrote must stay stable.
template <class T>
void readWriteRead(const std::filesystem::path& folder, std::string_view fileText) {
    const std::string name = T().GetFileName();
    fuzz::writeFile(folder / "Save" / name, fileText);
    // Dropping the instance makes the next load start from the file, not from state held by the
    // old one.
    SaveDataMgr::DestroyInstance();
    auto first = SaveDataMgr::Instance()->LoadPlayerData<T>();
    if (!first) fuzz::fail("no record");
    SaveDataMgr::Instance()->SavePlayerData(*first);
    const auto written = engine::Files::readText(folder / "Save" / name);
    SaveDataMgr::DestroyInstance();
    auto again = SaveDataMgr::Instance()->LoadPlayerData<T>();
    SaveDataMgr::Instance()->SavePlayerData(*again);
    if (engine::Files::readText(folder / "Save" / name) != written) fuzz::fail("save/reload round trip");
    SaveDataMgr::DestroyInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::world();
        engine::Resources::setRoot(std::filesystem::path(WUXIA_SOURCE_DIR) / "tests/fixtures/spine");
        engine::Settings::set(SaveDataMgr::AES_KEY_SETTING, kKey);
        return true;
    }();
    (void)ready;
    const auto& folder = fuzz::freshFolder();
    engine::AppData::setRoot(folder);
    const std::string_view bytes = fuzz::text(data, size);

    readWriteRead<GameManager::PlayerSaveData>(folder, bytes);
    readWriteRead<GameManager::AdditionSaveData>(folder, bytes);
    // The same bytes as the body of each form.
    const std::string plain = "0" + std::string(bytes);
    readWriteRead<GameManager::PlayerSaveData>(folder, plain);
    // When encryption gives no result, the enciphered form is skipped for this input.
    if (const auto cipher = engine::aes128EcbEncrypt(bytes, kKey)) {
        const std::string enciphered = "1" + engine::base64Encode(*cipher);
        readWriteRead<GameManager::PlayerSaveData>(folder, enciphered);
        readWriteRead<GameManager::AdditionSaveData>(folder, enciphered);
    }
    return 0;
}
