// Runs one step of a component so that what it throws is logged (with the component, the step and
// the object's path) and the frame goes on.
#pragma once

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <class F>
void runGuarded(const Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(e.what()), c.typeName() + "." + step + " on " + c.gameObject().path());
    }
}

}  // namespace engine
