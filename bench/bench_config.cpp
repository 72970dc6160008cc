// Loading the whole shipped configuration, as the configuration manager does at start: the time of one
// load from a cold resource cache, and the heap it holds at its peak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

// Heap accounting for the peak: every allocation of the process goes through these.
namespace {
std::atomic<long long> g_heapNow{0};
std::atomic<long long> g_heapPeak{0};

void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const long long now = g_heapNow += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void uncounted(void* p) {
    if (!p) return;
    g_heapNow -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace {

void BM_LoadWholeConfiguration(benchmark::State& state) {
    engine::Log::setEcho(false);
    long long peakAboveStart = 0;
    for (auto _ : state) {
        // A cold load: a fresh world and so an empty resource cache, as at start-up.
        const long long before = g_heapNow.load();
        g_heapPeak = before;
        {
            engine::World world;
            engine::Resources::setRoot(std::string(WUXIA_SOURCE_DIR) + "/data");
            GameConfigMgr* mgr = GameConfigMgr::Instance();
            benchmark::DoNotOptimize(mgr->MaxSceneLevel());
            if (!mgr->IsLoaded()) state.SkipWithError("the configuration did not load");
        }
        peakAboveStart = std::max(peakAboveStart, g_heapPeak.load() - before);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_heap_MB"] = static_cast<double>(peakAboveStart) / (1024.0 * 1024.0);
    state.counters["process_max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LoadWholeConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace
