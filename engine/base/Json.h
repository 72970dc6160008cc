// Reading JSON (nlohmann-json) into reflected types, and writing them back in field order.
//
//     Record r;  engine::JsonReader reader("Config/GameConfig");  reader.read(json, r);
//
// Unknown members are skipped, missing members keep the value the constructor gave, and a member of the
// wrong type is reported with its path ("Config/GameConfig: levelInfos[2].exp: expected a number") and
// left at its default. Types outside this file (scene references, assets) plug in by defining
// `readJsonValue(const nlohmann::json&, T&, JsonReader&)` in their own namespace.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Reflect.h"

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parses text; a syntax error gives nothing and, when `what` is given, an error log naming it.
std::optional<Json> parseJson(std::string_view text, std::string_view what = {});

// Carries the source name, the current path and the collected problems through the recursive
// readJsonValue overloads. A problem doesn't stop the reading, so one pass can report several. A
// container with members of its own derives from this class and names them in isReservedMember.
class JsonReader {
public:
    explicit JsonReader(std::string source = {}) : source_(std::move(source)) {}
    virtual ~JsonReader() = default;

    template <class T>
    bool read(const Json& j, T& out);

    // Reports a problem at the current member path; reading goes on.
    void fail(std::string_view problem);
    const std::vector<std::string>& errors() const { return errors_; }
    // Covers all reads made with this reader so far, whereas the result of read() covers one call.
    bool ok() const { return errors_.empty(); }
    const std::string& source() const { return source_; }
    // Whether problems are also written to the log as warnings (on by default).
    void setLogErrors(bool log) { logErrors_ = log; }
    // Whether members that the record does not list are problems (templates) or skipped (default).
    void setStrictMembers(bool strict) { strictMembers_ = strict; }
    bool strictMembers() const { return strictMembers_; }
    // Members that belong to the container rather than the record (a template's "type", "enabled").
    virtual bool isReservedMember(const std::string&) const { return false; }

    // Path bookkeeping for messages.
    void push(std::string_view member);
    // Every push or pushIndex needs its own pop once the value is read, or later problems are
    // reported under the wrong path.
    void pushIndex(size_t index);
    void pop();
    std::string path() const;

private:
    std::string source_;
    // Member names and "[i]" parts from the root down to the value being read; empty at the root.
    std::vector<std::string> path_;
    // Grows over the reader's whole life; no method here clears it.
    std::vector<std::string> errors_;
    bool logErrors_ = true;
    bool strictMembers_ = false;
};

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace json_detail

// Whole numbers are accepted too, with anything but 0 as true. A number written as 1.0 is a
// floating-point value to the parser and is refused.
inline void readJsonValue(const Json& j, bool& out, JsonReader& r) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<long long>() != 0;
    else
        r.fail("expected true or false");
}

// Null counts as an empty text, not as a problem.
inline void readJsonValue(const Json& j, std::string& out, JsonReader& r) {
    if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_null())
        out.clear();
    else
        r.fail("expected a text");
}

// Covers the numeric types; bool is kept out because it has its own overload with looser rules.
// Integers are checked in the widest type before they are narrowed, and the target is assigned
// only after the checks pass.
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void readJsonValue(const Json& j, T& out,
                                                                                 JsonReader& r) {
    if (!j.is_number()) {
        r.fail("expected a number");
        return;
    }
    if constexpr (std::is_integral_v<T>) {
        // The parser tells 3 from 3.0, and only the first is a whole number here.
        if (!j.is_number_integer()) {
            r.fail("expected a whole number");
            return;
        }
        if constexpr (std::is_signed_v<T>) {
            // An unsigned number past the widest signed one would wrap (18446744073709551615 to -1).
            if (j.is_number_unsigned() &&
                j.get<unsigned long long>() >
                    static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                r.fail("number out of range");
                return;
            }
            const long long v = j.get<long long>();
            // The test must come before the cast: 70000 cast to a 16-bit integer would silently
            // become 4464.
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                v > static_cast<long long>(std::numeric_limits<T>::max())) {
                r.fail("number out of range");
                return;
            }
            out = static_cast<T>(v);
        } else {
            // The sign has to be tested first. Read as unsigned, -1 turns into
            // 18446744073709551615, which would pass the upper limit of a 64-bit target.
            if ((!j.is_number_unsigned() && j.get<long long>() < 0) ||
                j.get<unsigned long long>() > std::numeric_limits<T>::max()) {
                r.fail("number out of range");
                return;
            }
            out = static_cast<T>(j.get<unsigned long long>());
        }
    } else {
        // Whole numbers are welcome here, so a float field may be written as 2 or 2.0.
        out = static_cast<T>(j.get<double>());
    }
}

