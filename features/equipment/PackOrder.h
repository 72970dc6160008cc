// The order of the equipment bag, by type or by quality. Each save text is read once into a key; texts
// that do not read as a configured piece ("Null" among them) go after every piece, in their order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/equipment/PlayerEquipment.h"
#include "features/equipment/SortType.h"

class PackOrder {
public:
    // The bulk dissolve shows once the worn and bag lists together hold more entries than this.
    static constexpr size_t PiecesBeforeDissolve = 9;

    struct Key {
        std::optional<PlayerEquipment> piece;  // nothing for a text that is no piece
        int type = 0;
        int quality = 0;
        std::string name;  // the current quality's name
    };
    static Key KeyOf(const std::string& text);
    // Whether `a` goes before `b`.
    static bool Before(const Key& a, const Key& b, SortType order);
    // Sorts the bag's texts in place (equal pieces keep their order) and gives their keys in the new order.
    static std::vector<Key> Sort(std::vector<std::string>& bag, SortType order);
};
