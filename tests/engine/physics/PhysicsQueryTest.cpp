// Scene queries: rays, sphere casts, overlaps, layer masks, trigger options,
// collider bounds and closest points, mesh colliders.
#include <memory>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/scene/Assets.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneBuilder.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng::test {
namespace {

// Adds two named layers to the fixture for the mask tests. Settings are shared by the whole
// process, so the names are saved by value before the change and put back after each test;
// otherwise slots 8 and 9 would leak into later tests.
class PhysicsQuery : public PhysicsFixture {
protected:
    void SetUp() override {
        savedLayers_ = Settings::Get().layers;
        Settings::Mutable().layers[8] = "ForNotBULLET";
        Settings::Mutable().layers[9] = "MissCollider";
    }
    void TearDown() override { Settings::Mutable().layers = savedLayers_; }

    // Unit boxes on the +Z axis.
    std::vector<GameObject*> Row(std::initializer_list<float> zs) {
        std::vector<GameObject*> out;
        // Keeps the order of the arguments, not the order along Z: Row({15, 5, 10}) puts the box
        // at 5 in slot 1.
        for (float z : zs) out.push_back(Box("box", {0, 0, z}));
        return out;
    }

private:
    std::array<std::string, 32> savedLayers_;
};

TEST_F(PhysicsQuery, SphereCastAlongARowReturnsTheNearest) {
    auto row = Row({5, 10, 15});
    struct Case {
        float startZ;
        int expected;  // index into row, -1 for none
    };
    // Each box reaches 0.5 to either side of its centre. From 11.2 the sphere covers 10.9 to 11.5,
    // clear of the box ending at 10.5, so the one at 15 comes next; from 16 all three lie behind.
    for (Case c : {Case{0, 0}, Case{-50, 0}, Case{6, 1}, Case{11.2f, 2}, Case{16, -1}}) {
        RaycastHit hit;
        const bool got = Physics::SphereCast({0, 0, c.startZ}, 0.3f, Vector3::forward(), hit, 100);
        ASSERT_EQ(got, c.expected >= 0) << c.startZ;
        if (!got) continue;
        const float face = row[size_t(c.expected)]->transform()->position().z - 0.5f;
        EXPECT_EQ(hit.collider, row[size_t(c.expected)]->GetComponent<BoxCollider>()) << c.startZ;
        // The distance is how far the sphere's centre travels, while the point lies on the box.
        // From 0 to the face at 4.5 that is 4.5 - 0.3 = 4.2, with the point at 4.5.
        EXPECT_NEAR(hit.distance, face - 0.3f - c.startZ, 2e-3f) << c.startZ;
        EXPECT_NEAR(hit.point.z, face, 2e-3f) << c.startZ;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.startZ;
    }
    RaycastHit hit;
    // Contact needs 4.2 of travel, so a reach of 4.1 ends just before it.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.3f, Vector3::forward(), hit, 4.1f));  // falls short
}

TEST_F(PhysicsQuery, SphereCastStartingInsideOrTouchingSkipsThatShape) {
    auto row = Row({5, 10});
    // Inside, partly overlapping the near face, overlapping the far face, just touching.
    for (float startZ : {5.0f, 4.4f, 5.6f, 4.2f}) {
        RaycastHit hit;
        // The near box covers 4.5 to 5.5. From 4.4 the sphere reaches 4.7, from 5.6 it starts at
        // 5.3, and from 4.2 it ends at 4.5, exactly on the face. In each case the box at 10 must
        // be the answer.
        ASSERT_TRUE(Physics::SphereCast({0, 0, startZ}, 0.3f, Vector3::forward(), hit, 100)) << startZ;
        EXPECT_EQ(hit.collider, row[1]->GetComponent<BoxCollider>()) << startZ;
        const auto all = Physics::SphereCastAll({0, 0, startZ}, 0.3f, Vector3::forward(), 100);
        // The skipped box is left out of the list as well; it is not reported as a hit at distance
        // zero.
        ASSERT_EQ(all.size(), 1u) << startZ;
        EXPECT_EQ(all[0].collider, row[1]->GetComponent<BoxCollider>());
    }
    // Starting clear of it, the first box is found.
    const auto all = Physics::SphereCastAll({0, 0, 0}, 0.3f, Vector3::forward(), 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(PhysicsQuery, RaysDoNotHitConvexShapesTheyStartInside) {
    GameObject* box = Box("box", {0, 0, 5});
    GameObject* ball = Ball("ball", {0, 0, 10});
    RaycastHit hit;
    // The ray starts at the centre of the box and passes out through its far side unreported. The
    // ball's surface at 9.5 is the first hit, 4.5 away.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.gameObject(), ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // From outside, the same box is hit on its near face, so the miss above depends on the start
    // point alone.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.gameObject(), box);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

TEST_F(PhysicsQuery, RaycastAllIsSortedWithOneHitPerCollider) {
    // Built out of order on purpose of the sort: by distance the slots come back as 1, 2, 0, and
    // the mesh cube at 20 is last with its near face at 19.5.
    auto row = Row({15, 5, 10});
    GameObject* meshBox = GameObject::Create("mesh");
    meshBox->transform()->SetPosition({0, 0, 20});
    meshBox->AddComponent<MeshCollider>()->SetMesh(Mesh::Cube(1));
    const auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100);
    ASSERT_EQ(hits.size(), 4u);  // the mesh's far side is not a second hit
    EXPECT_EQ(hits[0].gameObject(), row[1]);
    EXPECT_EQ(hits[1].gameObject(), row[2]);
    EXPECT_EQ(hits[2].gameObject(), row[0]);
    EXPECT_EQ(hits[3].gameObject(), meshBox);
    const float expected[] = {4.5f, 9.5f, 14.5f, 19.5f};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, expected[i], 1e-4f) << i;
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vector3::back(), 100).empty());
    // A reach of 12 takes in the faces at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 12).size(), 2u);
}