// Enumerations with names read their member name or their number; an unknown one keeps the default.
template <class E>
requires std::is_enum_v<E>
void readJsonValue(const Json& j, E& out, JsonReader& r) {
    if constexpr (hasEnumNames<E>) {
        // A text is only tried as a member name, so "2" in quotes is not taken as the number 2.
        if (j.is_string()) {
            if (auto v = enumParse<E>(j.get<std::string>()))
                out = *v;
            else
                r.fail("unknown member name \"" + j.get<std::string>() + "\"");
            return;
        }
    }
    if (j.is_number_integer()) {
        using U = std::underlying_type_t<E>;
        // Unsigned and signed JSON numbers are compared separately, since neither 64-bit type
        // holds the range of the other. Without the test, 256 would be cut to 0 for an 8-bit
        // enumeration and could pass as a listed member.
        const bool fits = j.is_number_unsigned()
                              ? j.get<unsigned long long>() <=
                                    static_cast<unsigned long long>(std::numeric_limits<U>::max())
                              : j.get<long long>() >= static_cast<long long>(std::numeric_limits<U>::min()) &&
                                    (j.get<long long>() < 0 ||
                                     static_cast<unsigned long long>(j.get<long long>()) <=
                                         static_cast<unsigned long long>(std::numeric_limits<U>::max()));
        if (!fits) {
            r.fail("value out of range");
            return;
        }
        const auto v = static_cast<E>(j.get<long long>());
        // With names known, the number must also belong to a listed member. An enumeration without
        // names takes any number that its underlying type can hold.
        if constexpr (hasEnumNames<E>) {
            if (!enumIsValid(v)) {
                r.fail("value out of range");
                return;
            }
        }
        out = v;
        return;
    }
    r.fail("expected an enumeration member");
}

// Records and containers call one another for nested types, such as a list of records that hold a
// map, so they are all declared before the first body. Types in other headers join in through
// argument-dependent lookup when a template is instantiated.
template <class T>
void readJsonValue(const Json& j, T& out, JsonReader& r) requires(isReflected<T>);
template <class T>
void readJsonValue(const Json& j, std::vector<T>& out, JsonReader& r);
template <class T, size_t N>
void readJsonValue(const Json& j, std::array<T, N>& out, JsonReader& r);
template <class T, class C, class A>
void readJsonValue(const Json& j, std::map<std::string, T, C, A>& out, JsonReader& r);
template <class T>
void readJsonValue(const Json& j, std::optional<T>& out, JsonReader& r);

template <class T>
void readJsonValue(const Json& j, std::vector<T>& out, JsonReader& r) {
    // Null stands for an empty list. Any other value that is not an array is reported and leaves
    // the old content in place.
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_array()) {
        r.fail("expected a list");
        return;
    }
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        r.pushIndex(i);
        // Each entry starts from a fresh T, and an entry that fails is still appended. The list
        // therefore keeps the length of the JSON array, and its positions match the indices in the
        // messages.
        T item{};
        readJsonValue(j[i], item, r);
        out.push_back(std::move(item));
        r.pop();
    }
}

// The length is part of the type, so a list of another length is refused before any entry is
// touched. Entries are read in place: one that fails keeps the value it had.
template <class T, size_t N>
void readJsonValue(const Json& j, std::array<T, N>& out, JsonReader& r) {
    if (!j.is_array()) {
        r.fail("expected a list");
        return;
    }
    if (j.size() != N) {
        r.fail("expected " + std::to_string(N) + " entries");
        return;
    }
    for (size_t i = 0; i < N; ++i) {
        r.pushIndex(i);
        readJsonValue(j[i], out[i], r);
        r.pop();
    }
}

// Replaces the whole map instead of merging into it. Unlike a list, null is reported as a problem
// here and the old entries stay.
template <class T, class C, class A>
void readJsonValue(const Json& j, std::map<std::string, T, C, A>& out, JsonReader& r) {
    if (!j.is_object()) {
        r.fail("expected an object");
        return;
    }
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The key goes on the path before the value is read, so a problem deep inside the entry
        // names it.
        r.push(it.key());
        T item{};
        readJsonValue(it.value(), item, r);
        out.emplace(it.key(), std::move(item));
        r.pop();
    }
}

