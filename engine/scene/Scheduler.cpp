/*
 * Keeps routines, delayed calls and delayed destroys in three lists that runDue works through in
 * turn. Stopping or cancelling empties an entry's Routine or owner Ref and leaves the entry in
 * place; the next pass over that list erases it. The same pass drops entries whose owner or target
 * has died, because their Refs then read as empty.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/World.h"

namespace engine {

// Returns 0 for an empty routine; real ids start at 1. A routine that ends or throws in its first
// step still gets an id but is not listed.
RoutineId Scheduler::startRoutine(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return 0;
    const RoutineId id = nextRoutineId_++;
    try {
        if (!routine.step()) return id;
    } catch (const std::exception& e) {
        Log::error(e.what(), owner.typeName() + " routine " + name);
        return id;
    }
    routines_.push_back({id, Ref<Component>(&owner), std::move(name), std::move(routine)});
    return id;
}

void Scheduler::stopRoutine(const Component& owner, RoutineId id) {
    // Assigning an empty Routine destroys the coroutine with its locals. The entry itself stays,
    // so the indices used by resumeRoutines do not shift.
    for (auto& r : routines_)
        if (r.id == id && r.owner == &owner) r.routine = Routine();
}

void Scheduler::stopRoutine(const Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r.owner == &owner && r.name == name) r.routine = Routine();
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.routine = Routine();
}

void Scheduler::stopRoutinesOn(const SceneObject& object) {
    for (auto& r : routines_)
        if (Component* c = r.owner.get(); c && &c->gameObject() == &object) r.routine = Routine();
}

// The due time is absolute, and repeated requests for the same method are kept as separate calls.
void Scheduler::invoke(Component& owner, std::string method, double due) {
    calls_.push_back({Ref<Component>(&owner), std::move(method), due});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view method) {
    for (auto& call : calls_)
        if (call.owner == &owner && call.method == method) call.owner.reset();
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& call : calls_)
        if (call.owner == &owner) call.owner.reset();
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    for (const auto& call : calls_)
        if (call.owner == &owner && call.method == method) return true;
    return false;
}

void Scheduler::destroyLater(Object& target, double due) {
    destroys_.push_back({Ref<Object>(&target), due});
}

// The order matters within a frame: a routine can schedule a call that is already due and see it
// fire in this pass, and either can request a destroy that is carried out at the end of it.
void Scheduler::runDue(double now) {
    resumeRoutines();
    fireCalls(now);
    destroyDue(now);
}

void Scheduler::clear() {
    routines_.clear();
    calls_.clear();
    destroys_.clear();
}

void Scheduler::resumeRoutines() {
    // Routines started while these run wait for the next frame. The list is a deque and is walked by
    // index, so a start does not upset the walk.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& r = routines_[i];
        Component* owner = r.owner.get();
        // An inactive object ends its routines for good rather than pausing them. Disabling just
        // the component does not stop them here.
        if (!owner || owner->isDestroyPending() || !owner->gameObject().activeInHierarchy()) {
            r.routine = Routine();
            continue;
        }
        if (r.routine.done()) continue;
        try {
            routines_[i].routine.step();
        } catch (const std::exception& e) {
            Log::error(e.what(), routines_[i].name.empty() ? "routine" : "routine " + routines_[i].name);
            routines_[i].routine = Routine();
        }
    }
    // Erased after the walk, since removing entries during it would shift the ones still to be
    // visited.
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.routine.done(); });
}

void Scheduler::fireCalls(double now) {
    // In the order they fall due; calls made by these wait for a later frame.
    std::vector<DelayedCall> due;
    // Due calls are copied out and taken off the list before any fires, so a method can schedule
    // itself again and isInvoking no longer counts the call being made.
    for (auto& call : calls_)
        if (call.owner && call.due <= now) {
            due.push_back(call);
            call.owner.reset();
        }
    std::erase_if(calls_, [](const DelayedCall& c) { return !c.owner; });
    // Calls due at the same time keep the order they were scheduled in: with A at 4.9, B at 3 and
    // C at 4.9, B fires first, then A, then C.
    std::stable_sort(due.begin(), due.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    // The owner is looked up again for each call, as an earlier one may have destroyed it. A call
    // that throws a standard exception is logged and the rest still fire.
    for (auto& call : due)
        if (Component* c = call.owner.get(); c && !c->isDestroyPending())
            runGuarded(*c, "invoke", [&] { c->callMethod(call.method); });
}

void Scheduler::destroyDue(double now) {
    for (auto& d : destroys_)
        if (d.target && d.due <= now) {
            Object* o = d.target.get();
            d.target.reset();
            // The list holds plain Objects, so the cast finds out which destroy overload applies.
            if (auto* so = dynamic_cast<SceneObject*>(o))
                world_.destroy(so);
            else if (auto* c = dynamic_cast<Component*>(o))
                world_.destroy(c);
        }
    std::erase_if(destroys_, [](const DelayedDestroy& d) { return !d.target; });
}

}  // namespace engine
