/*
 * Turns pointer events on the stick into a direction for its listeners. A press moves the base
 * under the pointer, and each drag event then places the knob at the pointer, held within the
 * radius measured in onCreate, and reports the direction from base to knob when it has changed.
 * Letting go returns the base to the world origin, while onUpdate eases the knob back to the
 * base's centre whenever no drag is running.
 */
#include "core/ui/EzJoyStick.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(EzJoyStick)

void EzJoyStick::onCreate() {
    MonoSinglton<EzJoyStick>::onCreate();
    if (!AreaRect) return;
    // Left corners at x = 100 and right corners at x = 300 give a radius limit of 100 in world
    // units. It is measured only here, so a later resize of the base leaves it as it was.
    WorldBounds = AreaRect->worldCorners();
    // Corners run bottom-left, top-left, top-right, bottom-right: half the base's width.
    radiusLimit = (WorldBounds[2].x - WorldBounds[0].x) / 2;
    AreaRect->transform().setPosition({0, 0, 0});
}

void EzJoyStick::AddOnValueChanged(std::function<void(engine::Vec2)> listener) {
    onValueChanged.push_back(std::move(listener));
}
void EzJoyStick::AddOnDragBegin(std::function<void()> listener) {
    onDragBegin.push_back(std::move(listener));
}
void EzJoyStick::AddOnDragEnd(std::function<void()> listener) {
    onDragEnd.push_back(std::move(listener));
}

void EzJoyStick::ClearAllEvents() {
    onValueChanged.clear();
    onDragBegin.clear();
    onDragEnd.clear();
}

void EzJoyStick::DragBegan() {
    // Calls a copy of the list, so a listener may add or clear listeners without upsetting this
    // loop.
    for (const auto& listener : std::vector(onDragBegin)) listener();
}

void EzJoyStick::DragEnded() {
    for (const auto& listener : std::vector(onDragEnd)) listener();
}

void EzJoyStick::onPointerDown(const engine::PointerEventData& data) {
    if (AreaRect) AreaRect->transform().setPosition(data.pointerCurrentRaycast.worldPosition);
    // The begin listeners hear a plain press too, even when no drag follows it.
    DragBegan();
}

void EzJoyStick::onPointerUp(const engine::PointerEventData&) {
    if (AreaRect) AreaRect->transform().setPosition({0, 0, 0});
    DragEnded();
}

void EzJoyStick::onBeginDrag(const engine::PointerEventData&) {
    BeginDrag = true;
    DragBegan();
}

void EzJoyStick::onEndDrag(const engine::PointerEventData&) {
    BeginDrag = false;
    DragEnded();
}

void EzJoyStick::onDrag(const engine::PointerEventData& data) {
    const engine::Vec3 hit = data.pointerCurrentRaycast.worldPosition;
    if (hit == engine::Vec3{0, 0, 0} || !AreaRect || !Thumb) return;  // the pointer is over nothing
    const engine::Vec3 base = AreaRect->transform().position();
    engine::Vec3 offset = hit - base;
    // With a radius of 100, an offset of (300, 400, 0) has length 500 and is cut to (60, 80, 0):
    // the direction stays and only the reach is limited.
    if (offset.length() > radiusLimit) offset = offset.normalized() * radiusLimit;
    Thumb->transform().setPosition(base + offset);
    const engine::Vec3 toKnob = (Thumb->transform().position() - base).normalized();
    const engine::Vec2 dir{toKnob.x, toKnob.y};
    // The same direction up to rounding is no news.
    if ((dir - curDir).length() < 1e-5f) return;
    // Stored before the calls, so a listener that reads CurrentDirection gets the new value.
    curDir = dir;
    for (const auto& listener : std::vector(onValueChanged)) listener(dir);
}

void EzJoyStick::onUpdate() {
    if (BeginDrag || !Thumb) return;
    engine::Transform& knob = Thumb->transform();
    // A frame of 0.02 s covers 0.2 of the way left. The cap at 1 keeps a frame longer than 0.1 s
    // from throwing the knob past the centre.
    const float t = std::min(engine::Time::deltaTime() * 10, 1.0f);
    knob.setLocalPosition(knob.localPosition() + (engine::Vec3{0, 0, 0} - knob.localPosition()) * t);
}
