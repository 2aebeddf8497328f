// Rigid bodies: gravity, drag, forces, explosions, kinematic moves, compounds,
// centre of mass, constraints, ragdolls.
#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Ragdoll.h"

namespace eng::test {
namespace {

using PhysicsBody = PhysicsFixture;

TEST_F(PhysicsBody, FreeFallFollowsTheStepIntegration) {
    // The ball is the sole object in the scene, so starting heights above and below zero must all
    // give the same drop and speed.
    for (float y0 : {10.0f, 3.0f, -4.0f}) {
        GameObject* ball = Ball("ball", {0, y0, 0});
        Rigidbody* rb = ball->AddComponent<Rigidbody>();
        Step(10);
        // Semi-implicit steps: v_n = -g n dt, y_n = y0 - g dt^2 n (n + 1) / 2.
        const float dt = 0.02f;
        // 55 is 10 * 11 / 2, so ten steps drop the ball about 0.216. Moving before accelerating
        // would give 45 instead, about 0.177, which is far outside the tolerance.
        EXPECT_NEAR(ball->transform()->position().y, y0 - 9.81f * dt * dt * 55.0f, 1e-4f) << y0;
        EXPECT_NEAR(rb->velocity().y, -9.81f * dt * 10.0f, 1e-4f) << y0;
        Object::DestroyImmediate(ball);
    }
}

TEST_F(PhysicsBody, BallFallsAndRestsOnABox) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 3, 0}, 0.5f);
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    // Half a second of free fall covers about 1.28 of the 2 units down to contact, so the ball is
    // still in the air at the next check.
    Step(25);
    EXPECT_LT(ball->transform()->position().y, 3.0f);  // falling
    // Contact comes near step 32. The rest of these steps let any bounce die out before position
    // and speed are checked.
    Step(125);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);  // box top 0.5 + radius
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
    // No step follows, so waking has to show in IsSleeping at once.
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsBody, DragSlowsAsTheFormulaSays) {
    struct Row {
        float drag, angularDrag;
        int steps;
    };
    // The first row is the undamped control. In the last, drag * step is 50 * 0.02 = 1, which
    // halves the speed each step: 10, 5, 2.5, 1.25. A rule of v *= 1 - drag * step would stop the
    // body in the first step instead.
    for (Row row : {Row{0.0f, 0.0f, 10}, Row{1.0f, 0.5f, 10}, Row{5.0f, 3.0f, 25}, Row{50.0f, 20.0f, 3}}) {
        GameObject* go = Ball("b", {0, 0, 0});
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetDrag(row.drag);
        rb->SetAngularDrag(row.angularDrag);
        rb->SetVelocity({10, 0, 0});
        rb->SetAngularVelocity({0, 2, 0});
        double x = 0, v = 10;
        for (int i = 0; i < row.steps; ++i) {
            Step();
            // Damping comes before the move, so each step travels with the already reduced speed.
            // Swapping these two lines would predict too long a path.
            v /= 1.0 + row.drag * kStep;
            x += v * kStep;
        }
        // Spin needs no running sum, so the closed form is enough: the last row gives 2 / 1.4^3,
        // about 0.729.
        const double w = 2.0 / std::pow(1.0 + row.angularDrag * kStep, row.steps);
        EXPECT_NEAR(rb->velocity().x, v, 1e-4 * 10) << row.drag;
        EXPECT_NEAR(go->transform()->position().x, x, 1e-3) << row.drag;
        EXPECT_NEAR(rb->angularVelocity().y, w, 1e-4 * 2) << row.angularDrag;
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, ForceModesChangeVelocityByTheirRule) {
    struct Row {
        ForceMode mode;
        float dv;  // for (4, 0, 0) on mass 2 over one step
    };
    // The four results are 0.04, 0.08, 2 and 4. Force and Impulse divide by the mass, while Force
    // and Acceleration scale with the step time, so no two modes can be mixed up unnoticed.
    for (Row row : {Row{ForceMode::Force, 4.0f / 2 * 0.02f}, Row{ForceMode::Acceleration, 4.0f * 0.02f},
                    Row{ForceMode::Impulse, 4.0f / 2}, Row{ForceMode::VelocityChange, 4.0f}}) {
        GameObject* go = Ball("b", {0, 0, 0});
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(2);
        rb->AddForce({4, 0, 0}, row.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, row.dv, 1e-5f) << int(row.mode);
        // A force that was not cleared after its step would add up here, for example to 0.08 in
        // Force mode. The check also relies on a new body having no noticeable linear drag.
        Step();
        EXPECT_NEAR(rb->velocity().x, row.dv, 1e-5f) << "forces last one step";
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, ForceAtAnOffsetSpinsAndKinematicBodiesIgnoreForces) {
    GameObject* go = Box("b", {0, 0, 0});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The point is in world space, one unit along x from the centre of the box. An impulse changes
    // both velocities at once, so they are read without a step.
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    // r x F = (1,0,0) x (0,0,1) = (0,-1,0); a unit cube of mass 1 has I = 1/6.
    EXPECT_NEAR(rb->angularVelocity().y, -6.0f, 1e-3f);

    // The body still carries speed and spin from the impulse. Once kinematic, neither that motion
    // nor the new velocity change may move it.
    rb->SetKinematic(true);
    rb->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    const Vector3 before = go->transform()->position();
    Step(5);
    EXPECT_EQ(go->transform()->position(), before);
}

TEST_F(PhysicsBody, ExplosionFallsOffLinearlyFromTheLoweredCentre) {
    const float power = 10, radius = 2, upwards = 1, mass = 2;
    // The distances cover the centre itself, the falloff, the exact edge of the radius and a point
    // beyond it.
    for (float d : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        GameObject* go = Ball("b", {d, 0, 0}, 0.25f);
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(mass);
        rb->AddExplosionForce(power, {0, 0, 0}, radius, upwards, ForceMode::Impulse);
        // Falloff uses the distance from the given centre to the middle of the ball: at d = 0.5
        // the speed is 10 * 0.75 / 2 = 3.75. At d = 2 the ball's near side is inside the radius,
        // yet nothing is expected. The lowered centre plays no part in the strength.
        const float expectedSpeed = d >= radius ? 0.0f : power * (1 - d / radius) / mass;
        EXPECT_NEAR(rb->velocity().magnitude(), expectedSpeed, 1e-4f) << d;
        if (expectedSpeed > 0) {
            // Only the direction uses the centre lowered by upwards. At d = 0 the push goes
            // straight up, and at d = 1 it goes up at 45 degrees.
            const Vector3 away = (Vector3(d, 0, 0) - Vector3(0, -upwards, 0)).normalized();
            EXPECT_NEAR(Vector3::Dot(rb->velocity().normalized(), away), 1.0f, 1e-5f) << d;
        }
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, ExplosionWithoutRadiusReachesEverywhereAndForceModeActsOverTheStep) {
    GameObject* go = Ball("b", {0, 0, 100}, 0.25f);
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // A radius of zero turns the falloff off, so the ball gets the full 10 units of force from 100
    // units away.
    rb->AddExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::Force);
    // Force mode is stored until the step, so the velocity is still zero here. The step then adds
    // 10 * 0.02 = 0.2 for the default mass of 1.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    Step();
    EXPECT_NEAR(rb->velocity().z, 10 * 0.02f, 1e-5f);
}

// Calls MovePosition in its step call and looks at the world right after.
class Mover : public Component {
public:
    Rigidbody* rb = nullptr;
    Vector3 target;
    // Limits the move and the casts to the first call, so each hit list ends up with exactly one
    // entry.
    bool moved = false;
    std::vector<bool> hitsAtOld, hitsAtNew;
    Vector3 positionAfterMove;
    void FixedUpdate() override {
        if (moved) return;
        moved = true;
        const Vector3 old = rb->position();
        rb->MovePosition(target);
        // Read back within the same call to show whether the move has been applied yet. The test
        // expects the old position.
        positionAfterMove = rb->position();
        RaycastHit hit;
        // Both casts start 5 above a pose and reach 10 down, so each would hit the unit box if it
        // stood there. The poses are 3 apart, so one box cannot answer both.
        hitsAtOld.push_back(Physics::SphereCast(old + Vector3(0, 5, 0), 0.1f, Vector3::down(), hit, 10));
        hitsAtNew.push_back(Physics::SphereCast(target + Vector3(0, 5, 0), 0.1f, Vector3::down(), hit, 10));
    }
};

TEST_F(PhysicsBody, MovePositionLandsAtTheNextStepAndSweepsThatStepStartFromTheOldPose) {
    // Timing is the same for kinematic and dynamic bodies. Only the velocity left behind by the
    // move differs.
    for (bool kinematic : {true, false}) {
        GameObject* go = Box("mover", {0, 0, 0});
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetKinematic(kinematic);
        Mover* m = go->AddComponent<Mover>();
        m->rb = rb;
        m->target = {3, 0, 0};
        Step();
        ASSERT_TRUE(m->moved);
        EXPECT_EQ(m->positionAfterMove, Vector3::zero()) << kinematic;
        // Comparing whole vectors also proves that the casts ran once, not only what they hit.
        EXPECT_EQ(m->hitsAtOld, std::vector<bool>{true}) << kinematic;
        EXPECT_EQ(m->hitsAtNew, std::vector<bool>{false}) << kinematic;
        EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-5f) << kinematic;
        RaycastHit hit;
        // After the step the queries have switched over: the box is found at the target and no
        // longer at its old place.
        EXPECT_TRUE(Physics::SphereCast({3, 5, 0}, 0.1f, Vector3::down(), hit, 10)) << kinematic;
        EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.1f, Vector3::down(), hit, 10)) << kinematic;
        // A kinematic body gets the velocity that covers the distance in one step, 3 / 0.02 = 150.
        // A dynamic body is just placed there and keeps its own velocity of zero.
        if (kinematic) EXPECT_NEAR(rb->velocity().x, 3.0f / 0.02f, 1e-2f);
        else EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-5f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBody, MoveRotationLandsAtTheNextStep) {
    GameObject* go = Box("spinner", {0, 0, 0});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    // Called outside a step, so the rotation is pending and the transform still reads identity
    // until the step runs.
    rb->MoveRotation(q);
    EXPECT_EQ(go->transform()->rotation(), Quaternion::identity());
    Step();
    EXPECT_EQ(go->transform()->rotation(), q);
    // A quarter turn in one step is 1.571 / 0.02, about 78.5 radians per second, so the derived
    // spin must not be capped below that.
    EXPECT_NEAR(rb->angularVelocity().y, 90 * Mathf::Deg2Rad / 0.02f, 1e-2f);
}