TEST_F(PhysicsQuery, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("ForNotBULLET"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "MissCollider");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Masks carry one bit per layer number, so layers 8 and 9 give 256 + 512 = 768, and AllBut is
    // the complement of such a mask.
    EXPECT_EQ(LayerMask::GetMask({"ForNotBULLET", "MissCollider"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::AllBut({"ForNotBULLET"}), ~(1 << 8));
    LogCapture log;
    // The unknown name adds no bit and is logged, leaving only bit 0 for Default. NameToLayer
    // gives -1 for such a name, which must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Typo"}), 1);
    EXPECT_TRUE(log.Contains("Typo"));
    EXPECT_EQ(Physics::DefaultRaycastLayers, ~(1 << 2));
}

// Four boxes in a line at 2, 5, 10 and 15 sit on layers 2, 8, 9 and 0, so the first hit tells
// which layers a mask let through.
TEST_F(PhysicsQuery, MasksExcludeNamedLayers) {
    GameObject* ignored = Box("ignore raycast", {0, 0, 2});
    ignored->SetLayer(2);
    GameObject* notBullet = Box("not bullet", {0, 0, 5});
    notBullet->SetLayer(LayerMask::NameToLayer("ForNotBULLET"));
    GameObject* miss = Box("miss", {0, 0, 10});
    miss->SetLayer(LayerMask::NameToLayer("MissCollider"));
    GameObject* plain = Box("plain", {0, 0, 15});
    struct Case {
        int mask;
        // Nearest box whose layer is in the mask, or null when there is none.
        GameObject* first;
    };
    const Case cases[] = {
        {Physics::AllLayers, ignored},
        {Physics::DefaultRaycastLayers, notBullet},
        {LayerMask::AllBut({"ForNotBULLET", "Ignore Raycast"}), miss},
        {LayerMask::AllBut({"ForNotBULLET", "MissCollider", "Ignore Raycast"}), plain},
        {LayerMask::GetMask({"MissCollider"}), miss},
        {LayerMask::GetMask({"Water"}), nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool rayHit = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, c.mask);
        // The record is read only after a hit, since it is shared by the ray and the sweep of this
        // case.
        EXPECT_EQ(rayHit ? hit.gameObject() : nullptr, c.first) << c.mask;
        const bool sweepHit = Physics::SphereCast({0, 0, 0}, 0.2f, Vector3::forward(), hit, 100, c.mask);
        EXPECT_EQ(sweepHit ? hit.gameObject() : nullptr, c.first) << c.mask;
        // The sphere sits on the expected box. The closest neighbours are 3 apart, centre to
        // centre, so a radius of 0.6 can touch one box at most and the first entry is the whole
        // answer.
        const auto near = Physics::OverlapSphere({0, 0, c.first ? c.first->transform()->position().z : 0}, 0.6f, c.mask);
        EXPECT_EQ(near.empty() ? nullptr : near[0]->gameObject(), c.first) << c.mask;
    }
    // A layer change counts at once.
    notBullet->SetLayer(0);
    RaycastHit hit;
    // No mask is passed here, and the box on layer 2 standing nearer at z = 2 is passed over, so
    // the default is not AllLayers.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.gameObject(), notBullet);
}

TEST_F(PhysicsQuery, TriggersAreHitOrSkippedByOption) {
    GameObject* trigger = Box("trigger", {0, 0, 5});
    trigger->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* solid = Box("solid", {0, 0, 10});
    struct Case {
        QueryTriggerInteraction qti;
        GameObject* first;
        // Number of colliders that each of the list queries must return: both boxes, or the solid
        // one alone.
        size_t all;
    };
    // UseGlobal is expected to match Collide, so the global setting in force lets queries hit
    // triggers.
    for (Case c : {Case{QueryTriggerInteraction::UseGlobal, trigger, 2}, Case{QueryTriggerInteraction::Collide, trigger, 2},
                   Case{QueryTriggerInteraction::Ignore, solid, 1}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, Physics::AllLayers, c.qti));
        EXPECT_EQ(hit.gameObject(), c.first);
        ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, Vector3::forward(), hit, 100, Physics::AllLayers, c.qti));
        EXPECT_EQ(hit.gameObject(), c.first);
        EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100, Physics::AllLayers, c.qti).size(), c.all);
        EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.2f, Vector3::forward(), 100, Physics::AllLayers, c.qti).size(),
                  c.all);
        // Centred between the boxes, the sphere covers 4.5 to 10.5 and so reaches both of them.
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 3, Physics::AllLayers, c.qti).size(), c.all);
    }
}

