// The engine's log: three levels, a message event that a console subscribes to, and a capture for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
    std::string text;
    std::string stack;  // where it came from, when known (the frame step or routine that logged it)
    LogLevel level = LogLevel::Info;
};

class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text, std::string_view stack = {});
    static void write(LogLevel level, std::string_view text, std::string_view stack = {});

    // Subscribers get every message in the order written; the returned id removes the subscription.
    static int subscribe(Listener listener);
    static void unsubscribe(int id);

    // Whether messages also go to standard error (on by default; tests turn it down to warnings).
    static void setEcho(bool echo, LogLevel minimum = LogLevel::Info);

    // The context reported as the stack of errors caught by the frame loop.
    static void setContext(std::string_view context);
    static const std::string& context();
};

// Records every message written while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& messages() const { return messages_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    // How many messages hold the fragment (of that level).
    int count(std::string_view fragment) const;
    int count(LogLevel level, std::string_view fragment) const;
    void clear() { messages_.clear(); }

private:
    int id_;
    std::vector<LogMessage> messages_;
};

}  // namespace engine
