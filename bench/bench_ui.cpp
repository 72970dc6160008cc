// The event system's hit test over a busy interface: 2,000 graphics on one canvas (20 panels of 10 rows
// of 9 cells and a label, like a skill list or the merge board several times over), and the time of one
// pointer event: a bare hit test, and a whole press-drag-release gesture through the queue.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class DragSink : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void onBeginDrag(const PointerEventData&) override {}
    void onDrag(const PointerEventData& d) override { moves += d.delta.x != 0; }
    void onEndDrag(const PointerEventData&) override {}
    int moves = 0;
};

RectTransform& place(SceneObject& o, Vec2 size, Vec2 pos) {
    auto* rt = o.addComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return *rt;
}

// 20 panels x (1 background + 10 rows x (1 row image + 9 cells)) = 2,020 graphics, panels stacked so
// that every point is covered several times over.
struct BusyInterface {
    BusyInterface() {
        Screen::setSize(1080, 1920);
        SceneObject& root = world.createObject("UI");
        root.addComponent<Canvas>();
        root.addComponent<CanvasScaler>()->setReferenceResolution({720, 1280});
        int graphics = 0;
        for (int p = 0; p < 20; ++p) {
            SceneObject& panel = world.createObject("Panel" + std::to_string(p), &root);
            place(panel, {680, 1200}, {static_cast<float>(p % 4) * 5, static_cast<float>(p / 4) * 5});
            panel.addComponent<Image>();
            ++graphics;
            for (int r = 0; r < 10; ++r) {
                SceneObject& row = world.createObject("Row" + std::to_string(r), &panel);
                place(row, {660, 110}, {0, 540 - r * 120.0f});
                row.addComponent<Image>();
                ++graphics;
                for (int c = 0; c < 9; ++c) {
                    SceneObject& cell = world.createObject("Cell" + std::to_string(c), &row);
                    place(cell, {64, 100}, {-300 + c * 72.0f, 0});
                    if (c == 8)
                        cell.addComponent<Text>()->setText("第" + std::to_string(r) + "行");
                    else
                        cell.addComponent<Image>();
                    ++graphics;
                }
            }
        }
        sink = world.find("UI/Panel19/Row5/Cell4")->addComponent<DragSink>();
        count = graphics;
        world.step(1.0 / 60);
    }
    World world;
    DragSink* sink = nullptr;
    int count = 0;
};

void BM_HitTestTopmost(benchmark::State& state) {
    BusyInterface ui;
    EventSystem& es = EventSystem::of(ui.world);
    const Vec2 target = [&] {
        const auto c = ui.world.find("UI/Panel19/Row5/Cell4")->getComponent<RectTransform>()->worldCorners();
        return Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }();
    for (auto _ : state) benchmark::DoNotOptimize(es.raycast(target));
    state.counters["graphics"] = ui.count;
}
BENCHMARK(BM_HitTestTopmost);

// The worst case: a point that nothing covers walks every graphic of the canvas.
void BM_HitTestMiss(benchmark::State& state) {
    BusyInterface ui;
    EventSystem& es = EventSystem::of(ui.world);
    for (auto _ : state) benchmark::DoNotOptimize(es.raycast({2, 2}));
    state.counters["graphics"] = ui.count;
}
BENCHMARK(BM_HitTestMiss);

// Press, 8 moves and a release dispatched through the queue: time per pointer event.
void BM_DragGesturePerEvent(benchmark::State& state) {
    BusyInterface ui;
    EventSystem& es = EventSystem::of(ui.world);
    const auto c = ui.world.find("UI/Panel19/Row5/Cell4")->getComponent<RectTransform>()->worldCorners();
    const Vec2 start{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    for (auto _ : state) {
        es.pointerDown(start);
        for (int i = 1; i <= 8; ++i) es.pointerMove(start + Vec2{i * 20.0f, 0});
        es.pointerUp(start + Vec2{160, 0});
        es.dispatchPending();
    }
    state.SetItemsProcessed(state.iterations() * 10);
    state.counters["graphics"] = ui.count;
    state.counters["per_event_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(ui.sink->moves);
}
BENCHMARK(BM_DragGesturePerEvent);

// The layout step over the same interface, once per frame.
void BM_LayoutStep(benchmark::State& state) {
    BusyInterface ui;
    for (auto _ : state) ui.world.step(1.0 / 60);
    state.counters["graphics"] = ui.count;
}
BENCHMARK(BM_LayoutStep);

}  // namespace
