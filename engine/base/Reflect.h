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

#include "engine/base/Enum.h"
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

#define ENGINE_FIELDS_CONST_VISIT_                                                                  \
    template <class EngineVisitor_>                                                                 \
    void visitFields(EngineVisitor_&& engineVisitor_) const {                                       \
        const_cast<std::remove_const_t<std::remove_pointer_t<decltype(this)>>*>(this)->visitFields( \
            engineVisitor_);                                                                        \
    }

// The visit of the listed fields, each named and reached through `visit(visitor, field)`.
#define ENGINE_FIELDS_(Base, visit, ...)                    \
public:                                                     \
    template <class EngineVisitor_>                         \
    void visitFields(EngineVisitor_&& engineVisitor_) {     \
        Base::visitFields(engineVisitor_);                  \
        ENGINE_FOR_EACH(visit, engineVisitor_, __VA_ARGS__) \
    }                                                       \
    ENGINE_FIELDS_CONST_VISIT_

#define FIELDS(Base, ...) ENGINE_FIELDS_(Base, ENGINE_FIELD_VISIT_, __VA_ARGS__)

// Fields kept in private members behind accessors: FIELDS_PRIVATE(Base, size) lists the member size_
// under the name "size", so that a setter can keep dependent state right.
#define ENGINE_PRIVATE_FIELD_VISIT_(v, f) v(#f, f##_);

#define FIELDS_PRIVATE(Base, ...) ENGINE_FIELDS_(Base, ENGINE_PRIVATE_FIELD_VISIT_, __VA_ARGS__)

// A reflected class whose base lists fields but which adds none of its own.
#define FIELDS_NONE(Base)                               \
public:                                                 \
    template <class EngineVisitor_>                     \
    void visitFields(EngineVisitor_&& engineVisitor_) { \
        Base::visitFields(engineVisitor_);              \
    }                                                   \
    ENGINE_FIELDS_CONST_VISIT_
