/*
 * Converts points between world, viewport and screen space, tests boxes against the view and finds
 * the active cameras. The projections share TanHalfFov() and aspect(), so a change to either moves
 * points, rays, matrix and culling together. Screen functions are the viewport ones scaled by the
 * pixel size, and the matching pairs undo each other. Nothing is cached: each call reads the
 * current transform and fields, and the camera queries scan the current World's tracked cameras.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NamedEnum.h"
#include "engine/render/RenderService.h"
#include "engine/core/Transform.h"
#include "platform/Device.h"

namespace eng {

TG_REGISTER_COMPONENT(Camera, k) {
    k.Field("fieldOfView", &Camera::fieldOfView);
    k.Field("nearClipPlane", &Camera::nearClipPlane);
    k.Field("farClipPlane", &Camera::farClipPlane);
    k.Field("cullingMask", &Camera::cullingMask);
    k.Field("backgroundColor", &Camera::backgroundColor);
    k.Field("depth", &Camera::depth);
    k.Field("depthTextureMode", &Camera::depthTextureMode);
    k.FieldFn("clearFlags", [](Camera& c, const nlohmann::json& j, FieldContext&) {
        return ReadNamedEnum(j, c.clearFlags,
                             {{"Skybox", CameraClearFlags::Skybox},
                              {"SolidColor", CameraClearFlags::SolidColor},
                              {"Depth", CameraClearFlags::Depth},
                              {"Nothing", CameraClearFlags::Nothing}});
    });
}

namespace {
// Keeps the divide finite for points in the camera's plane.
float SafeDepth(float z) {
    constexpr float kMin = 1e-7f;
    return std::fabs(z) < kMin ? (z < 0 ? -kMin : kMin) : z;
}
}  // namespace

void Camera::Awake() {
    RenderService::Get();
}

float Camera::TanHalfFov() const {
    // The upper clamp stays below 180 degrees, where the tangent of the half angle has no finite
    // value; a NaN or infinite field falls back to 60. At 60 the result is tan(30°), about 0.577.
    float fov = std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 1e-5f, 179.0f) : 60.0f;
    return std::tan(fov * 0.5f * Mathf::Deg2Rad);
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    int h = pixelHeight();
    // A zero height gives a square view instead of a division by zero.
    return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

void Camera::SetAspect(float a) {
    // 0 is stored as the mark for no override, which aspect() tests with > 0.
    aspectOverride_ = std::isfinite(a) && a > 0 ? a : 0.0f;
}

int Camera::pixelWidth() const {
    return pixelWidth_ > 0 ? pixelWidth_ : Device::ScreenWidth();
}
int Camera::pixelHeight() const {
    return pixelHeight_ > 0 ? pixelHeight_ : Device::ScreenHeight();
}

void Camera::SetPixelSize(int width, int height) {
    // The size is taken as a pair: (800, 0) resets both dimensions instead of mixing a set width
    // with the device's height.
    if (width > 0 && height > 0) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    } else {
        ResetPixelSize();
    }
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Converts the tangent back to degrees so the matrix uses the same clamped angle as the point
    // projections; a fieldOfView of 200 gives 179 here.
    float fov = 2.0f * std::atan(TanHalfFov()) * Mathf::Rad2Deg;
    return Matrix4x4::Perspective(fov, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // Undoing position and then rotation gives camera space without a matrix inverse, and leaves
    // the object's scale out.
    const Vector3 c =
        Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    const float t = TanHalfFov();
    const float z = SafeDepth(c.z);
    // Half the view's height at depth z is z * t, and its half width is that times the aspect.
    // With t = 1, aspect 2 and c = (2, 1, 4) the result is (0.625, 0.625, 4). z returns the true
    // depth rather than the guarded one, so the inverse can restore the point.
    return {0.5f + 0.5f * c.x / (z * t * aspect()), 0.5f + 0.5f * c.y / (z * t), c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float t = TanHalfFov();
    // Inverts the projection: (0.625, 0.625, 4) with t = 1 and aspect 2 gives back (2, 1, 4). At
    // depth 0 every viewport point collapses onto the camera's position.
    const Vector3 c{(2.0f * v.x - 1.0f) * t * aspect() * v.z, (2.0f * v.y - 1.0f) * t * v.z, v.z};
    return transform()->position() + transform()->rotation() * c;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const int w = pixelWidth(), h = pixelHeight();
    return {w > 0 ? s.x / float(w) : 0.0f, h > 0 ? s.y / float(h) : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    const Vector3 dir = onNear - transform()->position();
    // A zero near plane gives no direction from the points; the unit-depth point does.
    const Vector3 d = dir.sqrMagnitude() > 1e-12f
                          ? dir
                          : ViewportToWorldPoint({v.x, v.y, 1.0f}) - transform()->position();
    return Ray(onNear, d);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

bool Camera::IsInView(const Bounds& b) const {
    const Matrix4x4 toCam = worldToCameraMatrix();
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick max or min per axis, so the loop visits all eight corners:
        // i = 5 gives max x, min y, max z.
        Vector3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                       (i & 4) ? b.max().z : b.min().z};
        c[i] = toCam.MultiplyPoint3x4(corner);
    }
    // Slopes of the side planes, which pass through the camera: with ty = 1 and aspect 2, the view
    // at depth 4 reaches x = ±8 and y = ±4.
    const float ty = TanHalfFov(), tx = ty * aspect();
    // Outside when every corner is beyond one plane of the view volume.
    auto allOutside = [&](auto outside) {
        for (const Vector3& p : c)
            if (!outside(p)) return false;
        return true;
    };
    if (allOutside([&](const Vector3& p) { return p.z < nearClipPlane; })) return false;
    if (allOutside([&](const Vector3& p) { return p.z > farClipPlane; })) return false;
    if (allOutside([&](const Vector3& p) { return p.x > p.z * tx; })) return false;
    if (allOutside([&](const Vector3& p) { return p.x < -p.z * tx; })) return false;
    if (allOutside([&](const Vector3& p) { return p.y > p.z * ty; })) return false;
    if (allOutside([&](const Vector3& p) { return p.y < -p.z * ty; })) return false;
    // A box is rejected only when a single plane has all its corners outside, so one that
    // straddles planes or encloses the whole view is kept.
    return true;
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    for (Component* c : World::Current().Tracked<Camera>()) {
        GameObject* go = c->gameObject();
        // All three conditions must hold, and the first match wins when several cameras carry the
        // tag.
        if (go->activeInHierarchy() && go->CompareTag("MainCamera") && c->enabled()) return static_cast<Camera*>(c);
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    CollectAllCameras(out);
    return out;
}

void Camera::CollectAllCameras(std::vector<Camera*>& out) {
    // Cleared before the world check, so a reused vector holds no stale pointers when there is no
    // world.
    out.clear();
    if (!World::HasCurrent()) return;
    for (Component* c : World::Current().Tracked<Camera>())
        if (c->gameObject()->activeInHierarchy() && c->enabled()) out.push_back(static_cast<Camera*>(c));
}

int Camera::allCamerasCount() {
    if (!World::HasCurrent()) return 0;
    int n = 0;
    // Each camera adds 0 or 1. The test must match the one in CollectAllCameras, or the count and
    // the list would disagree.
    for (Component* c : World::Current().Tracked<Camera>()) n += c->gameObject()->activeInHierarchy() && c->enabled();
    return n;
}

}  // namespace eng
