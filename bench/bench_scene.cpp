// One headless frame with many active components: the per-component cost of the frame loop.
#include <benchmark/benchmark.h>

#include "engine/host/HeadlessHost.h"
#include "engine/scene/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void onUpdate() override { angle += engine::Time::deltaTime(); }
};

void BM_FrameWithComponents(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    // A realistic shape: each component's object three deep in the tree.
    for (int i = 0; i < count; ++i) {
        auto& root = world.createObject("Root");
        auto& mid = world.createObject("Mid", &root);
        auto& leaf = world.createObject("Leaf", &mid);
        leaf.addComponent<Spinner>();
    }
    engine::HeadlessHost host(world);
    host.frame();  // start steps
    for (auto _ : state) host.frame();
    // The counter reads as seconds (with an SI prefix) per component: "12n" is 12 ns.
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
