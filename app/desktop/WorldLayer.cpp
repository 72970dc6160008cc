#include "app/desktop/WorldLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "app/desktop/CanvasLayer.h"
#include "app/desktop/Painter.h"
#include "engine/anim/Animator.h"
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

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool has(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// A bright colour of its own for each state name.
Rgba stateColor(const std::string& state) {
    const double hue = static_cast<double>(std::hash<std::string>{}(state) % 360);
    const double h = hue / 60, x = 1 - std::abs(std::fmod(h, 2) - 1);
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = 1, g = x;
    else if (h < 2)
        r = x, g = 1;
    else if (h < 3)
        g = 1, b = x;
    else if (h < 4)
        g = x, b = 1;
    else if (h < 5)
        r = x, b = 1;
    else
        r = 1, b = x;
    auto channel = [](double v) { return static_cast<std::uint8_t>(70 + v * 185); };
    return {channel(r), channel(g), channel(b), 255};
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
          width(static_cast<float>(engine::Screen::width())),
          height(static_cast<float>(engine::Screen::height())) {}

    // Picture pixels (from the top-left corner) and the distance in front of the camera.
    engine::Vec3 project(engine::Vec3 world) const {
        const engine::Vec3 v = view.multiplyPoint3x4(world);
        const auto clip = projection.transform4(v.x, v.y, v.z, 1);
        const float w = std::fabs(clip[3]) > 1e-20f ? clip[3] : std::copysign(1e-20f, clip[3]);
        return {(clip[0] / w + 1) * 0.5f * width, height - (clip[1] / w + 1) * 0.5f * height, -v.z};
    }
    SDL_FPoint point(engine::Vec3 world) const {
        const engine::Vec3 p = project(world);
        return {p.x, p.y};
    }
    // Picture pixels per world unit at a point.
    float pixelsPerUnit(engine::Vec3 world) const {
        const engine::Vec3 a = project(world), b = project(world + up);
        return std::hypot(b.x - a.x, b.y - a.y);
    }
};

WorldLayer::Pose WorldLayer::poseOf(const std::string& stateName) {
    const std::string s = lower(stateName);
    if (has(s, {"die", "dead", "death"})) return Pose::Down;
    if (has(s, {"hit", "hurt", "damage", "injure"})) return Pose::Hit;
    if (has(s, {"attack", "atk", "skill", "cast"})) return Pose::Attack;
    if (has(s, {"run", "move", "walk", "dash", "jump"})) return Pose::Move;
    return Pose::Stand;
}

void WorldLayer::collect(engine::SceneObject& object) {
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
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    if (cameras.empty()) return;
    graphicsFound_.clear();
    animators_.clear();
    systems_.clear();
    for (const auto& root : world.roots()) collect(*root);
    if (graphicsFound_.empty() && animators_.empty() && systems_.empty()) return;

    for (const engine::Camera* camera : cameras) {
        const Projector view(*camera);
        items_.clear();
        auto depthOf = [&](const engine::Component& c) { return view.project(c.transform().position()).z; };
        for (engine::Graphic* g : graphicsFound_) items_.push_back({depthOf(*g), g, nullptr, nullptr});
        for (engine::Animator* a : animators_) items_.push_back({depthOf(*a), nullptr, a, nullptr});
        for (engine::ParticleSystem* p : systems_)
            if (p->particleCount() > 0) items_.push_back({depthOf(*p), nullptr, nullptr, p});
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.depth > b.depth; });
        const float nearest = camera->nearClipPlane;
        for (const Item& item : items_) {
            if (item.depth < nearest) continue;  // behind the camera or too close to show
            if (item.graphic) drawGraphic(*item.graphic, view, painter);
            if (item.animator) drawFigure(*item.animator, view, painter);
            if (item.particles) drawParticles(*item.particles, view, painter);
        }
    }
}

