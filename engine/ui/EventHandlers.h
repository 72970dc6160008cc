// Pointer handlers: a component derives from the ones it answers. An event goes to the nearest object,
// from the one under the pointer up through its parents, that has a component answering it; every
// answering component of that object is called. The drag goes to the nearest object with a DragHandler
// under the press; its begin-drag, drag and end-drag handlers get the whole gesture.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& data) = 0;
};

struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& data) = 0;
};

struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& data) = 0;
};

struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& data) = 0;
};

struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& data) = 0;
};

struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& data) = 0;
};

struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void onDrop(const PointerEventData& data) = 0;
};

}  // namespace engine
