#pragma once
// A perspective view of the world and the projections game code asks of it.
// Camera space is left-handed: +Z forward, +Y up, +X right; the camera's scale
// is ignored. Viewport coordinates run 0..1 from the bottom-left; screen
// coordinates are pixels from the bottom-left. Projected points carry the depth
// along the camera's forward axis in z: negative behind the camera, where x and
// y come out mirrored (the divide by a negative depth) and the inverse
// projections still bring the point back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace eng {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Bit flags for depthTextureMode.
enum DepthTextureMode : int {
    kDepthTextureNone = 0,
    kDepthTextureDepth = 1,
    kDepthTextureDepthNormals = 2,
    kDepthTextureMotionVectors = 4
};

class Camera : public Component {
    TG_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees; used clamped to [1e-5, 179]
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  // layers drawn, one bit each
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;  // render order: lower first
    int depthTextureMode = kDepthTextureNone;

    // Width / height of the view: from the pixel size unless set.
    float aspect() const;
    void SetAspect(float a);  // non-positive or non-finite values reset it
    void ResetAspect() { aspectOverride_ = 0; }
    // The screen the device reports, unless this camera was given a size.
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);  // non-positive values reset it
    void ResetPixelSize() { pixelWidth_ = pixelHeight_ = 0; }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // z is the depth along the camera's forward axis.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the point (z ignored), away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // World to camera space (+Z forward) and the perspective projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // True when the box touches the view volume between the clip planes.
    bool IsInView(const Bounds& worldBounds) const;

    // The first enabled camera, in object order, on an active object tagged
    // "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in object order.
    static std::vector<Camera*> allCameras();
    // The same into the caller's vector (cleared first), for per-frame use without allocation.
    static void CollectAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

    // Raised in the render phase around each enabled camera's view.
    static inline Event<Camera*> onPreRender;
    static inline Event<Camera*> onPostRender;

    void Awake() override;

private:
    float TanHalfFov() const;
    float aspectOverride_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace eng
