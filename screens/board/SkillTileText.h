// The text form of one slot of the storage grid or the equip row in the player record: "Null" for an
// empty slot, the group letter, a comma and the merge level for a tile ("A,3"), "SmallBox" or
// "BigBox" for a reward box. The board reads and writes slots only through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "skills/SkillGroupData.h"

class SkillTileText {
public:
    enum class Kind { Empty, Tile, SmallBox, BigBox };

    Kind kind = Kind::Empty;
    SkillGroupData::GroupType group = SkillGroupData::GroupType::A;
    int level = 0;

    static constexpr const char* kEmpty = "Null";

    // Nothing for a text that is no slot at all: an unknown group, a level that is not a whole number,
    // a level below 1, or one so high that a merge could not raise it. `problem` says which.
    static std::optional<SkillTileText> Parse(std::string_view text, std::string* problem = nullptr);
    // The same, logging a refused text as a warning (the slot then reads as empty).
    static std::optional<SkillTileText> ParseOrWarn(std::string_view text);

    static std::string Tile(SkillGroupData::GroupType group, int level);
    std::string ToString() const;
};
