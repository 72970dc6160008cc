// How Rigidbody::addForce reads its vector: a force over the next fixed step (mass-dependent), an
// impulse (mass-dependent, at once), or a change of velocity (mass-independent, at once).
#pragma once

#include "engine/base/Reflect.h"

namespace engine {

NAMED_ENUM(ForceMode, int, Force, Impulse, VelocityChange)

}  // namespace engine
