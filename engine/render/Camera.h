// A camera: looks along its object's forward axis (+z), up along the object's up axis. Orthographic
// cameras show orthographicSize world units from the centre to the top edge; perspective cameras have a
// vertical field of view in degrees. The aspect ratio is the screen's, or the target picture's for a
// camera that draws into an off-screen picture (targetTexture; one camera per picture). A camera shows
// only the objects whose layer its culling mask holds; cameras draw in order of depth, lower first.
//
// Spaces: screen points are pixels from the lower-left corner with z = distance in front of the
// camera in world units; viewport points are the same with x and y in [0, 1] across the screen.
// The view matrix maps the world to camera space, which looks down -z (OpenGL convention); the
// projection maps camera space to clip space with depth in [-1, 1].
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    LayerMask cullingMask = LayerMask::kEverything;
    // Null: the camera draws on the screen.
    std::shared_ptr<const RenderTexture> targetTexture;
    FIELDS(Component, orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth,
           cullingMask, targetTexture)

    // The width over the height of what the camera draws on (its target picture, else the screen).
    float aspect() const;
    bool showsLayer(int layer) const { return cullingMask.contains(layer); }
    int pixelWidth() const;
    int pixelHeight() const;

    // A displacement of the view alone, in the camera's own axes (a shake rides on it), leaving the
    // object where following code puts it.
    void setViewOffset(Vec3 position, Quat rotation);
    Vec3 viewOffsetPosition() const { return viewOffsetPosition_; }
    Quat viewOffsetRotation() const { return viewOffsetRotation_; }

    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    // The first active and enabled camera tagged "MainCamera" in the current world, or null.
    static Camera* main();
    // Every active and enabled camera of the current world, in creation order.
    static std::vector<Camera*> allCameras();

private:
    Vec3 viewOffsetPosition_{};
    Quat viewOffsetRotation_{};
    // The last matrices made, with what they were made from: asked again with the same bits, the
    // camera hands back the same matrix instead of multiplying it out once more.
    struct TurnInputs {
        Quat rotation;
        Vec3 offsetPosition;
        Quat offsetRotation;
    };
    struct ViewInputs {
        Vec3 position;
        TurnInputs turn;
    };
    struct ProjectionInputs {
        float orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, aspect;
    };
    mutable bool viewKept_ = false, turnKept_ = false, projectionKept_ = false;
    mutable ViewInputs viewInputs_{};
    mutable Mat4 worldToCamera_{};
    // The view matrix's product up to the camera's own turn (the flip, the view offset and the
    // rotation), which a camera that only moves keeps from frame to frame.
    mutable TurnInputs turnInputs_{};
    mutable Mat4 turned_{};
    mutable ProjectionInputs projectionInputs_{};
    mutable Mat4 projection_{};
};

}  // namespace engine
