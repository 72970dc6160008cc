// A random source for tests: answers integer draws from a script (the lower bound once the script is
// spent) and records the ranges asked for.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/base/Random.h"

class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::deque<int> answers) : answers_(std::move(answers)) {}
    int nextRange(int min, int maxExclusive) override {
        ranges.emplace_back(min, maxExclusive);
        if (answers_.empty()) return min;
        const int v = answers_.front();
        answers_.pop_front();
        return v;
    }
    float nextRange(float min, float) override { return min; }
    float nextValue() override { return 0; }
    engine::Vec2 nextInsideUnitCircle() override { return {}; }
    void seed(std::uint64_t) override {}
    std::vector<std::pair<int, int>> ranges;

private:
    std::deque<int> answers_;
};