TEST_F(PhysicsBody, TransformMovesTeleportBodies) {
    GameObject* go = Ball("b", {0, 0, 0});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Step();
    // Writing the transform places the body without touching its velocity. The next step adds the
    // usual 1 * 0.02 from the new place, and the jump of nearly 10 is not turned into speed.
    go->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(go->transform()->position().x, 10.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBody, ChildCollidersMakeOneCompoundBody) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* tank = Box("tank", {0, 3, 0}, {2, 1, 3});
    Rigidbody* rb = tank->AddComponent<Rigidbody>();
    // The position is in world space although a parent is given, which puts the tower 1 above the
    // tank in local space.
    GameObject* tower = Box("Tank tower", {0, 4, 0}, {1, 1, 1}, tank->transform());
    auto* towerBox = tower->GetComponent<BoxCollider>();
    EXPECT_EQ(towerBox->attachedRigidbody(), rb);
    EXPECT_EQ(tank->GetComponent<BoxCollider>()->attachedRigidbody(), rb);

    RaycastHit hit;
    // The tower spans 3.5 to 4.5, so the ray meets it before the hull. The hit names the child
    // through collider and gameObject, and the body's object through rigidbody and hitObject.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, towerBox);
    EXPECT_EQ(hit.gameObject(), tower);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.hitObject(), tank);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);

    Step(150);
    // Rests on its hull; the tower rides along.
    EXPECT_NEAR(tank->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(tower->transform()->position().y - tank->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_EQ(tower->transform()->localPosition(), Vector3(0, 1, 0));

    // Without the body the tower is a static collider of its own.
    Object::DestroyImmediate(rb);
    // The link to the body is gone without a step, and hitObject then falls back to the collider's
    // own object.
    EXPECT_EQ(towerBox->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, towerBox);
    EXPECT_EQ(hit.hitObject(), tower);
}

TEST_F(PhysicsBody, CollidersJoinAndLeaveBodiesAtRunTime) {
    GameObject* body = GameObject::Create("body");
    Rigidbody* outer = body->AddComponent<Rigidbody>();
    outer->SetKinematic(true);
    GameObject* arm = GameObject::Create("arm");
    arm->transform()->SetPosition({0, 0, 5});
    auto* armBox = arm->AddComponent<BoxCollider>();
    EXPECT_EQ(armBox->attachedRigidbody(), nullptr);
    arm->transform()->SetParent(body->transform());  // picked up at the next sync
    // No step runs in this test, so each attachedRigidbody call has to reflect the hierarchy as it
    // stands at that moment.
    EXPECT_EQ(armBox->attachedRigidbody(), outer);

    // A body added below takes the colliders under it; removed, they go back up.
    Rigidbody* inner = arm->AddComponent<Rigidbody>();
    inner->SetKinematic(true);
    EXPECT_EQ(armBox->attachedRigidbody(), inner);
    // A collider added later attaches to the nearest body, here the one on its own object rather
    // than the one on the parent.
    auto* extra = arm->AddComponent<SphereCollider>();
    EXPECT_EQ(extra->attachedRigidbody(), inner);
    Object::DestroyImmediate(inner);
    EXPECT_EQ(armBox->attachedRigidbody(), outer);
    EXPECT_EQ(extra->attachedRigidbody(), outer);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 5}, Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody(), outer);
    Object::DestroyImmediate(armBox);
    Object::DestroyImmediate(extra);
    EXPECT_FALSE(Physics::Raycast({0, 10, 5}, Vector3::down(), hit));
    arm->transform()->SetParent(nullptr);
}

