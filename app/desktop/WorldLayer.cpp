/*
 * Gathers the scene once per draw, then replays the result through each camera that draws. The
 * scene walk fills three lists of raw pointers, one per kind of drawable, which hold only for the
 * current draw call. For each camera a projector takes its matrices, and the lists become one
 * depth-sorted item list, rebuilt each time because depth and visible layers depend on the camera.
 * The projector then turns world positions into pixels and sizes for the drawing methods, so a
 * camera's size and the painter it draws with have to belong to the same target.
 */
#include "app/desktop/WorldLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>

#include "app/desktop/CanvasLayer.h"
#include "app/desktop/FigurePainter.h"
#include "app/desktop/Painter.h"
#include "app/desktop/ParticlePainter.h"
#include "app/desktop/RenderTargets.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace desktop {
namespace {

constexpr float kFigureHeight = 1.8f;  // world units at scale 1

// A hit lights the figure up for its first two frames.
constexpr float kFlashSeconds = 2.0f / 60;

// Seconds played of the current state's clip. A looping clip counts within its present round: time
// 2.25 on a 0.8 s clip gives 0.2 s. Other clips stop at their full length. An unknown state gives
// 1, long enough past the flash window that no flash shows.
float secondsInto(const engine::Animator& animator) {
    const auto& controller = animator.runtimeAnimatorController();
    const int index = controller ? controller->findState(animator.currentStateName()) : -1;
    if (index < 0) return 1;
    const auto& clip = controller->states[static_cast<size_t>(index)];
    const float t = animator.normalizedTime();
    return (clip.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f)) * clip.playLength();
}

}  // namespace

// The active camera's view and projection, taken once a frame for everything it shows.
struct WorldLayer::Projector {
    engine::Mat4 view, projection;
    engine::Vec3 up;
    float width, height;

    explicit Projector(const engine::Camera& camera)
        : view(camera.worldToCameraMatrix()),
          projection(camera.projectionMatrix()),
          up(camera.transform().up()),
          width(static_cast<float>(camera.pixelWidth())),
          height(static_cast<float>(camera.pixelHeight())) {}

    // Picture pixels (from the top-left corner) and the distance in front of the camera.
    engine::Vec3 project(engine::Vec3 world) const {
        const engine::Vec3 v = view.multiplyPoint3x4(world);
        const auto clip = projection.transform4(v.x, v.y, v.z, 1);
        // Keeps the divisor away from zero without changing its sign, so a point level with the
        // camera gives huge coordinates instead of a division by zero.
        const float w = std::fabs(clip[3]) > 1e-20f ? clip[3] : std::copysign(1e-20f, clip[3]);
        // Clip space runs from -1 to 1 with y up, pictures from 0 with y down: in a picture 600
        // high, y 0.5 lands at 600 - 450 = 150. View space looks along negative z, hence the sign
        // of the distance.
        return {(clip[0] / w + 1) * 0.5f * width, height - (clip[1] / w + 1) * 0.5f * height, -v.z};
    }
    SDL_FPoint point(engine::Vec3 world) const {
        const engine::Vec3 p = project(world);
        return {p.x, p.y};
    }
    // Picture pixels per world unit at a point.
    float pixelsPerUnit(engine::Vec3 world) const {
        // The step follows the camera's own up axis, so both points lie at the same distance and
        // the length is not foreshortened by the camera's tilt.
        const engine::Vec3 a = project(world), b = project(world + up);
        return std::hypot(b.x - a.x, b.y - a.y);
    }
};

void WorldLayer::collect(engine::SceneObject& object) {
    // Leaving here skips the children too, so an inactive parent hides its whole subtree.
    if (!object.activeSelf() || object.isDestroyPending()) return;
    for (const auto& c : object.components()) {
        engine::Component* comp = c.get();
        if (comp->isDestroyPending() || !comp->enabled()) continue;
        if (dynamic_cast<engine::Canvas*>(comp)) return;  // the interface: drawn over the world
        if (auto* g = dynamic_cast<engine::Graphic*>(comp))
            graphicsFound_.push_back(g);
        else if (auto* a = dynamic_cast<engine::Animator*>(comp))
            animators_.push_back(a);
        else if (auto* p = dynamic_cast<engine::ParticleSystem*>(comp))
            systems_.push_back(p);
    }
    for (const auto& child : object.children()) collect(*child);
}

void WorldLayer::draw(engine::World& world, Painter& painter) {
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    if (cameras.empty()) return;
    // Pointers from an earlier draw may belong to objects destroyed since, so the lists start
    // empty.
    graphicsFound_.clear();
    animators_.clear();
    systems_.clear();
    for (const auto& root : world.roots()) collect(*root);
    if (graphicsFound_.empty() && animators_.empty() && systems_.empty()) return;

    // Cameras of equal depth keep the order they were listed in, so the same one wins a shared
    // picture while that order holds.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    std::set<const engine::RenderTexture*> filled;
    for (const engine::Camera* camera : cameras) {
        if (!camera->targetTexture) {
            drawThrough(*camera, painter);
            continue;
        }
        // One camera per picture: the first in depth order draws it.
        if (!filled.insert(camera->targetTexture.get()).second) {
            // The set outlives the frame, so each camera is reported once and not on every draw.
            if (sharedTargetsTold_.insert(camera->instanceId()).second)
                engine::Log::warning("Camera " + camera->gameObject().path() +
                                     " draws into a picture that another camera draws; it is not drawn");
            continue;
        }
        SDL_Texture* target = graphics_.renderTargets(painter).target(camera->targetTexture);
        if (!target) continue;
        SDL_Renderer* renderer = painter.renderer();
        // Remembered so that it can be put back below; a later camera without a picture of its own
        // draws into whatever target is current.
        SDL_Texture* screen = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, target);
        // Zero alpha leaves the picture transparent wherever nothing gets drawn.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer);
        Painter offScreen(renderer, painter.texts(), camera->pixelWidth(), camera->pixelHeight());
        drawThrough(*camera, offScreen);
        SDL_SetRenderTarget(renderer, screen);
    }
}

