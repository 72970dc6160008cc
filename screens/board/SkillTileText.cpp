/*
 * Turns the saved text of a slot into a kind, group and level, and back again. Parse does the
 * checking, ParseOrWarn adds a log line for refused text, and ToString writes the forms that Parse
 * reads.
 */
#include "screens/board/SkillTileText.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/base/Number.h"

namespace {

std::optional<SkillTileText> refuse(std::string* problem, const char* why) {
    // Written only on refusal; a caller that does not want the reason may pass null.
    if (problem) *problem = why;
    return std::nullopt;
}

}  // namespace

std::optional<SkillTileText> SkillTileText::Parse(std::string_view text, std::string* problem) {
    SkillTileText entry;
    if (text == kEmpty) return entry;
    // The fixed words hold no comma, so they have to be matched before the search for one, which
    // would refuse them.
    if (text == "SmallBox" || text == "BigBox") {
        entry.kind = text == "SmallBox" ? Kind::SmallBox : Kind::BigBox;
        return entry;
    }
    // "A,3" splits at place 1 into group "A" and level 3.
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return refuse(problem, "no comma");
    const auto group = engine::enumParse<SkillGroupData::GroupType>(text.substr(0, comma));
    if (!group) return refuse(problem, "no such skill group");
    const auto level = engine::parseInt(text.substr(comma + 1));
    if (!level) return refuse(problem, "the level is not a whole number");
    // A merge makes level + 1, which must still be a level.
    if (*level < 1 || *level == INT_MAX) return refuse(problem, "the level is out of range");
    entry.kind = Kind::Tile;
    entry.group = *group;
    entry.level = *level;
    return entry;
}

std::optional<SkillTileText> SkillTileText::ParseOrWarn(std::string_view text) {
    std::string problem;
    auto entry = Parse(text, &problem);
    // The refusal is still passed on as an empty optional, so callers have to test the result
    // before using it.
    if (!entry) engine::Log::warning("Skill tile text \"" + std::string(text) + "\" refused: " + problem);
    return entry;
}

// Does not check the level: callers keep it at 1 or more, since Parse refuses "A,0".
std::string SkillTileText::Tile(SkillGroupData::GroupType group, int level) {
    return std::string(engine::enumName(group)) + "," + std::to_string(level);
}

std::string SkillTileText::ToString() const {
    switch (kind) {
        case Kind::Tile:
            return Tile(group, level);
        case Kind::SmallBox:
            return "SmallBox";
        case Kind::BigBox:
            return "BigBox";
        case Kind::Empty:
            break;
    }
    return kEmpty;
}
