// Enumerations with member names, declared from one list:
//     NAMED_ENUM(QualityLevel, int, White = 0, Green = 1, Blue = 2)
// declares `enum class QualityLevel : int { White = 0, Green = 1, Blue = 2 };` and its names. Inside a
// class body use NAMED_ENUM_NESTED (the names become a friend, found through the enum). A member may
// carry "= value"; a value names no other member and the list has no trailing comma.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/base/ForEach.h"

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

namespace detail {
// The bare member name of one list item: "Blue = 2" gives "Blue".
constexpr std::string_view memberName(std::string_view s) {
    if (const auto assign = s.find('='); assign != std::string_view::npos) s = s.substr(0, assign);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Holds a member while the item's "= value" is read past: (EnumSlot<E>)E::Blue = 2 keeps E::Blue.
template <class E>
struct EnumSlot {
    E value;
    constexpr EnumSlot(E v) : value(v) {}
    template <class Value>
    constexpr EnumSlot& operator=(const Value&) {
        return *this;
    }
};
}  // namespace detail

// Found by argument-dependent lookup: enumEntries(E{}) returns the entries of E.
template <class E>
constexpr auto entriesOf() -> decltype(enumEntries(E{})) {
    return enumEntries(E{});
}

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(enumEntries(E{}))>> : std::true_type {};
template <class E>
inline constexpr bool hasEnumNames = HasEnumNames<E>::value;

// The member name of a value, or "" when the value is none of the listed members.
template <class E>
std::string_view enumName(E value) {
    for (const auto& entry : entriesOf<E>())
        if (entry.value == value) return entry.name;
    return {};
}

// The member of that name, or nothing.
template <class E>
std::optional<E> enumParse(std::string_view name) {
    for (const auto& entry : entriesOf<E>())
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Whether the value is one of the listed members (values read from files are checked with this).
template <class E>
bool enumIsValid(E value) {
    for (const auto& entry : entriesOf<E>())
        if (entry.value == value) return true;
    return false;
}

}  // namespace engine

#define ENGINE_ENUM_ENTRY_(E, m) \
    ::engine::EnumEntry<E>{((::engine::detail::EnumSlot<E>)E::m).value, ::engine::detail::memberName(#m)},

#define ENGINE_ENUM_(scope, E, Underlying, ...)                                 \
    enum class E : Underlying { __VA_ARGS__ };                                  \
    [[maybe_unused]] scope constexpr auto enumEntries(E) {                      \
        return std::array{ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY_, E, __VA_ARGS__)}; \
    }

#define NAMED_ENUM(E, Underlying, ...) ENGINE_ENUM_(inline, E, Underlying, __VA_ARGS__)
#define NAMED_ENUM_NESTED(E, Underlying, ...) ENGINE_ENUM_(friend, E, Underlying, __VA_ARGS__)
