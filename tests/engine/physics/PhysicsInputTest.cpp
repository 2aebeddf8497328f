// Bad input never reaches Bullet: it is refused with a log line naming the
// object, and the collider or body comes back once the input is good.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "platform/Log.h"

namespace eng::test {
namespace {

using PhysicsInput = PhysicsFixture;
// NaN makes every ordered comparison false, so a check such as size <= 0 lets it through. That is
// why it has cases of its own beside zero and negative values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The ray runs from 10 above p to 10 below it and reports whatever collider it meets, so the
// column through p must be empty apart from the object under test.
bool HitsAt(const Vector3& p) {
    RaycastHit hit;
    return Physics::Raycast(p + Vector3(0, 10, 0), Vector3::down(), hit, 20);
}

TEST_F(PhysicsInput, BadShapesAreRefusedWithALogLineNamingTheObject) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> breakIt, fixIt;
        // Lines naming the object that are expected from the query and the step together; 0 marks
        // a state that is merely incomplete.
        int logLines = 1;
    };
    // Each pair breaks and then repairs one object, and each repaired shape covers the origin so
    // that HitsAt can find it. In the index case three vertices allow 0 to 2, so 7 is out of
    // range.
    const Case cases[] = {
        {"zero size", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({0, 1, 1}); },
         [](GameObject* g) { g->GetComponent<BoxCollider>()->SetSize({1, 1, 1}); }},
        {"negative size", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({1, -2, 1}); },
         [](GameObject* g) { g->GetComponent<BoxCollider>()->SetSize({1, 2, 1}); }},
        {"NaN size", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({kNaN, 1, 1}); },
         [](GameObject* g) { g->GetComponent<BoxCollider>()->SetSize({1, 1, 1}); }},
        {"zero radius", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(0); },
         [](GameObject* g) { g->GetComponent<SphereCollider>()->SetRadius(0.5f); }},
        {"negative capsule radius", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->SetRadius(-1); },
         [](GameObject* g) { g->GetComponent<CapsuleCollider>()->SetRadius(0.5f); }},
        {"zero scale",
         [](GameObject* g) {
             // Collider settings stay at their defaults here: the fault comes from the transform
             // alone, and so does the repair.
             g->transform()->SetLocalScale({1, 0, 1});
             g->AddComponent<BoxCollider>();
         },
         [](GameObject* g) { g->transform()->SetLocalScale({1, 1, 1}); }},
        {"NaN position",
         [](GameObject* g) {
             // The collider is added while the position is still good, so it turns bad later
             // without a call to any of its own setters.
             g->AddComponent<BoxCollider>();
             g->transform()->SetPosition({kNaN, 0, 0});
         },
         [](GameObject* g) { g->transform()->SetPosition({0, 0, 0}); }},
        // A mesh collider waiting for its mesh is no error.
        {"no mesh yet", [](GameObject* g) { g->AddComponent<MeshCollider>(); },
         [](GameObject* g) { g->GetComponent<MeshCollider>()->SetMesh(Mesh::Cube(1)); }, 0},
        {"mesh without triangles", [](GameObject* g) { g->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}}, {}); },
         [](GameObject* g) { g->GetComponent<MeshCollider>()->SetMesh(Mesh::Cube(1)); }},
        {"mesh index out of range",
         [](GameObject* g) { g->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}); },
         [](GameObject* g) { g->GetComponent<MeshCollider>()->SetMesh(Mesh::Cube(1)); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Taken before the object exists, so an equal count after the step means that the refused
        // shape added nothing to Bullet.
        const int before = PhysicsWorld::Get().bullet().getNumCollisionObjects();
        GameObject* go = GameObject::Create("crate 7");
        c.breakIt(go);
        // This query comes before any step, so it must refuse the shape by itself. The step then
        // meets the same bad shape again, and the log count below covers both.
        EXPECT_FALSE(HitsAt({0, 0, 0})) << c.name;
        Step();
        EXPECT_EQ(PhysicsWorld::Get().bullet().getNumCollisionObjects(), before) << c.name;
        EXPECT_EQ(log.Count("'crate 7'"), c.logLines) << c.name;  // once, not every step
        // No step follows the repair: the query after it has to bring the collider back on its
        // own.
        c.fixIt(go);
        EXPECT_TRUE(HitsAt({0, 0, 0})) << c.name;
        // The cases share the origin and the name, so a leftover crate would be hit by the next
        // case's first query.
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsInput, BadBodyInputIsRefused) {
    GameObject* go = Ball("ball 3", {0, 0, 0});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    // With gravity off, only the refused calls could move the ball, so position and velocity can
    // be compared with exact zero after three steps.
    rb->SetUseGravity(false);
    LogCapture log;
    rb->SetVelocity({kNaN, 0, 0});
    rb->AddForce({0, kNaN, 0}, ForceMode::Impulse);
    rb->AddExplosionForce(kNaN, {0, 0, 0}, 5);
    rb->MovePosition({0, 0, kNaN});
    rb->SetMass(0);
    rb->SetMass(-2);
    rb->SetDrag(-1);
    // Seven bad calls, seven lines: a refusal is logged per call, even for the two SetMass calls
    // in a row.
    EXPECT_EQ(log.Count("'ball 3'"), 7);
    // A refused setter keeps the old value. Neither was set before, so these are the defaults.
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    Step(3);
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
    EXPECT_EQ(rb->velocity(), Vector3::zero());

    // A body whose transform is not a number leaves Bullet until it is again.
    const int before = PhysicsWorld::Get().bullet().getNumCollisionObjects();
    go->transform()->SetPosition({kNaN, 0, 0});
    Step();
    // Only a drop is asked for here; the exact count is asked for once the position is good again.
    EXPECT_LT(PhysicsWorld::Get().bullet().getNumCollisionObjects(), before);
    go->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(PhysicsWorld::Get().bullet().getNumCollisionObjects(), before);
    EXPECT_TRUE(HitsAt({0, 0, 0}));
}

TEST_F(PhysicsInput, BadQueriesFindNothing) {
    Box("box", {0, 0, 0});
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({kNaN, 10, 0}, Vector3::down(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::zero(), hit));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 0));
    EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, 0, Vector3::down(), hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(Physics::RaycastAll({0, 10, 0}, {0, kNaN, 0}).empty());
    // Six bad queries but a floor of four warnings, so not every kind of empty query has to warn.
    EXPECT_GE(log.CountLevel(LogLevel::Warning), 4);
    // The same box is found by a good ray, so the misses above come from the input and not from an
    // empty scene.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
}

}  // namespace
}  // namespace eng::test
