// Finds the topmost pointer target under a screen point, walking every canvas from the top of the draw
// order down (see EventSystem.h for the rules).
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class World;

class UiRaycaster {
public:
    // The active root canvases in draw order (first drawn first).
    static std::vector<Canvas*> canvasesInDrawOrder(World& world);
    static RaycastResult raycast(World& world, Vec2 screen);
};

}  // namespace engine
