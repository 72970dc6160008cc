/*
 * Stores what each co_await waits for in the promise's Wait record, and checks that record on
 * every step before resuming the coroutine. The await_transform overloads fill the record and
 * suspend; stepHandle later reads it against the current world's clock. A parent waiting on a
 * child keeps the child's handle in its own record, so stepping the parent steps the child.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/World.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    // Stores an absolute time: a wait of 0.5 begun at time 10 ends on the first step at 10.5 or
    // later.
    wait = {Wait::Kind::GameTime, World::current().clock().time() + w.seconds, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = {Wait::Kind::RealTime, World::current().clock().realtimeSinceStartup() + w.seconds, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {Wait::Kind::Frame, 0, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {Wait::Kind::Until, 0, std::move(w.condition), {}};
    return {};
}

// A child that ends during this first run still leaves the parent suspended; the parent's next
// step finds it done, destroys it and resumes.
std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    // The child belongs to this frame of the parent from now on; it is destroyed with the parent.
    wait = {Wait::Kind::Child, 0, {}, std::exchange(child.handle_, {})};
    // Run the child up to its first wait right away, as a started routine would be.
    stepHandle(wait.child);
    return {};
}

bool Routine::stepHandle(Handle h) {
    // Resuming a finished coroutine is undefined, so empty and finished handles stop here.
    if (!h || h.done()) return false;
    auto& p = h.promise();
    const auto& clock = World::current().clock();
    switch (p.wait.kind) {
        case Wait::Kind::None:
        case Wait::Kind::Frame:
            break;
        case Wait::Kind::GameTime:
            if (clock.time() < p.wait.until) return true;
            break;
        case Wait::Kind::RealTime:
            if (clock.realtimeSinceStartup() < p.wait.until) return true;
            break;
        case Wait::Kind::Until:
            if (p.wait.condition && !p.wait.condition()) return true;
            break;
        case Wait::Kind::Child: {
            const bool running = stepHandle(p.wait.child);
            if (running) return true;
            Handle child = std::exchange(p.wait.child, {});
            std::exception_ptr childError = child.promise().error;
            child.destroy();
            if (childError) std::rethrow_exception(childError);
            break;
        }
    }
    // Clear before resuming: the next co_await writes its own wait during resume(), and clearing
    // afterwards would erase it.
    p.wait = {};
    h.resume();
    if (p.error) {
        auto error = std::exchange(p.error, {});
        std::rethrow_exception(error);
    }
    return !h.done();
}

bool Routine::step() {
    return stepHandle(handle_);
}

}  // namespace engine
