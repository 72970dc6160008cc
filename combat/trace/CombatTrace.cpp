/*
 * Records combat events as one line of text each, stamped with the current world's frame number.
 * The static Add calls find the trace of that world and pass an entry to record, which writes it
 * to the file, if one is open, and keeps it in a bounded list in memory.
 */
#include "combat/trace/CombatTrace.h"

#include "engine/base/Number.h"

namespace {

// Spaces inside names would split the line's fields.
std::string field(std::string_view text) {
    // Replaces character by character: "Big Orc" becomes "Big_Orc".
    std::string out(text);
    for (char& c : out)
        if (c == ' ' || c == '\n' || c == '\t') c = '_';
    return out;
}

}  // namespace

CombatTrace& CombatTrace::Get() {
    return engine::World::current().system<CombatTrace>();
}

void CombatTrace::Add(Kind kind, std::string_view subject, std::string_view text, std::string_view detail) {
    // Checked before Get, which needs a current world; without one the event is dropped.
    if (!engine::World::hasCurrent()) return;
    Get().record({engine::World::current().clock().frameCount(), kind, std::string(subject),
                  std::string(text), std::string(detail), 0, false});
}

void CombatTrace::Add(Kind kind, std::string_view subject, std::string_view text, std::string_view detail,
                      double value) {
    if (!engine::World::hasCurrent()) return;
    // The flag marks the value as given, so even 0 is printed.
    Get().record({engine::World::current().clock().frameCount(), kind, std::string(subject),
                  std::string(text), std::string(detail), value, true});
}

void CombatTrace::record(Entry entry) {
    // Written before the entry is moved into the list, and even when the memory limit is 0.
    if (file_) *file_ << Line(entry) << '\n';
    if (memoryLimit_ == 0) return;
    // With a limit of 1000, the next entry drops the oldest 500 and becomes number 501, so the
    // erase does not run on every record.
    if (entries_.size() >= memoryLimit_)
        entries_.erase(entries_.begin(), entries_.begin() + memoryLimit_ / 2);
    entries_.push_back(std::move(entry));
}

bool CombatTrace::writeTo(const std::string& path) {
    auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*out) return false;
    // Replaced only after the new file has opened, so a failure keeps the earlier one.
    file_ = std::move(out);
    return true;
}

void CombatTrace::endOfFrame(engine::World&) {
    // Flushed once a frame instead of after each line.
    if (file_) file_->flush();
}

std::string CombatTrace::Line(const Entry& entry) {
    std::string line = std::to_string(entry.frame);
    line += ' ';
    line += engine::enumName(entry.kind);
    line += ' ';
    line += entry.subject.empty() ? "-" : field(entry.subject);
    // A later field forces the earlier ones out as "-", so positions stay fixed: frame 120, a
    // death of "Orc" with only the value 2.5 gives "120 Death Orc - - 2.5".
    if (!entry.text.empty() || !entry.detail.empty() || entry.hasValue) {
        line += ' ';
        line += entry.text.empty() ? "-" : field(entry.text);
    }
    if (!entry.detail.empty() || entry.hasValue) {
        line += ' ';
        line += entry.detail.empty() ? "-" : field(entry.detail);
    }
    if (entry.hasValue) {
        line += ' ';
        line += engine::formatDoubleShortest(entry.value);
    }
    return line;
}
