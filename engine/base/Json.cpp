/*
 * Parses JSON text without exceptions and keeps the reader's path and problem list. The path grows
 * and shrinks as the value readers descend, and a problem is stored with the path as it stands at
 * that moment.
 */
#include "engine/base/Json.h"

#include "engine/base/Log.h"

namespace engine {

std::optional<Json> parseJson(std::string_view text, std::string_view what) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (!what.empty()) Log::error(std::string(what) + ": not valid JSON");
        return std::nullopt;
    }
    return j;
}

void JsonReader::fail(std::string_view problem) {
    std::string message = source_.empty() ? std::string() : source_ + ": ";
    const std::string p = path();
    if (!p.empty()) message += p + ": ";
    message += problem;
    if (logErrors_) Log::warning(message);
    errors_.push_back(std::move(message));
}

void JsonReader::push(std::string_view member) {
    path_.emplace_back(member);
}
// The brackets mark the part as an index, which path() joins to the name before it without a dot.
void JsonReader::pushIndex(size_t index) {
    std::string part(1, '[');
    part += std::to_string(index);
    part += ']';
    path_.push_back(std::move(part));
}
void JsonReader::pop() {
    if (!path_.empty()) path_.pop_back();
}

std::string JsonReader::path() const {
    std::string p;
    for (const auto& part : path_) {
        if (!p.empty() && part.front() != '[') p += '.';
        p += part;
    }
    return p;
}

}  // namespace engine
