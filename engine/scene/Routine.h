// Routines: C++20 coroutines run by the world on the main thread, resumed once per frame when their
// wait is over. Started through Component::startRoutine, which runs them up to their first wait.
//
//     engine::Routine Splash::play() {
//         co_await engine::WaitSeconds{1};
//         engine::World::current().loadScene(1);
//     }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

struct WaitSeconds {  // game time: stands still at time scale 0
    float seconds;
};
struct WaitRealSeconds {  // real time: goes on whatever the time scale
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, Frame, GameTime, RealTime, Until, Child } kind = Kind::None;
        double until = 0;
        std::function<bool()> condition;
        Handle child;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        ~promise_type() {
            if (wait.child) wait.child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        // Waiting on another routine runs it in place until it ends.
        std::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if its wait is over; rethrows what the routine threw. True while it runs.
    bool step();

private:
    explicit Routine(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    static bool stepHandle(Handle h);
    Handle handle_;
};

}  // namespace engine
