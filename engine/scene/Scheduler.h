// What a world runs later rather than now: routines, delayed calls by method name and delayed destroys.
// Each frame, after the per-frame steps, runDue resumes routines whose wait is over (in the order they
// started), then fires the delayed calls that fell due (in the order they fall due), then destroys the
// objects whose delay ran out. Everything is held by Ref: what belongs to a destroyed component stops.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;
class SceneObject;
class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine up to its first wait now, as the caller expects; it goes on in later frames.
    RoutineId startRoutine(Component& owner, Routine routine, std::string name);
    void stopRoutine(const Component& owner, RoutineId id);
    void stopRoutine(const Component& owner, std::string_view name);
    void stopRoutines(const Component& owner);
    // The routines of the components on this object (not on its children).
    void stopRoutinesOn(const SceneObject& object);

    // A call of the owner's bound method once game time reaches `due`.
    void invoke(Component& owner, std::string method, double due);
    void cancelInvoke(const Component& owner, std::string_view method);
    void cancelInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view method) const;

    // A destroy once game time reaches `due`.
    void destroyLater(Object& target, double due);

    // Resumes and fires what fell due by `now` (game time).
    void runDue(double now);
    // Drops everything (the world is going).
    void clear();

private:
    struct RunningRoutine {
        RoutineId id;
        Ref<Component> owner;
        std::string name;
        Routine routine;
    };
    struct DelayedCall {
        Ref<Component> owner;
        std::string method;
        double due;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    void resumeRoutines();
    void fireCalls(double now);
    void destroyDue(double now);

    World& world_;
    std::deque<RunningRoutine> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedDestroy> destroys_;
};

}  // namespace engine
