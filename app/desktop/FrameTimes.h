// Durations of a repeated step (drawing a frame), summed up as average, 95th percentile and longest.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

// Keeps each sample as it comes and works out the figures on request, so adding stays cheap while
// every percentile sorts a copy. With no samples every figure is 0.
class FrameTimes {
public:
    void add(double milliseconds) { samples_.push_back(milliseconds); }
    size_t count() const { return samples_.size(); }

    double average() const {
        if (samples_.empty()) return 0;
        double sum = 0;
        for (double s : samples_) sum += s;
        return sum / samples_.size();
    }
    double percentile(double p) const {
        if (samples_.empty()) return 0;
        std::vector<double> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        // Nearest rank, without interpolation: adding 0.5 before the cast rounds. With 20 samples
        // p = 95 gives 18.05 + 0.5, so index 18, the second longest; with 4 samples p = 50 gives
        // index 2, the upper middle one.
        const size_t i =
            std::min(sorted.size() - 1, static_cast<size_t>(p / 100 * (sorted.size() - 1) + 0.5));
        return sorted[i];
    }
    double longest() const {
        return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
    }

    std::string summary() const {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%zu frames, median %.3f ms, average %.3f ms, 95th percentile %.3f ms, longest %.3f ms",
                      count(), percentile(50), average(), percentile(95), longest());
        return text;
    }

private:
    std::vector<double> samples_;
};

}  // namespace desktop
