/*
 * Delivers log messages to standard error and to subscribed listeners. The level functions all
 * pass through write, which builds one message and hands it to the listeners in turn;
 * subscriptions, echo settings and context live in a single shared state. LogCapture is itself
 * such a listener and stores copies of what it is told, which its search functions then scan.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    // Ordered by id, and ids only count up, so listeners are called in the order they subscribed.
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool echo = true;
    LogLevel echoMinimum = LogLevel::Info;
    std::string context;
};

// Built on first use, so logging already works while other static objects are being constructed.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text, std::string_view stack) {
    write(LogLevel::Error, text, stack);
}

void Log::write(LogLevel level, std::string_view text, std::string_view stack) {
    auto& s = state();
    // A stack given by the caller wins; otherwise the current context fills its place.
    LogMessage message{std::string(text), std::string(stack.empty() ? std::string_view(s.context) : stack),
                       level};
    // The minimum level limits standard error only; listeners are told of every level.
    if (s.echo && level >= s.echoMinimum) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", levelTag(level), static_cast<int>(text.size()), text.data());
    }
    // A listener may subscribe or unsubscribe while being told; walk a copy of the ids.
    std::vector<int> ids;
    ids.reserve(s.listeners.size());
    for (const auto& [id, _] : s.listeners) ids.push_back(id);
    for (int id : ids) {
        // Looked up again because an earlier listener may have removed this one. A listener added
        // meanwhile is not in the list and first hears the next message.
        auto it = s.listeners.find(id);
        if (it != s.listeners.end()) {
            // The copy keeps the function alive if the listener unsubscribes itself during the
            // call.
            auto listener = it->second;
            listener(message);
        }
    }
}

int Log::subscribe(Listener listener) {
    auto& s = state();
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

// An id that is unknown or already removed has no effect.
void Log::unsubscribe(int id) {
    state().listeners.erase(id);
}

void Log::setEcho(bool echo, LogLevel minimum) {
    state().echo = echo;
    state().echoMinimum = minimum;
}

void Log::setContext(std::string_view context) {
    state().context = std::string(context);
}
const std::string& Log::context() {
    return state().context;
}

// The listener holds a pointer to this object, so the subscription must end before the object
// does; the destructor sees to that.
LogCapture::LogCapture() {
    id_ = Log::subscribe([this](const LogMessage& m) { messages_.push_back(m); });
}

LogCapture::~LogCapture() {
    Log::unsubscribe(id_);
}

// Plain substring search that minds upper and lower case; an empty fragment matches any message.
bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& m : messages_)
        if (m.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& m : messages_)
        if (m.level == level && m.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& m : messages_)
        if (m.level == level) ++n;
    return n;
}

// Counts messages, not occurrences: a message that holds the fragment twice adds one.
int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& m : messages_)
        if (m.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& m : messages_)
        if (m.level == level && m.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
