// JSON into the reflected records of the configuration: problems are reported, never thrown.
#include "FuzzTarget.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Json.h"
#include "engine/resources/Resources.h"

namespace {
// Parses the bytes once as JSON, then reads that one tree into eight record types, each a fresh
// record dropped afterwards, so a type also meets input shaped for another. Text that is not JSON
// ends the input early. No values are compared: a crash or an escaping exception is the finding.
template <class T>
void readAndWrite(const engine::Json& json) {
    T record;
    engine::JsonReader reader("Fuzz");
    reader.setLogErrors(false);
    reader.read(json, record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool rooted = [] {
        fuzz::world();
        engine::Resources::setRoot(std::filesystem::path(WUXIA_SOURCE_DIR) / "data");
        return true;
    }();
    (void)rooted;
    const auto json = engine::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    readAndWrite<GameConfig>(*json);
    readAndWrite<AwardConfig>(*json);
    readAndWrite<SkillData>(*json);
    readAndWrite<EnemyData>(*json);
    readAndWrite<SpawnData>(*json);
    readAndWrite<AcupointsData>(*json);
    readAndWrite<EquipmentData>(*json);
    readAndWrite<UnitData>(*json);
    return 0;
}
