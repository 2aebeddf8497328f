/*
 * Checks how a Camera maps between world, viewport and screen, which camera counts as the main
 * one, when the render hooks run and what the view test accepts. Cameras are built in a World with
 * a fixed pixel size, so the expected numbers do not depend on a window. Viewport and screen
 * points carry the depth along the camera's forward axis in z, and the way back needs that depth.
 * Render hooks and delayed destruction take effect only in world.Frame, so tests of either run a
 * frame before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr float kTol = 1e-3f;

// Compares axis by axis. For screen points the tolerance therefore means pixels in x and y but
// world units in z.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

class CameraTest : public ::testing::Test {
protected:
    // The default tag is the one Camera::main looks for, so a camera that must not be picked has
    // to pass another.
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        // Fixes the aspect at 1920 / 1080, about 1.778, which the edge tests below count on.
        cam->SetPixelSize(1920, 1080);
        return cam;
    }
    World world;
};

TEST_F(CameraTest, PointOnTheAxisLandsInTheMiddleWithItsDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10});
}

TEST_F(CameraTest, EdgesOfTheViewMapToTheViewportEdges) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90;  // tan(45°) = 1: at depth d the view is 2d high
    const float aspect = 1920.0f / 1080.0f;
    EXPECT_NEAR(cam->aspect(), aspect, 1e-6f);
    ExpectNear(cam->WorldToViewportPoint({0, 5, 5}), {0.5f, 1, 5});
    // At depth 5 the view reaches 5 up and down and 5 * 1.778 = 8.89 to each side, so this point
    // is the bottom left corner, where the viewport starts at (0, 0).
    ExpectNear(cam->WorldToViewportPoint({-5 * aspect, -5, 5}), {0, 0, 5});
    ExpectNear(cam->WorldToScreenPoint({5 * aspect, 5, 5}), {1920, 1080, 5});
}

TEST_F(CameraTest, BehindTheCameraDepthIsNegativeAndMirrored) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90;
    // Dividing by the negative depth flips both axes: y becomes 1 / -4 = -0.25 of the half height,
    // which is 0.375 in the viewport, and x comes out near 0.43.
    const Vector3 v = cam->WorldToViewportPoint({1, 1, -4});
    EXPECT_NEAR(v.z, -4, kTol);
    EXPECT_LT(v.x, 0.5f);  // right of the camera, behind: comes out on the left
    EXPECT_LT(v.y, 0.5f);
}

// World -> screen -> world for points around a turned, moved camera.
TEST_F(CameraTest, ScreenRoundTripInFrontAndBehind) {
    Camera* cam = MakeCamera({3, 2, -7}, {20, 35, 0});
    const Vector3 points[] = {
        {3, 2, 5},     // ahead
        {10, -4, 12},  // ahead, off to the side
        {3, 2, -20},   // behind
        {-6, 9, -15},  // behind, off to the side
        {50, 30, 80},  // far out of view, ahead
    };
    for (const Vector3& p : points) {
        const Vector3 screen = cam->WorldToScreenPoint(p);
        // Depth is the part of the offset along the forward axis, not the straight distance, and
        // is negative behind the camera. Losing that sign would send the points behind back to the
        // wrong place.
        const float depth =
            Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward());
        EXPECT_NEAR(screen.z, depth, kTol) << p;
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 2e-3f);
    }
}

TEST_F(CameraTest, ViewportAndScreenConvertByThePixelSize) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->SetPixelSize(800, 600);
    // Only x and y are scaled: 0.25 * 800 = 200 and 0.5 * 600 = 300, while the depth passes
    // through.
    ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.5f, 3}), {200, 300, 3});
    ExpectNear(cam->ScreenToViewportPoint({200, 300, 3}), {0.25f, 0.5f, 3});
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // An aspect set by hand holds until it is reset; after that it follows the pixel size again,
    // here 800 / 600.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    Camera* cam = MakeCamera({1, 2, 3}, {10, -40, 0});
    const Vector3 target{-4, 0, 12};
    const Vector3 screen = cam->WorldToScreenPoint(target);
    const Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(
        Vector3::Dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
        cam->nearClipPlane, kTol);
    // Measured from the ray's own origin: the camera, the point on the near plane and the target
    // lie on one line, so the direction is the same from either start.
    const Vector3 toTarget = (target - ray.origin).normalized();
    ExpectNear(ray.direction, toTarget, 1e-4f);
    // The centre of the screen looks straight ahead.
    ExpectNear(cam->ScreenPointToRay({960, 540, 0}).direction, cam->transform()->forward(), 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first, so it would win by order if the tag were not checked.
    Camera* untagged = MakeCamera({}, {}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // The list ignores tags but leaves out the second camera, whose object is inactive.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first}));
    Object::Destroy(first->gameObject());
    // Destroy waits for the frame, so the camera still counts until this runs. Afterwards only the
    // untagged and the inactive one are left, and neither can be main.
    world.Frame(0.02);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Object order decides, not the order the cameras were added in.
TEST_F(CameraTest, MainAndTheListFollowObjectOrder) {
    GameObject* early = GameObject::Create("early");
    early->SetTag("MainCamera");
    Camera* later = MakeCamera({}, {});
    // The object is older than the other camera's, but its camera is added last, so the two orders
    // disagree and the result shows which one counts.
    Camera* earlyCam = early->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), earlyCam);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{earlyCam, later}));
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Removes the component only; the tagged object stays and must no longer supply the main
    // camera.
    Object::Destroy(earlyCam);
    world.Frame(0.02);
    EXPECT_EQ(Camera::main(), later);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{later}));
}

TEST_F(CameraTest, RenderHooksRunForEachEnabledCameraByDepth) {
    Camera* a = MakeCamera({}, {});
    Camera* b = MakeCamera({}, {});
    Camera* off = MakeCamera({}, {});
    a->depth = 5;
    // The lower depth renders first, so b comes before a although it was made later.
    b->depth = -1;
    off->SetEnabled(false);
    std::vector<std::string> seen;
    // A camera's hook may switch fog for its own view and back after it.
    auto pre = Camera::onPreRender.Subscribe([&](Camera* c) {
        // Any camera other than a is written as b, so a hook run for the disabled one would show
        // up as an extra entry.
        seen.push_back(std::string(c == a ? "a" : "b") + ".pre");
        if (c == a) RenderSettings::SetFog(true);
    });
    auto post = Camera::onPostRender.Subscribe([&](Camera* c) {
        seen.push_back(std::string(c == a ? "a" : "b") + ".post" +
                       (RenderSettings::fog() ? "+fog" : ""));
        if (c == a) RenderSettings::SetFog(false);
    });
    world.Frame(0.02);
    // The hooks are static and the lambdas refer to locals of this test, so they have to be
    // removed before those locals go out of scope.
    Camera::onPreRender.Unsubscribe(pre);
    Camera::onPostRender.Unsubscribe(post);
    // Each camera finishes its pre and post pair before the next begins. Fog set in a's pre hook
    // is still on in its post hook, and b never sees it.
    EXPECT_EQ(seen, (std::vector<std::string>{"b.pre", "b.post", "a.pre", "a.post+fog"}));
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(CameraTest, ViewTestUsesTheClipPlanesAndTheSides) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // At depth 10 the view reaches 10 * tan 30 = 5.8 up and about 10.3 to the side, so the box at
    // x = 40 is well outside.
    cam->fieldOfView = 60;
    cam->farClipPlane = 100;
    EXPECT_TRUE(cam->IsInView(Bounds({0, 0, 10}, {1, 1, 1})));
    EXPECT_FALSE(cam->IsInView(Bounds({0, 0, -10}, {1, 1, 1})));  // behind
    EXPECT_FALSE(cam->IsInView(Bounds({0, 0, 150}, {1, 1, 1})));  // beyond far
    EXPECT_FALSE(cam->IsInView(Bounds({40, 0, 10}, {1, 1, 1})));  // off to the right
    // The centre is at depth 0, before the near plane, yet the box extends into the view: the test
    // must use the whole box and not its centre.
    EXPECT_TRUE(cam->IsInView(Bounds({0, 0, 0}, {4, 4, 4})));     // around the camera
}

}  // namespace
}  // namespace eng
