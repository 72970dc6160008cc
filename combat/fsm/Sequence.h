// A timeline of callbacks keyed by a time in seconds. Due entries fire once per play, in the order in
// which their times were first added (not in time order); keys match only when they are the same float
// bit for bit. The end test follows the firing, so an entry at exactly the length fires in the ending
// tick and a callback may still lengthen the timeline.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

class CControler;

class Sequence {
public:
    // Callbacks get the bound fighter (null on a timeline bound to none).
    using Callback = std::function<void(CControler*)>;

    class SequenceEvent {
    public:
        float fireTime = 0;
        std::vector<Callback> events;
        std::vector<std::string> names;  // what each callback is called in the trace
        void Invoke(CControler* obj);
    };

    virtual ~Sequence() = default;

    float totalTime = 0;

    void SetCustomData(CControler* data);
    CControler* customData() const;
    // Sets the length and adds the events; empty in the base.
    virtual void InitSequence() {}
    void AddEvent(float fireTime, Callback fireEvent, std::string name = {});
    void PlaySequence();
    void Tick(float timeHeap);
    // Ends early: the next tick fires what is due by the length plus that tick, then ends.
    void ForceEnd() { timer = totalTime; }
    float GetTimerCount() const { return timer; }
    bool isEnd() const { return isEnd_; }
    bool isPlaying() const { return isPlaying_; }

private:
    // Whether the timeline was bound to a fighter that is gone or going.
    bool boundFighterGone() const;

    std::vector<std::shared_ptr<SequenceEvent>> originalEvents;  // insertion order
    std::vector<std::shared_ptr<SequenceEvent>> sequenceEvents;  // the working copy of this play
    float timer = 0;
    bool isEnd_ = false;
    bool isPlaying_ = false;
    bool bound_ = false;
    engine::Ref<CControler> customData_;
};
