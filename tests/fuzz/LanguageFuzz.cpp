// A language table as the game reads it, then looked up by its own keys and by some that are not in it.
#include "FuzzTarget.h"
#include "core/text/LanObject.h"
#include "engine/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    const auto json = engine::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    LanObject table;
    engine::JsonReader reader("Fuzz");
    reader.setLogErrors(false);
    reader.read(*json, table);
    for (const auto& kv : table.listLan) table.Get(kv.key);
    table.Get("");
    table.Get(" 金币 ");
    table.Get(fuzz::text(data, size));
    return 0;
}
