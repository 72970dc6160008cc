// Scene templates: any JSON is built (errors reported, never thrown) and the result instantiated, in a
// world of its own per input so that templates never pile up.
#include "FuzzTarget.h"
#include "engine/base/Json.h"
#include "engine/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setEcho(false);
    const auto json = engine::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    engine::World world;
    engine::Resources::setRoot(std::filesystem::path(WUXIA_SOURCE_DIR) / "data");
    std::vector<std::string> errors;
    if (engine::SceneObject* proto = engine::Resources::buildTemplate(*json, "Fuzz", &errors))
        world.instantiate(*proto, nullptr);
    return 0;
}
