// The stand-in for the Android host: its current activity (none on Linux) and the messages the activity
// sends back to named scene objects, delivered on the main thread in the input step of a later frame
// (never inside the call that caused them).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AndroidActivity.h"
#include "engine/scene/World.h"

namespace engine {

class AndroidHost : public System {
public:
    AndroidHost();
    ~AndroidHost() override;

    AndroidActivity* currentActivity() const { return activity_.get(); }
    // Installs the activity (tests); null removes it. Returns what was installed.
    AndroidActivity* setActivity(std::unique_ptr<AndroidActivity> activity);

    // A message for the named active object (World::sendMessage), delivered in a later frame.
    void post(std::string objectName, std::string method, std::string argument);

    void input(World& world) override;

private:
    struct Message {
        std::string objectName;
        std::string method;
        std::string argument;
        int64_t postedInFrame = 0;
    };
    std::unique_ptr<AndroidActivity> activity_;
    std::vector<Message> messages_;
};

}  // namespace engine
