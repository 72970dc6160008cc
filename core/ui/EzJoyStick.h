// An on-screen joystick: the base jumps to where the finger presses, the knob follows the drag within
// the base's radius, and listeners hear each new direction.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/MonoSinglton.h"
#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

// Holds the stick's two controls, its listener lists and the drag state that the pointer handlers
// and onUpdate share. Both AreaRect and Thumb must be bound for a drag to move the knob or report
// a direction; without them the press and release listeners still run.
class EzJoyStick : public MonoSinglton<EzJoyStick>,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    // The base: its world width sets the radius, and its position is the point directions are
    // measured from.
    engine::Ref<engine::RectTransform> AreaRect;
    // The knob; its rest is local position zero, which onUpdate eases it towards.
    engine::Ref<engine::RectTransform> Thumb;
    FIELDS(engine::Component, AreaRect, Thumb)

    void AddOnValueChanged(std::function<void(engine::Vec2)> listener);
    void AddOnDragBegin(std::function<void()> listener);
    void AddOnDragEnd(std::function<void()> listener);
    void ClearAllEvents();

    float RadiusLimit() const { return radiusLimit; }
    // The last direction sent to the listeners; letting go does not reset it.
    engine::Vec2 CurrentDirection() const { return curDir; }

    void onPointerDown(const engine::PointerEventData& data) override;
    void onPointerUp(const engine::PointerEventData& data) override;
    void onBeginDrag(const engine::PointerEventData& data) override;
    void onDrag(const engine::PointerEventData& data) override;
    void onEndDrag(const engine::PointerEventData& data) override;

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void DragBegan();
    void DragEnded();

    // True from the begin to the end of a drag, which keeps onUpdate from pulling the knob away
    // from the pointer.
    bool BeginDrag = false;
    // Zero until onCreate has measured the base.
    float radiusLimit = 0;
    std::array<engine::Vec3, 4> WorldBounds{};
    engine::Vec2 curDir;
    std::vector<std::function<void(engine::Vec2)>> onValueChanged;
    std::vector<std::function<void()>> onDragBegin;
    std::vector<std::function<void()>> onDragEnd;
};