// Null empties the optional. Otherwise the value is read into a new T, so members that the JSON
// leaves out get their constructor values, not those held before.
template <class T>
void readJsonValue(const Json& j, std::optional<T>& out, JsonReader& r) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    T value{};
    readJsonValue(j, value, r);
    out = std::move(value);
}

// The record's own field list drives the reading: visitFields calls the lambda with each name and
// a reference to the field, and overload resolution picks the reader for its type. A name that the
// JSON lacks leaves the field as it is.
template <class T>
void readJsonValue(const Json& j, T& out, JsonReader& r) requires(isReflected<T>) {
    if (!j.is_object()) {
        r.fail("expected an object");
        return;
    }
    size_t matched = 0;
    out.visitFields([&](const char* name, auto& field) {
        const auto it = j.find(name);
        if (it == j.end()) return;
        ++matched;
        r.push(name);
        readJsonValue(*it, field, r);
        r.pop();
    });
    // Keys in a JSON object are unique, so matching as many fields as there are members means that
    // none is unknown and the second walk can be skipped. With 3 members and 2 matches, the walk
    // finds the one left over.
    if (r.strictMembers() && matched < j.size()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            // Field names can only be reached through visitFields, so the record is visited again
            // for each member, this time without using the values.
            out.visitFields([&](const char* name, auto&) { known = known || it.key() == name; });
            if (!known && !r.isReservedMember(it.key())) r.fail("unknown field \"" + it.key() + "\"");
        }
    }
}

// Compares the number of problems before and after, so earlier failures of the same reader don't
// count against this call. On false, the fields that could be read have still been assigned.
template <class T>
bool JsonReader::read(const Json& j, T& out) {
    const size_t before = errors_.size();
    readJsonValue(j, out, *this);
    return errors_.size() == before;
}

// ---------------------------------------------------------------------------------------------
// Writing in field order (for data, debugging and tests; the save files have their own writer).

inline void writeJsonValue(OrderedJson& j, const bool& v) {
    j = v;
}
inline void writeJsonValue(OrderedJson& j, const std::string& v) {
    j = v;
}
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void writeJsonValue(OrderedJson& j,
                                                                                  const T& v) {
    j = v;
}
// Writes the member name when there is one. enumName gives an empty name for an unlisted value,
// which then goes out as its number.
template <class E>
requires std::is_enum_v<E>
void writeJsonValue(OrderedJson& j, const E& v) {
    if constexpr (hasEnumNames<E>) {
        const auto name = enumName(v);
        if (!name.empty()) {
            j = std::string(name);
            return;
        }
    }
    j = static_cast<long long>(v);
}
// Declared ahead for the same reason as the readers: a record's fields may be containers of
// further records.
template <class T>
void writeJsonValue(OrderedJson& j, const T& v) requires(isReflected<T>);
template <class T>
void writeJsonValue(OrderedJson& j, const std::vector<T>& v);
template <class T, size_t N>
void writeJsonValue(OrderedJson& j, const std::array<T, N>& v);
template <class T, class C, class A>
void writeJsonValue(OrderedJson& j, const std::map<std::string, T, C, A>& v);

template <class T>
void writeJsonValue(OrderedJson& j, const std::vector<T>& v) {
    // Starting from an explicit array makes an empty vector come out as [] and not as null.
    j = OrderedJson::array();
    for (const auto& item : v) {
        OrderedJson e;
        writeJsonValue(e, item);
        j.push_back(std::move(e));
    }
}
template <class T, size_t N>
void writeJsonValue(OrderedJson& j, const std::array<T, N>& v) {
    j = OrderedJson::array();
    for (const auto& item : v) {
        OrderedJson e;
        writeJsonValue(e, item);
        j.push_back(std::move(e));
    }
}
// Entries come out in the map's own key order; an empty map gives {}.
template <class T, class C, class A>
void writeJsonValue(OrderedJson& j, const std::map<std::string, T, C, A>& v) {
    j = OrderedJson::object();
    for (const auto& [k, item] : v) writeJsonValue(j[k], item);
}
template <class T>
void writeJsonValue(OrderedJson& j, const T& v) requires(isReflected<T>) {
    j = OrderedJson::object();
    // j[name] adds the member on first use, and OrderedJson keeps members in the order they were
    // added, so the output follows visitFields.
    v.visitFields([&](const char* name, const auto& field) { writeJsonValue(j[name], field); });
}

// Entry point for writing: the type of v selects the overload, which fills the value from the top
// down.
template <class T>
OrderedJson toJson(const T& v) {
    OrderedJson j;
    writeJsonValue(j, v);
    return j;
}

}  // namespace engine

#include "engine/base/JsonMath.h"