void WorldLayer::drawGraphic(engine::Graphic& graphic, const Projector& view, Painter& painter) {
    const auto world = graphic.rectTransform().worldCorners();
    CanvasLayer::Corners corners;
    for (int i = 0; i < 4; ++i) corners[i] = view.point(world[i]);
    const float unitPixels =
        std::abs(graphic.transform().lossyScale().y) * view.pixelsPerUnit(graphic.transform().position());
    graphics_.drawGraphic(graphic, corners, painter, 1, unitPixels, 1);
}

void WorldLayer::drawFigure(const engine::Animator& animator, const Projector& view, Painter& painter) {
    const engine::Transform& t = animator.transform();
    const engine::Vec3 position = t.position();
    const engine::Vec3 scale = t.lossyScale();
    const engine::Vec3 base = view.project(position);
    const float height = kFigureHeight * std::max(0.05f, std::abs(scale.y)) * view.pixelsPerUnit(position);
    if (height < 2) return;
    // The way the figure looks: its right axis as the screen shows it, turned round by a mirrored scale.
    const engine::Vec3 ahead = view.project(position + t.right() * (scale.x < 0 ? -1.0f : 1.0f));
    const float facing = ahead.x >= base.x ? 1.0f : -1.0f;

    const std::string& state = animator.currentStateName();
    const Pose pose = poseOf(state);
    const float cycle = animator.normalizedTime() - std::floor(animator.normalizedTime());
    const Rgba color = stateColor(state);
    const float thickness = std::max(2.0f, height * 0.05f);

    // Points in figure units: u ahead, v up, from the feet; a figure that is down lies on its back.
    auto at = [&](float u, float v) {
        if (pose == Pose::Down) std::swap(u, v), u = -u;
        return SDL_FPoint{base.x + u * height * facing, base.y - v * height};
    };
    float lean = 0, frontHandU = 0.15f, frontHandV = 0.45f, backHandU = -0.15f, backHandV = 0.45f;
    float frontFoot = 0.12f, backFoot = -0.12f;
    switch (pose) {
        case Pose::Stand:
            frontHandV = backHandV = 0.45f + 0.02f * std::sin(cycle * 6.2832f);
            break;
        case Pose::Move: {
            const float swing = 0.2f * std::sin(cycle * 6.2832f);
            frontFoot = swing, backFoot = -swing;
            frontHandU = -swing, backHandU = swing;
            lean = 0.04f;
            break;
        }
        case Pose::Attack:
            lean = 0.06f;
            frontHandU = 0.15f + 0.35f * std::sin(std::min(cycle * 2, 1.0f) * 1.5708f);
            frontHandV = 0.7f;
            backHandU = -0.1f, backHandV = 0.5f;
            break;
        case Pose::Hit:
            lean = -0.12f;
            frontHandU = 0.05f, frontHandV = 0.85f;
            backHandU = -0.25f, backHandV = 0.8f;
            break;
        case Pose::Down:
            break;
    }
    const SDL_FPoint hip = at(0, 0.45f), neck = at(lean, 0.78f), shoulder = at(lean * 0.9f, 0.72f);
    painter.line(hip, at(frontFoot, 0), color, thickness);
    painter.line(hip, at(backFoot, 0), color, thickness);
    painter.line(hip, neck, color, thickness * 1.4f);
    painter.line(shoulder, at(frontHandU + lean, frontHandV), color, thickness);
    painter.line(shoulder, at(backHandU + lean, backHandV), color, thickness);
    painter.fillCircle(at(lean * 1.1f, 0.88f), height * 0.09f, color);
}

void WorldLayer::drawParticles(const engine::ParticleSystem& system, const Projector& view,
                               Painter& painter) {
    const float unit = view.pixelsPerUnit(system.transform().position());
    for (const auto& p : system.particles()) {
        const float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 0;
        if (life <= 0) continue;
        const engine::Vec3 at = view.project(p.position);
        if (at.z <= 0) continue;
        const float radius = std::max(1.0f, p.size * 0.5f * unit);
        painter.fillCircle({at.x, at.y}, radius, Painter::toRgba(p.color, life));
    }
}

}  // namespace desktop
