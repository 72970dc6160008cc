// Effect strings from skill data: "name,x,y,z".
#include "FuzzTarget.h"
#include "core/fx/EffectString.h"

// Parses the bytes as one effect string; a refusal is fine, but an accepted string must have a
// name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    const auto parsed = EffectString::Parse(fuzz::text(data, size));
    if (parsed && parsed->name.empty()) fuzz::fail("an effect without a name");
    return 0;
}
