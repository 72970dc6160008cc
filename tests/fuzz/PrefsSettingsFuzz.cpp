// The preferences file and the settings file, read from whatever bytes are on disk.
#include "FuzzTarget.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    const auto& folder = fuzz::freshFolder();
    const std::string_view bytes = fuzz::text(data, size);

    fuzz::writeFile(folder / "prefs.json", bytes);
    engine::Prefs::open(folder / "prefs.json");
    engine::Prefs::getString("MusicOn");
    engine::Prefs::getInt("MusicOn", 1);
    engine::Prefs::hasKey("Lan");
    // A change after a damaged file starts clean and is stored.
    engine::Prefs::setInt("FuzzKey", 3);
    if (engine::Prefs::getInt("FuzzKey") != 3) fuzz::fail("a preference set is not read back");

    fuzz::writeFile(folder / "settings.json", bytes);
    engine::Settings::loadFile(folder / "settings.json");
    engine::Settings::get("WUXIA_SAVE_KEY");
    engine::Settings::get("WUXIA_ADVERT_GAME_ID", "none");
    return 0;
}
