#include "engine/ui/Canvas.h"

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
    rect();
    if (isRootCanvas()) refresh();
}

void Canvas::onDestroy() {
    if (LayoutSystem* layout = world().findSystem<LayoutSystem>()) layout->remove(*this);
}

RectTransform& Canvas::rect() {
    RectTransform* rt = rectTransformOf(gameObject());
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    const SceneObject* parent = gameObject().parent();
    return !parent || !canvasOf(*parent);
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(std::as_const(*this).rootCanvas());
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return *root;
}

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

Vec3 Canvas::screenToWorld(Vec2 screen) const {
    return {screen.x, screen.y, 0};
}
Vec2 Canvas::worldToScreen(Vec3 world) const {
    return world.xy();
}

void Canvas::refresh() {
    if (!isRootCanvas()) return;
    const float factor = scaleFactor();
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Transform& t = transform();
    if (t.localScale() != Vec3{factor, factor, factor}) t.setLocalScale({factor, factor, factor});
    if (!(t.localRotation() == Quat::identity())) t.setLocalRotation(Quat::identity());
    RectTransform& rt = rect();
    if (rt.pivot() != Vec2{0.5f, 0.5f}) rt.setPivot({0.5f, 0.5f});
    rt.setPlacement({0, 0}, {0, 0}, screen * 0.5f, screen / factor);
}

}  // namespace engine
