// The Android host's current activity as the game sees it: methods called by name with text
// arguments, and answers sent back as messages to a named scene object. On Linux there is none unless
// a test installs one (AndroidHost::setActivity).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AndroidHost;

class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;

    //     activity->call("PlayKeshVideo", "FinishedReward");
    template <class... Args>
    void call(std::string_view method, Args&&... textArguments) {
        invoke(std::string(method), {std::string(std::forward<Args>(textArguments))...});
    }
    virtual void invoke(const std::string& method, const std::vector<std::string>& arguments) = 0;

protected:
    // Answers the game: the message reaches the named object's components in a later frame.
    void answer(std::string objectName, std::string method, std::string argument = {});

private:
    friend class AndroidHost;
    AndroidHost* host_ = nullptr;
};

}  // namespace engine
