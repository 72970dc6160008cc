// Time per frame with 1,000 running tweens: single transform tweens, and the same number nested in
// sequences (four per sequence, with a callback each loop).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Keep this a multiple of 4: the sequence benchmark divides it by four, so 1002 would still build
// 250 sequences, or 1000 tweens, while its counter reported 1002.
constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60;

void BM_FrameWithSingleTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = world.createObject("tile").transform();
        // Lengths run from 0.5 s to 1.499 s, so the loops drift apart instead of all turning over
        // in the same frame.
        const float length = 0.5f + 0.001f * static_cast<float>(i);
        switch (i % 4) {
            case 0:
                tweenLocalMove(t, {1, 2, 0}, length).setLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tweenScale(t, 1.2f, length).setLoops(-1, LoopType::Yoyo).setUpdate(true);
                break;
            case 2:
                tweenLocalMoveY(t, -10, length).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine);
                break;
            default:
                tweenLocalRotate(t, {0, 0, 90}, length).setLoops(-1).setEase(Ease::OutBack);
                break;
        }
    }
    // Each iteration is one frame of fixed length, so the printed microseconds per frame read as
    // nanoseconds per tween: 250 us over 1000 tweens is 250 ns each.
    for (auto _ : state) world.step(kFrame);
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_FrameWithSingleTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSequences(benchmark::State& state) {
    World world;
    int callbacks = 0;
    for (int i = 0; i < kTweens / 4; ++i) {
        Transform& t = world.createObject("icon").transform();
        Sequence s = Tween::sequence();
        // The second append starts at 0.1 s and the join beside it, ending at 0.1 + 0.2 = 0.3 s;
        // the insert also ends at 0.05 + 0.25 = 0.3 s, where the callback follows.
        s.append(tweenScaleX(t, 1.5f, 0.1f))
            .append(tweenScaleY(t, 1.5f, 0.1f))
            .join(tweenLocalMoveX(t, 5, 0.2f))
            .insert(0.05f, tweenScale(t, 1.0f, 0.25f))
            .appendCallback([&callbacks] { ++callbacks; });
        s.setLoops(-1).setUpdate(true).setEase(Ease::InCirc);
    }
    for (auto _ : state) world.step(kFrame);
    state.counters["tweens"] = kTweens;
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_FrameWithSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
