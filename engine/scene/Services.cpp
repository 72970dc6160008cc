#include "engine/scene/Services.h"

#include <atomic>

#include "engine/scene/World.h"

namespace engine {

Services::Services() {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

Services::~Services() {
    clearSlots();
}

Services& Services::current() {
    return World::current().services();
}

void Services::clearSlots() {
    // One at a time from the back: a destructor may still reach other slots, even make one.
    while (!slots_.empty()) {
        Slot last = std::move(slots_.back());
        slots_.pop_back();
        byNumber_[last.number] = nullptr;
        last.value.reset();
    }
}

size_t Services::nextSlotNumber() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace engine