TEST_F(PhysicsQuery, OverlapSphereListsCollidersInInstanceOrder) {
    GameObject* body = GameObject::Create("body");
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* left = Box("left", {-1, 0, 0}, Vector3::one(), body->transform());
    GameObject* right = Ball("right", {1, 0, 0}, 0.5f, body->transform());
    GameObject* far = Box("far", {10, 0, 0});
    // The ball's centre is outside the radius of 2, but its nearest point is at 2.4 - 0.5 = 1.9,
    // so it counts: the test is against the shape, not the centre.
    GameObject* touching = Ball("edge", {0, 0, 2.4f}, 0.5f);
    auto found = Physics::OverlapSphere({0, 0, 0}, 2.0f);
    std::vector<GameObject*> objects;
    for (Collider* c : found) objects.push_back(c->gameObject());
    std::vector<GameObject*> expected = {left, right, touching};
    // The expected list is sorted by the colliders' ids, so the test does not depend on how ids
    // relate to the order of creation.
    std::sort(expected.begin(), expected.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Collider>()->instanceId() < b->GetComponent<Collider>()->instanceId();
    });
    EXPECT_EQ(objects, expected);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f), found);
    // Left and right find the body on their parent, and the loose ball has none. Written this way,
    // the check holds whichever of the three comes first.
    EXPECT_EQ(found[0]->attachedRigidbody() != nullptr, found[0]->gameObject() != touching);
    (void)far;
    EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 2.0f).empty());
}

// There is no step anywhere in this test: each query has to pick up the changes made since the one
// before it.
TEST_F(PhysicsQuery, TransformMovesReachQueriesBeforeTheNextStep) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* box = Box("box", {0, 0, 5}, Vector3::one(), parent->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    box->transform()->SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // The child keeps its local z of 8, so it moves to 2 + 8 = 10 and its near face to 9.5.
    parent->transform()->SetPosition({0, 0, 2});  // moves the child too
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // The parent's scale stretches the child's offset as well as its depth: the centre goes to 2 +
    // 3 * 8 = 26 and the half depth to 1.5, which puts the near face at 24.5.
    parent->transform()->SetLocalScale({1, 1, 3});  // the box is 3 deep now
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_NEAR(hit.distance, 2 + 24 - 1.5f, 1e-3f);
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    // The parent is switched on again first, so that the next miss can only come from the disabled
    // collider.
    parent->SetActive(true);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
}

