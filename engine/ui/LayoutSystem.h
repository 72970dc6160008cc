// Keeps interface rectangles settled: in the layout step of every frame, each canvas takes the screen
// size, then every rectangle tree is recomputed from the top down, layout groups placing their children
// before the children place theirs. Rectangles and canvases sign in when they are created; destroyed ones
// drop out of the lists by themselves (their references go empty).
#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class RectTransform;
class Canvas;

class LayoutSystem : public System {
public:
    void add(RectTransform& rect);
    void add(Canvas& canvas);

    // The live canvases, in the order they were created.
    std::vector<Canvas*> canvases() const;

    void layout(World& world) override;
    // Settles everything now (tests, and code that must read a layout before the frame's end).
    void settle();

private:
    void settleTree(RectTransform& rect, const Rect& parentRect);
    std::vector<Ref<RectTransform>> rects_;
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