TEST_F(PhysicsBody, CentreOfMassFollowsColliderVolumes) {
    GameObject* go = GameObject::Create("body");
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    // The body has no collider of its own. Its centre comes from these two children and has to be
    // up to date without a step.
    Box("small", {0, 0, 0}, {1, 1, 1}, go->transform());
    Box("large", {3, 0, 0}, {2, 2, 2}, go->transform());
    // Volumes 1 and 8.
    EXPECT_NEAR(rb->centerOfMass().x, 3.0f * 8 / 9, 1e-4f);
    // The x value is (0 * 1 + 3 * 8) / 9, about 2.667. Counting both boxes equally would give 1.5.
    EXPECT_NEAR(rb->centerOfMass().y, 0.0f, 1e-5f);
    go->transform()->SetPosition({0, 0, 10});
    EXPECT_NEAR(rb->worldCenterOfMass().z, 10.0f, 1e-5f);

    // A centre set by hand replaces the computed one until it is reset, after which the volumes
    // decide again.
    rb->SetCenterOfMass({-1, 0, 0});
    EXPECT_EQ(rb->centerOfMass(), Vector3(-1, 0, 0));
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 3.0f * 8 / 9, 1e-4f);
}

TEST_F(PhysicsBody, ConstraintsFreezeAxesAndGravityCanBeOff) {
    GameObject* a = Ball("frozen", {0, 0, 0});
    Rigidbody* ra = a->AddComponent<Rigidbody>();
    // Gravity stays on for this body, so the frozen y axis has to hold against both gravity and
    // the downward velocity set below.
    ra->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    ra->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
    ra->SetVelocity({1, -5, 0});
    GameObject* b = Ball("floating", {5, 0, 0});
    Rigidbody* rbFloat = b->AddComponent<Rigidbody>();
    rbFloat->SetUseGravity(false);
    Step(20);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 1e-6f);
    // The free axis still moves: 20 steps * 0.02 * speed 1 = 0.4.
    EXPECT_NEAR(a->transform()->position().x, 0.4f, 1e-4f);
    EXPECT_EQ(ra->angularVelocity(), Vector3::zero());
    EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 0));

    Physics::SetGravity({0, 0, 0});
    EXPECT_EQ(Physics::gravity(), Vector3::zero());
    // With the flag on but world gravity at zero the body must stay put, so any later motion comes
    // from the new gravity vector alone.
    rbFloat->SetUseGravity(true);
    Step(5);
    EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 0));
    Physics::SetGravity({1, 0, 0});
    Step(1);
    EXPECT_NEAR(rbFloat->velocity().x, 0.02f, 1e-6f);
}

