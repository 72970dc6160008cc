// JSON forms of the math types: arrays ([x, y, z], [r, g, b, a], Euler degrees for rotations) or objects.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace engine {

void readJsonValue(const Json& j, Vec2& out, JsonReader& r);
void readJsonValue(const Json& j, Vec3& out, JsonReader& r);
void readJsonValue(const Json& j, Color& out, JsonReader& r);
// Rotations are written as Euler angles in degrees.
void readJsonValue(const Json& j, Quat& out, JsonReader& r);

void writeJsonValue(OrderedJson& j, const Vec2& v);
void writeJsonValue(OrderedJson& j, const Vec3& v);
void writeJsonValue(OrderedJson& j, const Color& v);
void writeJsonValue(OrderedJson& j, const Quat& v);

}  // namespace engine
