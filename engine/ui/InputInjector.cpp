/*
 * Turns scripted steps into event system calls, each followed by one run of the stored frame
 * callback. The steps that take a path first resolve it to a screen point, then go through the
 * same point-based steps that callers can use directly. Points are computed once, before the
 * press, so an object that moves during the step is not followed.
 */
#include "engine/ui/InputInjector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The callback holds a reference, so the world must outlive the injector; the same goes for the
// host below.
InputInjector::InputInjector(World& world) : world_(world), frame_([&world] { world.step(1.0 / 60.0); }) {}

InputInjector::InputInjector(HeadlessHost& host) : world_(host.world()), frame_([&host] { host.frame(); }) {}

Vec2 InputInjector::screenPointOf(const SceneObject& object) {
    // The object's position is where its pivot sits, so a rectangle needs its centre transformed:
    // 100 wide with pivot x 0, the centre is at local x 50.
    Vec3 centre = object.transform().position();
    if (const RectTransform* rt = rectTransformOf(object))
        centre = object.transform().transformPoint(rt->rect().center());
    const Canvas* canvas = canvasOf(object);
    return canvas ? canvas->rootCanvas().worldToScreen(centre) : centre.xy();
}

std::optional<Vec2> InputInjector::screenPointOf(std::string_view path) const {
    const SceneObject* object = world_.find(path);
    if (!object) return std::nullopt;
    return screenPointOf(*object);
}

std::optional<Vec2> InputInjector::pointOrLog(std::string_view path, const char* step) const {
    auto point = screenPointOf(path);
    if (!point)
        Log::error(std::string("Input ") + step + ": no active object at \"" + std::string(path) + "\"");
    return point;
}

void InputInjector::pressAt(Vec2 screen) {
    EventSystem::of(world_).pointerDown(screen);
    frame_();
}

void InputInjector::moveTo(Vec2 screen) {
    EventSystem::of(world_).pointerMove(screen);
    frame_();
}

void InputInjector::releaseAt(Vec2 screen) {
    EventSystem::of(world_).pointerUp(screen);
    frame_();
}

void InputInjector::clickAt(Vec2 screen) {
    // The press gets a frame of its own before the release, so a click takes two frames.
    pressAt(screen);
    releaseAt(screen);
}

void InputInjector::dragBetween(Vec2 from, Vec2 to, int frames) {
    // At least one move is made, which also keeps the division below away from zero.
    frames = std::max(1, frames);
    pressAt(from);
    // Counting from 1 makes the last move land on the end point before the release: with 4 frames,
    // t is 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(from + (to - from) * t);
    }
    releaseAt(to);
}

bool InputInjector::press(std::string_view path) {
    const auto p = pointOrLog(path, "press");
    if (p) pressAt(*p);
    return p.has_value();
}

bool InputInjector::release(std::string_view path) {
    const auto p = pointOrLog(path, "release");
    if (p) releaseAt(*p);
    return p.has_value();
}

bool InputInjector::click(std::string_view path) {
    const auto p = pointOrLog(path, "click");
    if (p) clickAt(*p);
    return p.has_value();
}

bool InputInjector::drag(std::string_view from, std::string_view to, int frames) {
    // Both ends are resolved before anything is pressed, so a missing one cannot leave a drag half
    // done.
    const auto a = pointOrLog(from, "drag");
    const auto b = pointOrLog(to, "drag");
    if (!a || !b) return false;
    dragBetween(*a, *b, frames);
    return true;
}

bool InputInjector::drag(std::string_view from, Vec2 to, int frames) {
    const auto a = pointOrLog(from, "drag");
    if (a) dragBetween(*a, to, frames);
    return a.has_value();
}

void InputInjector::type(std::string_view utf8) {
    EventSystem::of(world_).textInput(std::string(utf8));
    frame_();
}

void InputInjector::key(UiKey k) {
    EventSystem::of(world_).keyDown(k);
    frame_();
}

}  // namespace engine
