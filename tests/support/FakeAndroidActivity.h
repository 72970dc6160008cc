// An Android activity for tests: records every call and answers through a script, the way the real
// host answers with a message to a named scene object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AndroidActivity.h"

namespace test {

class FakeAndroidActivity : public engine::AndroidActivity {
public:
    struct Call {
        std::string method;
        std::vector<std::string> arguments;
    };
    using Script = std::function<void(FakeAndroidActivity&, const Call&)>;

    explicit FakeAndroidActivity(Script script = {}) : script_(std::move(script)) {}

    void invoke(const std::string& method, const std::vector<std::string>& arguments) override {
        const Call call{method, arguments};
        calls_.push_back(call);
        if (script_) script_(*this, call);
    }

    const std::vector<Call>& calls() const { return calls_; }
    using engine::AndroidActivity::answer;

private:
    Script script_;
    std::vector<Call> calls_;
};

}  // namespace test