// Queries resync only what moved; these are the cases where that alone would miss.
TEST_F(PhysicsQuery, QueriesSeeMovesSeenByAnotherWorldAndLongMoveLists) {
    GameObject* box = Box("box", {0, 0, 5});
    RaycastHit hit;
    // Brings physics up to date with the box at 5. Without this the later moves would be part of a
    // first sync and show nothing about resyncing.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));

    // Another world's query takes the list of moved transforms first.
    box->transform()->SetPosition({0, 0, 8});
    {
        // A new World becomes the current one, so both the builder and the query below act on it
        // until the scope ends and the fixture's world takes over again.
        World other;
        Box("elsewhere", {0, 0, 3});
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
        EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    }
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    // The box's near face is at 8 - 0.5 = 7.5; a lost move would still give 4.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    // More moved transforms than the list holds, the box's move last.
    std::vector<GameObject*> crowd;
    // The crowd has no colliders, so it fills the list without standing in the ray's way.
    for (int i = 0; i < 17000; ++i) {
        crowd.push_back(GameObject::Create("empty"));
        crowd.back()->transform()->SetPosition({0, 1, 0});
    }
    // Coming last, this move is the one that finds the list full. The query must still see the
    // face at 3.5 and not the old 7.5.
    box->transform()->SetPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);

    // A moved transform that goes before the next query.
    GameObject* gone = Box("gone", {0, 0, 2});
    // Lets physics take in the second box before it moves, so there is something to remove when it
    // is destroyed.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    gone->transform()->SetPosition({0, 0, 1});
    // Its move is still waiting to be handled when the transform goes away. The next query must
    // neither follow the dead entry nor find the box at its old or new place.
    Object::DestroyImmediate(gone);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    for (GameObject* go : crowd) Object::DestroyImmediate(go);
}

// A record may be filled in by hand without a collider. The accessors must then answer null
// instead of following the missing collider.
TEST_F(PhysicsQuery, AHitRecordWithOnlyAPointIsLegal) {
    RaycastHit blast;
    blast.point = {1, 2, 3};
    EXPECT_EQ(blast.collider, nullptr);
    EXPECT_EQ(blast.gameObject(), nullptr);
    EXPECT_EQ(blast.transform(), nullptr);
    EXPECT_EQ(blast.rigidbody(), nullptr);
    EXPECT_EQ(blast.hitObject(), nullptr);
}

