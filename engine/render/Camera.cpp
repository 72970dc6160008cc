/*
 * Builds the view and projection matrices from the object's transform, the view offset and the
 * lens fields, and converts points between world, viewport and screen. World points pass through
 * both matrices to the viewport and are then scaled to pixels; the way back works from the
 * distance and the lens instead of inverting the projection. The matrices are kept in mutable
 * members beside their inputs, so const calls write to the camera too.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/base/SameBits.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace engine {

REGISTER_COMPONENT(Camera)

namespace {
// Camera space looks down -z while the camera's object looks along +z.
const Mat4 kFlipZ = Mat4::scale({1, 1, -1});
}  // namespace

float Camera::aspect() const {
    // Converted before dividing, since 720 / 1280 in integers is 0 rather than 0.5625.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->pixelWidth() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->pixelHeight() : Screen::height();
}

void Camera::setViewOffset(Vec3 position, Quat rotation) {
    viewOffsetPosition_ = position;
    viewOffsetRotation_ = rotation;
}

// The rightmost factor acts first: flip, offset turn, offset shift, then the object's turn and
// shift. This order puts the offset in the camera's own axes. worldToCameraMatrix() multiplies the
// inverses in reverse order, so the two must change together.
Mat4 Camera::cameraToWorldMatrix() const {
    // The camera's own scale does not stretch the view.
    return Mat4::translate(transform().position()) * Mat4::rotate(transform().rotation()) *
           Mat4::translate(viewOffsetPosition_) * Mat4::rotate(viewOffsetRotation_) * kFlipZ;
}

Mat4 Camera::worldToCameraMatrix() const {
    const ViewInputs inputs{transform().position(),
                            {transform().rotation(), viewOffsetPosition_, viewOffsetRotation_}};
    // The lens fields are public and the transform changes elsewhere, so no setter could mark a
    // matrix stale; the inputs are compared on each call instead.
    if (viewKept_ && sameBits(inputs, viewInputs_)) return worldToCamera_;
    // Multiplied left to right: the flip, the offset's turn and shift, the camera's turn, its shift.
    const TurnInputs& turn = inputs.turn;
    if (!turnKept_ || !sameBits(turn, turnInputs_)) {
        turned_ = kFlipZ * Mat4::rotate(turn.offsetRotation.inverse()) *
                  Mat4::translate(-turn.offsetPosition) * Mat4::rotate(turn.rotation.inverse());
        turnInputs_ = turn;
        turnKept_ = true;
    }
    // The position comes last in the product, so a camera that only moved needs just this one
    // multiplication.
    worldToCamera_ = turned_ * Mat4::translate(-inputs.position);
    viewInputs_ = inputs;
    viewKept_ = true;
    return worldToCamera_;
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // The flag is stored as a float, which leaves six floats and no padding to disturb a bitwise
    // comparison. The aspect is among them, so a resized screen or picture rebuilds the matrix.
    const ProjectionInputs inputs{
        orthographic ? 1.0f : 0.0f, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, a};
    if (projectionKept_ && sameBits(inputs, projectionInputs_)) return projection_;
    // With a size of 5 and an aspect of 0.5625 the box reaches 2.8125 units sideways and 5 up and
    // down.
    if (orthographic)
        projection_ = Mat4::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                  orthographicSize, nearClipPlane, farClipPlane);
    else
        projection_ = Mat4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
    projectionInputs_ = inputs;
    projectionKept_ = true;
    return projection_;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 view = worldToCameraMatrix().multiplyPoint3x4(world);
    const auto clip = projectionMatrix().transform4(view.x, view.y, view.z, 1);
    // A point in the camera's own plane has no projection; keep the numbers finite.
    const float w = std::fabs(clip[3]) > 1e-20f ? clip[3] : std::copysign(1e-20f, clip[3]);
    // Clip positions from -1 to 1 become 0 to 1, so the centre is 0.5. A point 10 units ahead has
    // view.z = -10 and returns z = 10, the distance viewportToWorldPoint() expects; behind the
    // camera z is negative.
    return {(clip[0] / w + 1) * 0.5f, (clip[1] / w + 1) * 0.5f, -view.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1, distance = viewport.z;
    float halfHeight = orthographicSize;
    // At 60 degrees and distance 10 the half height is 10 * tan(30°), about 5.77, so viewport y =
    // 1 lies 5.77 above the axis. At distance 0 every perspective point falls on the camera
    // itself, while an orthographic one keeps its x and y.
    if (!orthographic) halfHeight = distance * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vec3 view{ndcX * halfHeight * aspect(), ndcY * halfHeight, -distance};
    return cameraToWorldMatrix().multiplyPoint3x4(view);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Camera* Camera::main() {
    // Without a world there is no camera, so callers must handle null.
    if (!World::hasCurrent()) return nullptr;
    return World::current().findComponentWhere<Camera>(
        [](const Camera& c) { return c.gameObject().compareTag("MainCamera"); });
}

std::vector<Camera*> Camera::allCameras() {
    if (!World::hasCurrent()) return {};
    return World::current().findComponents<Camera>();
}

}  // namespace engine