void WorldLayer::drawThrough(const engine::Camera& camera, Painter& painter) {
    const Projector view(camera);
    items_.clear();
    auto depthOf = [&](const engine::Component& c) { return view.project(c.transform().position()).z; };
    auto shown = [&](const engine::Component& c) { return camera.showsLayer(c.gameObject().layer()); };
    for (engine::Graphic* g : graphicsFound_)
        if (shown(*g)) items_.push_back({depthOf(*g), g, nullptr, nullptr});
    for (engine::Animator* a : animators_)
        if (shown(*a)) items_.push_back({depthOf(*a), nullptr, a, nullptr});
    for (engine::ParticleSystem* p : systems_)
        if (p->particleCount() > 0 && shown(*p)) items_.push_back({depthOf(*p), nullptr, nullptr, p});
    // Equal depths keep the order of insertion: graphics first, then figures over them, then
    // particles on top.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    const float nearest = camera.nearClipPlane;
    for (const Item& item : items_) {
        // Depth is that of the object's position alone, so an item is dropped or kept whole.
        if (item.depth < nearest) continue;  // behind the camera or too close to show
        if (item.graphic) drawGraphic(*item.graphic, view, painter);
        if (item.animator) drawFigure(*item.animator, view, painter);
        if (item.particles) drawParticles(*item.particles, view, painter);
    }
}

void WorldLayer::drawGraphic(engine::Graphic& graphic, const Projector& view, Painter& painter) {
    const auto world = graphic.rectTransform().worldCorners();
    CanvasLayer::Corners corners;
    // Each corner is projected by itself, so a turned graphic takes its perspective shape.
    for (int i = 0; i < 4; ++i) corners[i] = view.point(world[i]);
    // Pixels per unit of the graphic's own space: scale 0.02 where a world unit spans 150 pixels
    // gives 3.
    const float unitPixels =
        std::abs(graphic.transform().lossyScale().y) * view.pixelsPerUnit(graphic.transform().position());
    graphics_.drawGraphic(graphic, corners, painter, 1, unitPixels, 1);
}

void WorldLayer::drawFigure(const engine::Animator& animator, const Projector& view, Painter& painter) {
    const engine::Transform& t = animator.transform();
    const engine::Vec3 position = t.position();
    const engine::Vec3 scale = t.lossyScale();
    const engine::Vec3 base = view.project(position);
    // The floor keeps a nearly flat scale from vanishing: scale 1 at 100 pixels per unit gives 180
    // pixels, scale 0 still gives 9.
    const float height = kFigureHeight * std::max(0.05f, std::abs(scale.y)) * view.pixelsPerUnit(position);
    if (height < 2) return;
    // The way the figure looks: its right axis as the screen shows it, turned round by a mirrored scale.
    const engine::Vec3 ahead = view.project(position + t.right() * (scale.x < 0 ? -1.0f : 1.0f));
    // When the axis points straight along the view both x values agree, and the figure faces
    // right.
    const float facing = ahead.x >= base.x ? 1.0f : -1.0f;

    // The flag is set whatever the load brings, so the table is not loaded again for every figure.
    if (!posesTried_) poses_.load(), posesTried_ = true;
    const std::string& state = animator.currentStateName();
    // Names run from the object itself up to its root, refilled for each figure before the look is
    // chosen.
    names_.clear();
    for (const engine::SceneObject* o = &animator.gameObject(); o; o = o->parent())
        names_.push_back(o->name());
    const FigureLook& look = poses_.lookOf(names_);
    const float flash =
        poses_.motionOf(state) == "hit" && secondsInto(animator) < kFlashSeconds ? 1.0f : 0.0f;
    FigurePainter::draw(painter, poses_.poseAt(state, animator.normalizedTime()), look,
                        {{base.x, base.y}, height * look.scale, facing, flash});
}

void WorldLayer::drawParticles(const engine::ParticleSystem& system, const Projector& view,
                               Painter& painter) {
    // The size scale is measured once, at the system's position, while each particle is projected
    // on its own.
    paintParticles(system, painter, view.pixelsPerUnit(system.transform().position()), 1,
                   [&view](engine::Vec3 world) -> std::optional<SDL_FPoint> {
                       const engine::Vec3 at = view.project(world);
                       // The system's origin can be in front of the camera while a particle is
                       // behind it; projecting such a particle in perspective would put it
                       // mirrored in the picture.
                       if (at.z <= 0) return std::nullopt;
                       return SDL_FPoint{at.x, at.y};
                   });
}

}  // namespace desktop