TEST_F(PhysicsBody, KinematicSwitchAtRunTime) {
    GameObject* go = Ball("b", {0, 5, 0});
    Rigidbody* rb = Rigidbody::GetOrAdd(go);
    EXPECT_EQ(Rigidbody::GetOrAdd(go), rb);
    rb->SetKinematic(true);
    Step(10);
    // Compared exactly, because a kinematic body's height must not be touched at all.
    EXPECT_EQ(go->transform()->position().y, 5.0f);
    rb->SetKinematic(false);
    Step(10);
    EXPECT_LT(go->transform()->position().y, 5.0f);
    rb->SetKinematic(true);
    // Read after the switch back. The roughly 2 units per second gained while falling must not
    // carry the body any further.
    const float y = go->transform()->position().y;
    Step(10);
    EXPECT_EQ(go->transform()->position().y, y);
}

TEST_F(PhysicsBody, RagdollSwitchesAsOne) {
    GameObject* rig = GameObject::Create("rig");
    rig->transform()->SetPosition({0, 10, 0});
    std::vector<GameObject*> bones;
    Transform* parent = rig->transform();
    for (const char* name : {"hips", "spine", "head"}) {
        // Each bone is the child of the one before and sits 1 above it, at heights 11, 12 and 13.
        // The boxes are 0.5 high, so they do not touch and push each other.
        GameObject* bone = Box(name, parent->position() + Vector3(0, 1, 0), {0.5f, 0.5f, 0.5f}, parent);
        bone->AddComponent<Rigidbody>()->SetKinematic(true);
        bones.push_back(bone);
        parent = bone->transform();
    }
    const std::vector<Rigidbody*> bodies = Ragdoll::GetRigidbodies(rig->transform());
    // The list runs from the parent bones to their children, so the first entry is the hips and
    // the last is the head.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0]->gameObject(), bones[0]);
    EXPECT_EQ(bodies[2]->gameObject(), bones[2]);

    Step(10);
    for (size_t i = 0; i < bones.size(); ++i) EXPECT_EQ(bones[i]->transform()->position().y, 11.0f + float(i));

    Ragdoll::SetKinematic(rig->transform(), false);
    for (Rigidbody* rb : bodies) EXPECT_FALSE(rb->isKinematic());
    Step(10);
    const float fall = 11.0f - bones[0]->transform()->position().y;
    EXPECT_GT(fall, 0.1f);
    // Every bone falls by the same amount although they are nested. If a parent's fall were added
    // to its children's own, the head would drop three times as far as the hips.
    for (size_t i = 0; i < bones.size(); ++i)
        EXPECT_NEAR(bones[i]->transform()->position().y, 11.0f + float(i) - fall, 1e-4f) << i;

    Ragdoll::SetKinematic(rig->transform(), true);
    std::vector<float> held;
    for (GameObject* b : bones) held.push_back(b->transform()->position().y);
    Step(10);
    for (size_t i = 0; i < bones.size(); ++i) EXPECT_EQ(bones[i]->transform()->position().y, held[i]);
    // Posed again by the rig, the bones follow.
    rig->transform()->SetPosition({0, 20, 0});
    RaycastHit hit;
    // No step has run since the rig moved up by 10, so the query itself must see the new bone
    // poses. The head is highest and is hit on its top face, half its height of 0.5 above its
    // centre.
    ASSERT_TRUE(Physics::Raycast({0, 40, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), bones[2]);
    EXPECT_NEAR(hit.point.y, held[2] + 10 + 0.25f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
