// The root of an interface tree drawn over the screen. A root canvas (one with no canvas above it)
// takes the screen: its rectangle is the screen size divided by the scale factor of its CanvasScaler
// (1 without one). Where it sits in the world depends on its render mode:
//   ScreenSpaceOverlay  at the screen centre with that scale, so world positions are screen pixels
//                       (origin bottom-left);
//   ScreenSpaceCamera   facing its worldCamera at planeDistance in front of it, scaled to fill the
//                       camera's view, so world positions are the camera's (an interface camera shows
//                       interface objects where they are drawn). Without a live camera it acts as an
//                       overlay.
// Canvases draw in sorting order, then in tree order; inside a canvas, children draw over their parent
// and later siblings over earlier ones.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    NAMED_ENUM_NESTED(RenderMode, int, ScreenSpaceOverlay, ScreenSpaceCamera)

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int v) { sortingOrder_ = v; }
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d);

    bool isRootCanvas() const;
    // The outermost canvas this one sits in (itself for a root canvas).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Width and height in canvas units.
    Vec2 size() const;

    // Screen pixels to canvas units from the canvas's lower-left corner, and back.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    // The world point under a screen point, and the screen point of a world point.
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;

    // Takes the current screen size (the layout step does this every frame).
    void refresh();

    FIELDS_PRIVATE(Component, renderMode, worldCamera, planeDistance, sortingOrder)

protected:
    void onCreate() override;

private:
    RectTransform& rect();
    // The camera of a root canvas in camera mode, when it is alive; null for an overlay.
    const Camera* viewCamera() const;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
};

// The nearest canvas at or above an object, or null.
Canvas* canvasOf(const SceneObject& object);

}  // namespace engine
