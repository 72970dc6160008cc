// The fight's own record: every state switch, timeline event, hit, health change, hit-stop, time-scale
// change, effect, sound, random draw, spawn and death, with the frame it happened in. Tests read it in
// memory; the headless run can write it to a file, one line per event, so that two runs with one seed
// can be compared byte for byte. One trace per world, made on first use. It records only while
// something keeps it (a test's memory, a file): the game as it ships keeps nothing and an event costs a
// test of a flag.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/World.h"

class CombatTrace : public engine::System {
public:
    // State: subject switched from `text` to `detail`. Event: a timeline entry of subject fired at
    // `value` seconds (`text` names it). Hit: subject hit `text` for `value`. Damage: subject lost
    // `value`. Health: subject's health became `value`. HitStop: subject frozen for `value` s of real
    // time (`text`: begin, longer, end). TimeScale: the time scale became `value`. Effect, Sound:
    // `text` shown or played for subject. Random: a draw for subject, `value` out of `detail`. Spawn:
    // subject placed. Death: subject died (`text`: what followed). Reaction: subject forced `detail`
    // on `text`. Turn: subject attacks with the state `text` (`detail`: the hero's skill, "enemy", or
    // for an empty slot its index) in round `value`. Target: subject chose `text`. Critical: subject's
    // attack is critical with the factor `value`. DoubleAttack: subject attacks again next. Buff:
    // subject recorded the kind `text`. Reward: `text` money (`value`) or box (`detail` its award).
    // Result: the battle's `text` (begin, win, lose, revive_offer, revive, restart), `detail` next.
    NAMED_ENUM_NESTED(Kind, int, State = 0, Event = 1, Hit = 2, Damage = 3, Health = 4, HitStop = 5,
                      TimeScale = 6, Effect = 7, Sound = 8, Random = 9, Spawn = 10, Death = 11, Reaction = 12,
                      Turn = 13, Target = 14, Critical = 15, DoubleAttack = 16, Buff = 17, Reward = 18,
                      Result = 19)

    struct Entry {
        std::int64_t frame = 0;
        Kind kind = Kind::State;
        std::string subject;
        std::string text;
        std::string detail;
        double value = 0;
        bool hasValue = false;
    };

    // The trace of the current world.
    static CombatTrace& Get();
    // Records an event, when a world lives (nothing otherwise).
    static void Add(Kind kind, std::string_view subject, std::string_view text = {},
                    std::string_view detail = {});
    static void Add(Kind kind, std::string_view subject, std::string_view text, std::string_view detail,
                    double value);

    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Entries kept in memory at most (none until asked); older ones are dropped (a file sink still gets
    // every line).
    void setMemoryLimit(std::size_t limit) { memoryLimit_ = limit; }
    static constexpr std::size_t kTestMemory = std::size_t{1} << 20;
    // Something keeps the events: memory or a file (otherwise an event costs nothing).
    bool active() const { return memoryLimit_ > 0 || file_ != nullptr; }
    // Writes every later event to the file as one line; false when it cannot be opened.
    bool writeTo(const std::string& path);

    // One line: frame, kind, subject, then text, detail and value when present, separated by spaces;
    // numbers in their shortest round-trip form.
    static std::string Line(const Entry& entry);

    void endOfFrame(engine::World&) override;

private:
    void record(Entry entry);
    std::vector<Entry> entries_;
    std::size_t memoryLimit_ = 0;
    std::unique_ptr<std::ofstream> file_;
};
