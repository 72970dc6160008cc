// Remembers which texts were already reported, so that a warning repeated every frame is logged once.
// The set is bounded: when it is full it starts over, so a stream of distinct bad inputs costs at
// most a repeated line now and then, never memory without end.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

class OnceSet {
public:
    static constexpr size_t kDefaultCapacity = 256;

    explicit OnceSet(size_t capacity = kDefaultCapacity) : capacity_(capacity ? capacity : 1) {}

    // True the first time a text is seen (since the set last started over).
    bool firstTime(std::string_view text) {
        if (seen_.contains(text)) return false;
        if (seen_.size() >= capacity_) seen_.clear();
        seen_.emplace(text);
        return true;
    }
    bool contains(std::string_view text) const { return seen_.contains(text); }
    size_t size() const { return seen_.size(); }

private:
    size_t capacity_;
    std::set<std::string, std::less<>> seen_;
};

}  // namespace engine
