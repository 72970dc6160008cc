// One description of a class's serialised fields drives JSON reading, save writing, cloning and
// reference remapping. A class lists its fields once:
//
//     struct Record { int level = 1; std::string name; FIELDS(engine::NoBase, level, name) };
//     class UI_Main : public UIBase { ... FIELDS(UIBase, moneytext, BuySkillButton) };
//
// The visitor is called as v(const char* name, Field& field), base-class fields first.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/ForEach.h"

namespace engine {

// The base of a reflected class that has no reflected base.
struct NoBase {
    template <class V>
    static void visitFields(V&&) {}
};

namespace detail {
struct AnyVisitor {
    template <class F>
    void operator()(const char*, F&) const {}
};
template <class T, class = void>
struct HasVisit : std::false_type {};
template <class T>
struct HasVisit<T, std::void_t<decltype(std::declval<T&>().visitFields(std::declval<AnyVisitor&>()))>>
    : std::true_type {};
}  // namespace detail

template <class T>
inline constexpr bool isReflected = detail::HasVisit<T>::value;

}  // namespace engine

#define ENGINE_FIELD_VISIT_(v, f) v(#f, f);

#define ENGINE_FIELDS_CONST_VISIT_                                                 \
    template <class EngineVisitor_>                                               \
    void visitFields(EngineVisitor_&& engineVisitor_) const {                     \
        const_cast<std::remove_const_t<std::remove_pointer_t<decltype(this)>>*>(  \
            this)                                                                 \
            ->visitFields(engineVisitor_);                                        \
    }

#define FIELDS(Base, ...)                                                         \
public:                                                                           \
    template <class EngineVisitor_>                                               \
    void visitFields(EngineVisitor_&& engineVisitor_) {                           \
        Base::visitFields(engineVisitor_);                                        \
        ENGINE_FOR_EACH(ENGINE_FIELD_VISIT_, engineVisitor_, __VA_ARGS__)         \
    }                                                                             \
    ENGINE_FIELDS_CONST_VISIT_

// Fields kept in private members behind accessors: FIELDS_PRIVATE(Base, size) lists the member size_
// under the name "size", so that a setter can keep dependent state right.
#define ENGINE_PRIVATE_FIELD_VISIT_(v, f) v(#f, f##_);

#define FIELDS_PRIVATE(Base, ...)                                                 \
public:                                                                           \
    template <class EngineVisitor_>                                               \
    void visitFields(EngineVisitor_&& engineVisitor_) {                           \
        Base::visitFields(engineVisitor_);                                        \
        ENGINE_FOR_EACH(ENGINE_PRIVATE_FIELD_VISIT_, engineVisitor_, __VA_ARGS__) \
    }                                                                             \
    template <class EngineVisitor_>                                               \
    void visitFields(EngineVisitor_&& engineVisitor_) const {                     \
        const_cast<std::remove_const_t<std::remove_pointer_t<decltype(this)>>*>(  \
            this)                                                                 \
            ->visitFields(engineVisitor_);                                        \
    }

// A reflected class whose base lists fields but which adds none of its own.
#define FIELDS_NONE(Base)                                                         \
public:                                                                           \
    template <class EngineVisitor_>                                               \
    void visitFields(EngineVisitor_&& engineVisitor_) {                           \
        Base::visitFields(engineVisitor_);                                        \
    }                                                                             \
    ENGINE_FIELDS_CONST_VISIT_

// ---------------------------------------------------------------------------------------------
// Enumerations with member names. Declared in the enum's namespace (or class, with the _NESTED form):
//     enum class QualityLevel { White, Green, Blue };
//     ENUM_NAMES(QualityLevel, White, Green, Blue)
// List member names only (no "= value"); their values are taken from the enum itself.
namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

namespace detail {
// Strips surrounding spaces to keep a bare member name.
constexpr std::string_view memberName(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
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

#define ENGINE_ENUM_ENTRY_(E, m) ::engine::EnumEntry<E>{E::m, ::engine::detail::memberName(#m)},

#define ENUM_NAMES(E, ...)                                                      \
    [[maybe_unused]] inline constexpr auto enumEntries(E) {                     \
        return std::array{ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY_, E, __VA_ARGS__)}; \
    }

// For an enum nested in a class: place inside the class body.
#define ENUM_NAMES_NESTED(E, ...)                                               \
    [[maybe_unused]] friend constexpr auto enumEntries(E) {                     \
        return std::array{ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY_, E, __VA_ARGS__)}; \
    }
