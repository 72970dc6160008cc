/*
 * Lists the moves in one constant table that pairs each class name with its Data function, and
 * finds a move's data by name.
 */
#include "skills/moves/SkillMoves.h"

#include <array>

namespace {

// Stores the address of Data without calling it, so the table can be constexpr and a move's data
// is built only when first asked for.
#define MOVE(Name)               \
    SkillMoves::Entry {          \
        Name::kName, &Name::Data \
    }

// All() hands out this order as the registration order, so a new move's place in the list matters.
constexpr std::array kMoves{
    MOVE(SkillA11), MOVE(SkillA12), MOVE(SkillA13), MOVE(SkillA21), MOVE(SkillA22), MOVE(SkillA23),
    MOVE(SkillA31), MOVE(SkillA32), MOVE(SkillA33), MOVE(SkillA41), MOVE(SkillA42), MOVE(SkillA43),
    MOVE(SkillB11), MOVE(SkillB12), MOVE(SkillB13), MOVE(SkillB21), MOVE(SkillB22), MOVE(SkillB23),
    MOVE(SkillB31), MOVE(SkillB32), MOVE(SkillB33), MOVE(SkillB41), MOVE(SkillB42), MOVE(SkillB43),
    MOVE(SkillC11), MOVE(SkillC12), MOVE(SkillC13), MOVE(SkillC21), MOVE(SkillC22), MOVE(SkillC23),
    MOVE(SkillC31), MOVE(SkillC32), MOVE(SkillC33), MOVE(SkillC41), MOVE(SkillC42), MOVE(SkillC43),
};

#undef MOVE

}  // namespace

std::span<const SkillMoves::Entry> SkillMoves::All() {
    return kMoves;
}

// Names must match exactly, and an unknown one gives null, which the caller has to check. The
// returned data is static, so the pointer stays valid.
const SkillMoveData* SkillMoves::Find(std::string_view name) {
    for (const Entry& e : kMoves)
        if (e.name == name) return &e.data();
    return nullptr;
}
