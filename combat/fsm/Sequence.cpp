#include "combat/fsm/Sequence.h"

#include <bit>
#include <cstdint>

#include "combat/fighter/CControler.h"
#include "combat/trace/CombatTrace.h"

namespace {

bool sameKey(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

void Sequence::SequenceEvent::Invoke(CControler* obj) {
    // By index: a callback may add to this very entry.
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A fighter destroyed by an earlier callback is not acted on any more.
        if (obj && obj->isDestroyPending()) return;
        const Callback callback = events[i];
        if (callback) callback(obj);
    }
}

void Sequence::SetCustomData(CControler* data) {
    customData_ = data;
    bound_ = data != nullptr;
}

CControler* Sequence::customData() const {
    return customData_.get();
}

bool Sequence::boundFighterGone() const {
    if (!bound_) return false;
    const CControler* fighter = customData_.get();
    return !fighter || fighter->isDestroyPending();
}

void Sequence::AddEvent(float fireTime, Callback fireEvent, std::string name) {
    std::shared_ptr<SequenceEvent> entry;
    for (const auto& e : originalEvents)
        if (sameKey(e->fireTime, fireTime)) entry = e;
    if (!entry) {
        entry = std::make_shared<SequenceEvent>();
        entry->fireTime = fireTime;
        originalEvents.push_back(entry);
    }
    entry->events.push_back(std::move(fireEvent));
    entry->names.push_back(std::move(name));
}

void Sequence::PlaySequence() {
    if (isPlaying_) return;
    sequenceEvents = originalEvents;
    isEnd_ = false;
    isPlaying_ = true;
    timer = 0;
}

void Sequence::Tick(float timeHeap) {
    if (!isPlaying_) return;
    timer += timeHeap;
    std::vector<float> de_list;
    // The working list is only changed here, so a callback that switches states or re-enters this
    // state (which makes a new timeline) cannot disturb the walk.
    for (std::size_t i = 0; i < sequenceEvents.size(); ++i) {
        if (!(sequenceEvents[i]->fireTime <= timer)) continue;
        const std::shared_ptr<SequenceEvent> entry = sequenceEvents[i];
        de_list.push_back(entry->fireTime);
        // A fighter destroyed by an earlier callback is not acted on any more.
        if (boundFighterGone()) break;
        CControler* fighter = customData_.get();
        if (fighter) {
            std::string names;
            for (const auto& n : entry->names) names += (names.empty() ? "" : "+") + (n.empty() ? "?" : n);
            CombatTrace::Add(CombatTrace::Kind::Event, fighter->gameObject().name(), names, {},
                             entry->fireTime);
        }
        entry->Invoke(fighter);
    }
    if (!de_list.empty())
        std::erase_if(sequenceEvents, [&](const std::shared_ptr<SequenceEvent>& e) {
            for (float key : de_list)
                if (sameKey(key, e->fireTime)) return true;
            return false;
        });
    if (totalTime <= timer) {
        isEnd_ = true;
        isPlaying_ = false;
    }
}
