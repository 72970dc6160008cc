// What one skill move is: its length in frames of 30 a second, its handlers (each a fixed list of calls
// on the attacking fighter) and the frames they fire at, and what its end does before the idle state.
// The moves differ only in this; SkillMoveSequence plays it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SkillMoveData {
public:
    // One call on the attacking fighter.
    class Call {
    public:
        enum class Op : int {
            Trigger,      // TriggerAnima(text, value)
            Motion,       // SetAnimateMotion(text)
            Hit,          // OtherHit(text, value)
            Fly,          // OtherFly(text, value, time, flag)
            Float,        // OtherFloat(text, flag)
            SelfEffect,   // SelfEffect(text, flag, value, follow)
            OtherEffect,  // OtherEffect(text, flag, value, follow)
            Sound,        // PlaySound(sounds)
            FreezeSelf,   // FreezeSelf(value)
            FreezeOther,  // FreezeOther(value)
            CameraShake,  // DoCameraShake()
            Damage,       // DoDamageToOther(flag)
        };
        Op op = Op::Trigger;
        std::string text;   // trigger, motion, reaction state, launch text or effect string
        float value = 0;    // animation speed, distance, show time or freeze time
        float time = 0;     // flight time
        bool flag = false;  // mirrored effect, quick get-up or death check
        bool follow = false;
        std::vector<std::string> sounds;
    };

    class Handler {
    public:
        std::string name;
        std::vector<Call> calls;
    };

    // The handlers that fire at one time.
    class Beat {
    public:
        int frame = 0;
        std::vector<std::string> handlers;  // in the order they were added
        float extraSeconds = 0;             // added to the frame's time
    };

    // What the end of the move does to the motion before it switches to idle.
    enum class EndMotion : int { None, Empty, Idle };

    int frames = 0;
    EndMotion endMotion = EndMotion::Idle;
    std::vector<Handler> handlers;
    std::vector<Beat> timeline;  // in the order in which their times were first added
    bool callsBaseInit = false;  // the timeline runs the base set-up (empty) first

    const Handler* FindHandler(std::string_view name) const;
    float FireTime(const Beat& beat) const;
    // The damage ticks the timeline deals, and how many of them check for death.
    int DamageTicks() const;
    int DeathCheckTicks() const;
};

// Builders for the calls, named as the moves are written.
namespace skillmove {

using Call = SkillMoveData::Call;
enum FxFlags : int { kPlain = 0, kRevert = 1, kFollow = 2 };

Call trigger(std::string_view name, float speed);
Call motion(std::string_view name);
Call hit(std::string_view state, float distance);
// Every flight and launch of the moves has quick get-up on.
Call fly(std::string_view state, float distance, float time);
Call launch(std::string_view heightDistance);
Call selfFx(std::string_view effect, float showTime, int flags);
Call targetFx(std::string_view effect, float showTime, int flags);
Call sound(std::vector<std::string> names);
Call freezeSelf(float time);
Call freezeTarget(float time);
Call shake();
Call tick();
Call tickDeath();
// PREFIX1 up to PREFIXn.
std::vector<std::string> numbered(std::string_view prefix, int n);

}  // namespace skillmove
