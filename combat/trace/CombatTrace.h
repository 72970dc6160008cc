// The fight's own record: every state switch, timeline event, hit, health change, hit-stop, time-scale
// change, effect, sound, random draw, spawn and death, with the frame it happened in. Tests read it in
// memory; the headless run can write it to a file, one line per event, so that two runs with one seed
// can be compared byte for byte. One trace per world, made on first use.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/World.h"

class CombatTrace : public engine::System {
public:
    NAMED_ENUM_NESTED(Kind, int,
        State = 0,      // subject switched from `text` to `detail`
        Event = 1,      // a timeline entry of subject fired at `value` seconds (`text` names it)
        Hit = 2,        // subject hit `text` for `value`
        Damage = 3,     // subject lost `value` health to one hit
        Health = 4,     // subject's health became `value`
        HitStop = 5,    // subject frozen for `value` seconds of real time (`text`: begin, longer, end)
        TimeScale = 6,  // the global time scale became `value`
        Effect = 7,     // effect `text` shown for subject
        Sound = 8,      // sound `text` played for subject
        Random = 9,     // a draw for subject: `value` out of `text`
        Spawn = 10,     // subject placed on the field
        Death = 11,     // subject died (`text`: what followed)
        Reaction = 12   // subject forced `detail` on `text`
    )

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
    // Entries kept in memory at most; older ones are dropped (a file sink still gets every line).
    void setMemoryLimit(std::size_t limit) { memoryLimit_ = limit; }
    // Writes every later event to the file as one line; false when it cannot be opened.
    bool writeTo(const std::string& path);

    // One line: frame, kind, subject, then text, detail and value when present, separated by spaces;
    // numbers in their shortest round-trip form.
    static std::string Line(const Entry& entry);

    void endOfFrame(engine::World&) override;

private:
    void record(Entry entry);
    std::vector<Entry> entries_;
    std::size_t memoryLimit_ = 1u << 20;
    std::unique_ptr<std::ofstream> file_;
};
