// The save files' JSON form: one object without white space; a record's readable properties first
// (visitSaveProperties, when it has them), then its FIELDS in declared order. Integers and enumerations
// as plain numbers, doubles in their round-trip form ("3.0", "1.5E+20"), booleans, null for none,
// lists as arrays, and texts with every character outside 32-126 as an upper-case \u escape.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Reflect.h"

class SaveJsonWriter {
public:
    template <class T>
    static std::string Write(const T& record) {
        std::string out;
        out.reserve(4096);
        WriteValue(out, record);
        return out;
    }

    static void WriteString(std::string& out, std::string_view text);
    // The shortest of 15 or 17 significant digits that reads back as the value; exponent form from
    // 10^15 upward and below 10^-4; ".0" added to a whole number.
    static void WriteDouble(std::string& out, double value);

    template <class T>
    static void WriteValue(std::string& out, const T& value);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static void WriteObject(std::string& out, const T& record) {
        out += '{';
        bool first = true;
        auto member = [&](const char* name, const auto& value) {
            if (!first) out += ',';
            first = false;
            WriteString(out, name);
            out += ':';
            WriteValue(out, value);
        };
        if constexpr (requires { record.visitSaveProperties(member); }) record.visitSaveProperties(member);
        record.visitFields(member);
        out += '}';
    }
};

template <class T>
void SaveJsonWriter::WriteValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, double>) {
        WriteDouble(out, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        WriteString(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(out, *value);
        else
            out += "null";
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            WriteValue(out, value[i]);
        }
        out += ']';
    } else if constexpr (engine::isReflected<T>) {
        WriteObject(out, value);
    } else {
        static_assert(sizeof(T) == 0, "no save form for this member type");
    }
}