TEST_F(PhysicsQuery, BoundsAndClosestPoints) {
    GameObject* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->transform()->SetLocalScale({1, 2, 1});
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* bc = box->GetComponent<BoxCollider>();
    const Bounds b = bc->bounds();
    // Size and scale give half sizes of 1, 2 and 1. Turned by 45 degrees about Y, the reach along
    // X is cos 45 + sin 45, about 1.414, while Y keeps its 2.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4f);
    EXPECT_EQ(bc->ClosestPoint({0, 0.5f, 0}), Vector3(0, 0.5f, 0));  // inside
    EXPECT_NEAR(bc->ClosestPoint({0, 10, 0}).y, 2.0f, 1e-5f);
    // After the turn a vertical edge of the box points along X, so the closest point lies on that
    // edge at the square root of 2.
    const Vector3 corner = bc->ClosestPoint({10, 0, 0});
    EXPECT_NEAR(corner.x, std::sqrt(2.0f), 1e-4f);

    GameObject* ball = Ball("ball", {5, 0, 0}, 0.5f);
    // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 2 = 1. With the
    // centre moved up to y = 1, its top is at 2.
    ball->transform()->SetLocalScale({2, 1, 1});
    auto* sc = ball->GetComponent<SphereCollider>();
    sc->SetCenter({0, 1, 0});
    EXPECT_NEAR((sc->ClosestPoint({5, 10, 0}) - Vector3(5, 2, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(sc->bounds().extents.x, 1.0f, 1e-4f);

    GameObject* cap = GameObject::Create("capsule");
    auto* cc = cap->AddComponent<CapsuleCollider>();
    cc->SetRadius(0.5f);
    cc->SetHeight(3);
    // Direction 2 lays the capsule along Z. The height of 3 includes the round ends, so the tips
    // are at 1.5 and the straight part ends at 1. The second point, at z = 0.5, is beside the
    // straight part and maps straight onto the side.
    cc->SetDirection(2);
    EXPECT_NEAR((cc->ClosestPoint({0, 0, 10}) - Vector3(0, 0, 1.5f)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((cc->ClosestPoint({3, 0, 0.5f}) - Vector3(0.5f, 0, 0.5f)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(cc->bounds().extents.z, 1.5f, 1e-3f);
}

TEST_F(PhysicsQuery, MeshCollidersAreTriangleMeshesOrHulls) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 1, 5});
    auto* wallMesh = wall->AddComponent<MeshCollider>();
    wallMesh->SetMesh(Mesh::Quad(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.3f, 1.2f, 0}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider, wallMesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // Triangle meshes are two-sided.
    ASSERT_TRUE(Physics::Raycast({0.3f, 1.2f, 10}, Vector3::back(), hit, 100));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(wallMesh->ClosestPoint({0.2f, 1.1f, 3}).z, 5.0f, 1e-5f);
    // Sweeps report world points and normals on a moved, turned mesh too.
    wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // now faces along X
    wall->transform()->SetPosition({5, 1, 0});
    ASSERT_TRUE(Physics::SphereCast({0, 1.2f, 0.3f}, 0.25f, Vector3::right(), hit, 100));
    EXPECT_EQ(hit.collider, wallMesh);
    // The sphere's centre stops one radius before the wall: 5 - 0.25 = 4.75. The contact lies
    // straight ahead of it, so its z stays at 0.3.
    EXPECT_NEAR(hit.distance, 4.75f, 2e-3f);
    EXPECT_NEAR(hit.point.x, 5.0f, 2e-3f);
    EXPECT_NEAR(hit.point.z, 0.3f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    wall->transform()->SetPositionAndRotation({0, 1, 5}, Quaternion::identity());

    // A mesh on a simulated body becomes its hull and falls onto the ground.
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({3, 2, 0});
    auto* crateMesh = crate->AddComponent<MeshCollider>();
    crateMesh->SetMesh(Mesh::Cube(1));
    // Adding the body after the mesh is set changes what shape the collider needs, so it has to be
    // rebuilt as a hull.
    Rigidbody* rb = crate->AddComponent<Rigidbody>();
    // 100 steps are 2 seconds, time enough to drop 1.5 and come to rest. The ground's top is at y
    // = 0, so the cube's centre settles at 0.5.
    Step(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    // A solid shape gives back a point inside it unchanged; a triangle mesh has only a surface and
    // would give a point on one of its faces.
    EXPECT_EQ(crateMesh->ClosestPoint({3, 0.6f, 0}), Vector3(3, 0.6f, 0));  // inside the hull

    // Kinematic it may be a triangle mesh again, convex it stays a hull.
    rb->SetKinematic(true);
    crateMesh->SetConvex(true);
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit, 100));
    EXPECT_EQ(hit.collider, crateMesh);
    EXPECT_NEAR(hit.point.y, crate->transform()->position().y + 0.5f, 0.02f);
}

TEST_F(PhysicsQuery, SceneFilesSetTheFields) {
    // Registered before the scene is built, because the MeshCollider in it names its mesh by this
    // path.
    Assets::Add<Mesh>("Test/Rock", Mesh::Cube(2));
    const auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"objects": [
        {"name": "crate", "position": [0, 0, 5], "components": [
            {"kind": "Rigidbody", "mass": 5, "drag": 0.5, "angularDrag": 0.1, "isKinematic": true,
             "useGravity": false, "constraints": 112, "centerOfMass": [0, -0.5, 0]},
            {"kind": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true}]},
        {"name": "ball", "position": [0, 0, 10], "components": [
            {"kind": "SphereCollider", "radius": 0.25, "center": [0, 0, -1]}]},
        {"name": "pill", "position": [0, 0, 20], "components": [
            {"kind": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 2, "center": [0, 0, 0]}]},
        {"name": "rock", "position": [0, 0, 30], "components": [
            {"kind": "MeshCollider", "mesh": "Test/Rock", "convex": true}]}]})"));
    LogCapture log;
    SceneBuilder("physics.json").BuildScene(doc);
    EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0);
    auto* rb = GameObject::Find("crate")->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 5.0f);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(rb->angularDrag(), 0.1f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    // The scene gives the constraints as the plain number 112, which must equal the FreezeRotation
    // flags.
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, -0.5f, 0));
    auto* box = GameObject::Find("crate")->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(GameObject::Find("rock")->GetComponent<MeshCollider>()->sharedMesh(), Assets::Load<Mesh>("Test/Rock"));

    // Lists what a ray along Z meets at height y, nearest first, so one call checks size, centre
    // and radius of several colliders. The crate is a trigger and is still listed.
    auto names = [](float y) {
        std::vector<std::string> out;
        for (const RaycastHit& h : Physics::RaycastAll({0, y, 0}, Vector3::forward(), 100)) out.push_back(h.gameObject()->name());
        return out;
    };
    // The box sits 0.5 up from its object, the ball 1 before its object.
    EXPECT_EQ(names(0.6f), (std::vector<std::string>{"crate", "rock"}));
    // The crate's box covers heights 0 to 1 and the rock -1 to 1, so both rays meet them. The
    // ball's radius of 0.25 and the pill's of 0.5 are passed over at 0.6 but met at 0.2.
    EXPECT_EQ(names(0.2f), (std::vector<std::string>{"crate", "ball", "pill", "rock"}));
    // The ball's centre is at z = 10 - 1 = 9. At height 0.2 a radius of 0.25 leaves half a chord
    // of sqrt(0.0625 - 0.04) = 0.15, so the ray enters at 8.85.
    EXPECT_NEAR(Physics::RaycastAll({0, 0.2f, 0}, Vector3::forward(), 100)[1].distance, 9 - 0.15f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
