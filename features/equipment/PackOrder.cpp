/*
 * Sorts the bag's saved pieces by type or by quality. Sort parses each text once into a key,
 * orders positions by comparing keys, then moves texts and keys into that order, so the returned
 * key at a place describes the bag text at the same place.
 */
#include "features/equipment/PackOrder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

PackOrder::Key PackOrder::KeyOf(const std::string& text) {
    Key key;
    auto piece = PlayerEquipment::FromSaveString(text);
    // A text that cannot be read or has no configuration gives a key without a piece, which Before
    // places last.
    if (!piece || !piece->isConfigured()) return key;
    key.type = static_cast<int>(piece->equipmentData->equipmentTpye);
    key.quality = static_cast<int>(piece->qualityLevel);
    key.name = piece->qualitySetup()->equipmentName;
    key.piece = std::move(piece);
    return key;
}

bool PackOrder::Before(const Key& a, const Key& b, SortType order) {
    // Two keys without a piece compare false both ways, as the sort requires of equals.
    if (!a.piece || !b.piece) return a.piece && !b.piece;
    // Types go up from the weapon, qualities down from gold, names by their bytes.
    if (order == SortType::SortByQuality)
        return std::tie(b.quality, a.type, a.name) < std::tie(a.quality, b.type, b.name);
    // The qualities stand on swapped sides, which turns their order round: for a at 4 and b at 0
    // of one type, 0 < 4 puts a first.
    return std::tie(a.type, b.quality, a.name) < std::tie(b.type, a.quality, b.name);
}

std::vector<PackOrder::Key> PackOrder::Sort(std::vector<std::string>& bag, SortType order) {
    std::vector<Key> keys;
    keys.reserve(bag.size());
    for (const std::string& text : bag) keys.push_back(KeyOf(text));
    std::vector<size_t> places(bag.size());
    std::iota(places.begin(), places.end(), size_t{0});
    // Positions are sorted and not the texts, so texts and keys can follow one order. Being
    // stable, the sort keeps equal pieces and unreadable texts in their previous order.
    std::stable_sort(places.begin(), places.end(),
                     [&](size_t a, size_t b) { return Before(keys[a], keys[b], order); });
    std::vector<std::string> texts;
    std::vector<Key> sorted;
    texts.reserve(bag.size());
    sorted.reserve(bag.size());
    for (const size_t place : places) {
        texts.push_back(std::move(bag[place]));
        sorted.push_back(std::move(keys[place]));
    }
    bag = std::move(texts);
    return sorted;
}
