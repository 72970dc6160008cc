/*
 * Sizes and places a root canvas to fill the screen, either directly in pixels or on a plane in
 * front of a camera. refresh() does this on creation and after each setter here, and returns at
 * once on a nested canvas. Scale factor, camera and plane distance come from the outermost canvas,
 * so the point conversions of nested canvases agree with its placement.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <utility>

#include "engine/render/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(Canvas)

Canvas* canvasOf(const SceneObject& object) {
    return object.getComponentInParent<Canvas>();
}

void Canvas::onCreate() {
    world().system<LayoutSystem>().add(*this);
    // Called for its side effect of adding a missing RectTransform; a nested canvas gets one here
    // too, although refresh() skips it.
    rect();
    if (isRootCanvas()) refresh();
}

RectTransform& Canvas::rect() {
    RectTransform* rt = rectTransformOf(gameObject());
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    const SceneObject* parent = gameObject().parent();
    // The search starts at the parent so that this canvas does not find itself.
    return !parent || !canvasOf(*parent);
}

Canvas& Canvas::rootCanvas() {
    // as_const selects the const overload; without it this would call itself without end.
    return const_cast<Canvas&>(std::as_const(*this).rootCanvas());
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Walks to the top and keeps overwriting root, so the outermost canvas wins, not the nearest.
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return *root;
}

// Screen pixels per canvas unit: at factor 2, pixel (300, 100) is canvas point (150, 50). Without
// a scaler one unit is one pixel.
float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const CanvasScaler* scaler = root.getComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->scaleFactorFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Vec2 Canvas::size() const {
    const RectTransform* rt = rectTransformOf(gameObject());
    return rt ? rt->rect().size() : Vec2{};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    return screen / scaleFactor();
}
Vec2 Canvas::canvasToScreen(Vec2 canvas) const {
    return canvas * scaleFactor();
}

// On a nested canvas the mode is stored but moves nothing, since refresh() returns early and
// viewCamera() reads the root's mode.
void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    refresh();
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    refresh();
}

void Canvas::setPlaneDistance(float d) {
    planeDistance_ = d;
    refresh();
}

// Null means pixel space: another render mode, no camera, or one about to be destroyed. Callers
// then take world x and y as screen pixels.
const Camera* Canvas::viewCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    const Camera* camera = root.worldCamera_.get();
    return camera && !camera->isDestroyPending() ? camera : nullptr;
}

// With a camera, the root's plane distance puts the point on the plane where refresh() places the
// canvas.
Vec3 Canvas::screenToWorld(Vec2 screen) const {
    if (const Camera* camera = viewCamera())
        return camera->screenToWorldPoint({screen.x, screen.y, rootCanvas().planeDistance_});
    return {screen.x, screen.y, 0};
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
    if (const Camera* camera = viewCamera()) return camera->worldToScreenPoint(world).xy();
    return world.xy();
}

void Canvas::refresh() {
    if (!isRootCanvas()) return;
    const float factor = scaleFactor();
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vec2 size = screen / factor;
    // World placement: the screen centre in pixels, or the view's centre on the camera's plane.
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    Quat rotation = Quat::identity();
    float scale = factor;
    if (const Camera* camera = viewCamera()) {
        const float d = planeDistance_;
        // Height of the view at distance d: for a perspective camera with a 60 degree field at d
        // 10, 2 * 10 * tan(30°) is about 11.5.
        const float viewHeight = camera->orthographic
                                     ? 2 * camera->orthographicSize
                                     : 2 * d * std::tan(camera->fieldOfView * kDeg2Rad * 0.5f);
        centre = camera->screenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, d});
        rotation = camera->transform().rotation();
        // World units per canvas unit, so that the canvas height fills the view: a view 10 high
        // over 1000 canvas units gives 0.01. The test avoids dividing by a zero height.
        scale = size.y > 0 ? viewHeight / size.y : 1;
    }
    Transform& t = transform();
    const SceneObject* parent = gameObject().parent();
    // Centre and rotation were found in world space, so under a parent both are turned into its
    // local space.
    const Vec3 local = parent ? parent->transform().inverseTransformPoint(centre) : centre;
    const Quat localRotation = parent ? parent->transform().rotation().inverse() * rotation : rotation;
    if (t.localScale() != Vec3{scale, scale, scale}) t.setLocalScale({scale, scale, scale});
    if (!(t.localRotation() == localRotation)) t.setLocalRotation(localRotation);
    RectTransform& rt = rect();
    // The position set next is the centre of the canvas, so the pivot must be its middle;
    // otherwise the canvas would sit off by part of its size.
    if (rt.pivot() != Vec2{0.5f, 0.5f}) rt.setPivot({0.5f, 0.5f});
    rt.setPlacement({0, 0}, {0, 0}, local.xy(), size);
    // setPlacement is given only x and y, so the depth is written separately.
    if (t.localPosition().z != local.z) t.setLocalPosition(local);
}

}  // namespace engine
