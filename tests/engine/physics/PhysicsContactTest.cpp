// Contact and trigger calls: enter/stay/exit per pair and step, who receives
// them, which pairs report, collision matrix, destroys during a call.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "platform/Settings.h"

namespace eng::test {
namespace {

// One list for all recorders, so it keeps the order of calls across objects as well as their text.
std::vector<std::string> g_log;

// Logs "<own name>:<call> <other object's name>".
class Recorder : public Component {
public:
    std::string id;
    std::vector<Vector3> normals;
    // Like the normals, set only on enter, so it still describes the first impact after later stay
    // calls.
    Vector3 relativeVelocity;
    void Note(const char* what, const Collider* other) {
        // Reads the other object's name during the call, so that object must still be alive when
        // the call is made.
        g_log.push_back((id.empty() ? gameObject()->name() : id) + ":" + what + " " + other->gameObject()->name());
    }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider);
        relativeVelocity = c.relativeVelocity;
        normals.clear();
        for (const ContactPoint& p : c.contacts) normals.push_back(p.normal);
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }
};

class PhysicsContact : public PhysicsFixture {
protected:
    // The log is global and outlives a test, so leftovers from an earlier one are dropped here.
    void SetUp() override { g_log.clear(); }
    // Returns the log and leaves it empty, so each result covers just the steps since the previous
    // call.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(g_log);
        return out;
    }
};

using Log_ = std::vector<std::string>;

TEST_F(PhysicsContact, KinematicTriggerThroughAStaticBoxEntersStaysAndExitsOnce) {
    // Setting the transform and calling MovePosition must give the same calls in the same steps.
    for (bool byMovePosition : {false, true}) {
        GameObject* wall = Box("wall", {0, 0, 0});
        wall->AddComponent<Recorder>();
        GameObject* probe = Ball("probe", {-3, 0, 0}, 0.5f);
        probe->GetComponent<SphereCollider>()->SetTrigger(true);
        Rigidbody* rb = probe->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        probe->AddComponent<Recorder>();
        std::vector<Log_> steps;
        // Probe radius and half the wall add up to 1, so the two overlap only at -0.6 and 0.6.
        // That gives an enter, a stay and an exit, with a silent step before and after.
        for (float x : {-2.0f, -0.6f, 0.6f, 2.0f, 3.0f}) {
            if (byMovePosition) rb->MovePosition({x, 0, 0});
            else probe->transform()->SetPosition({x, 0, 0});
            Step();
            // Keeping a log per step checks when each call comes, not just how many there are.
            steps.push_back(Take());
        }
        const std::vector<Log_> expected = {
            {},
            {"wall:TriggerEnter probe", "probe:TriggerEnter wall"},
            {"wall:TriggerStay probe", "probe:TriggerStay wall"},
            {"wall:TriggerExit probe", "probe:TriggerExit wall"},
            {},
        };
        // Pair order follows instance ids; compare each step as a set of two.
        ASSERT_EQ(steps.size(), expected.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            std::sort(steps[i].begin(), steps[i].end());
            Log_ e = expected[i];
            std::sort(e.begin(), e.end());
            EXPECT_EQ(steps[i], e) << "step " << i << " move " << byMovePosition;
        }
        Object::DestroyImmediate(wall);
        Object::DestroyImmediate(probe);
    }
}

TEST_F(PhysicsContact, BallOnABoxEntersStaysAndExitsWithContacts) {
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 1.3f, 0}, 0.5f);
    ball->AddComponent<Rigidbody>();
    auto* ballRec = ball->AddComponent<Recorder>();
    int enters = 0, stays = 0, step = 0;
    // The gap of 0.3 closes after about 12 steps, and 60 is only the upper limit. The loop ends
    // with the step that reports the enter, so a second enter in that same step would fail the
    // check below.
    for (; step < 60 && enters == 0; ++step) {
        Step();
        for (const std::string& s : Take()) enters += s == "ball:CollisionEnter ground";
    }
    ASSERT_EQ(enters, 1);
    ASSERT_FALSE(ballRec->normals.empty());
    // Normals point towards the object that receives the call, so the two sides see opposite
    // signs.
    for (const Vector3& n : ballRec->normals) EXPECT_NEAR(n.y, 1.0f, 1e-3f);  // ground pushes the ball up
    for (const Vector3& n : groundRec->normals) EXPECT_NEAR(n.y, -1.0f, 1e-3f);
    // The value is the other object's velocity minus one's own: the ball falls at over 2 units per
    // second, so 0 - (-2) comes out positive.
    EXPECT_GT(ballRec->relativeVelocity.y, 1.0f);  // seen from the ball, the ground comes up
    EXPECT_EQ(groundRec->relativeVelocity, -ballRec->relativeVelocity);
    Step(20);
    for (const std::string& s : Take()) {
        stays += s == "ball:CollisionStay ground";
        EXPECT_EQ(s.find("Exit"), std::string::npos) << s;
    }
    // One stay per step without a gap, even while the ball is still settling.
    EXPECT_EQ(stays, 20);
    // Lifting the ball clear ends the contact. The next step reports one exit to each side, and
    // the one after it is silent.
    ball->transform()->SetPosition({0, 5, 0});
    Step();
    const Log_ exits = Take();
    EXPECT_EQ(std::count(exits.begin(), exits.end(), "ball:CollisionExit ground"), 1);
    EXPECT_EQ(std::count(exits.begin(), exits.end(), "ground:CollisionExit ball"), 1);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsContact, PairsReportOnlyWithARigidBody) {
    struct Case {
        const char* name;
        // Only aTrigger applies to box a. The other two flags set up the rigid body of box b.
        bool aTrigger, aBody, aKinematic;
        bool reports;
    };
    // Trigger or solid makes no difference to whether a pair reports, but a body on one side does.
    // A kinematic body is enough, even against a solid static box.
    for (Case c : {Case{"static trigger, static box", true, false, false, false},
                   Case{"static box, static box", false, false, false, false},
                   Case{"static trigger, kinematic box", true, true, true, true},
                   Case{"static box, kinematic box", false, true, true, true}}) {
        GameObject* a = Box("a", {0, 0, 0});
        a->GetComponent<BoxCollider>()->SetTrigger(c.aTrigger);
        a->AddComponent<Recorder>();
        // Offset by half a box, so the two overlap in every case and the silent rows cannot be put
        // down to distance.
        GameObject* b = Box("b", {0.5f, 0, 0});
        if (c.aBody) b->AddComponent<Rigidbody>()->SetKinematic(c.aKinematic);
        Step(2);
        EXPECT_EQ(!Take().empty(), c.reports) << c.name;
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
    }
}

TEST_F(PhysicsContact, CallsReachTheRigidBodysObjectForChildColliders) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* soldier = GameObject::Create("soldier");
    soldier->transform()->SetPosition({0, 1.2f, 0});
    soldier->AddComponent<Rigidbody>()->SetKinematic(true);
    soldier->AddComponent<Recorder>();
    // The foot spans 0.45 to 0.75 and so dips 0.05 into the ground. The kinematic body keeps it
    // there instead of being pushed out.
    GameObject* foot = Box("foot", {0, 0.6f, 0}, {0.3f, 0.3f, 0.3f}, soldier->transform());
    foot->AddComponent<Recorder>();
    // Shares its centre with the foot, so a pair between the two would show up as a trigger call
    // on the foot. It has no recorder itself, which means its ground call can only be seen on the
    // soldier.
    GameObject* sense = Ball("sense", {0, 0.6f, 0}, 0.2f, soldier->transform());
    sense->GetComponent<SphereCollider>()->SetTrigger(true);
    Step();
    const Log_ log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "soldier:CollisionEnter ground"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "foot:CollisionEnter ground"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "soldier:TriggerEnter ground"), log.end());
    // The body's own colliders never pair with each other.
    for (const std::string& s : log) EXPECT_EQ(s.find("foot:TriggerEnter"), std::string::npos) << s;
}

TEST_F(PhysicsContact, IgnoredLayerPairsNeitherCollideNorReport) {
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    ground->SetLayer(9);
    ground->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 1.0f, 0});
    ball->SetLayer(8);
    ball->AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(8, 9);
    // Asked in the reverse order to show that the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Step(50);
    // Fifty steps of free fall cover about 5 units, well past the ground. A ball held up by it
    // would stay above 0.5.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    EXPECT_TRUE(Take().empty());
    // Queries do not use the matrix.
    RaycastHit hit;
    // The mask picks layer 9 alone, so the hit has to be the ground that the ball fell through.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 100, LayerMask(1 << 9)));
}

TEST_F(PhysicsContact, ALayerChangeAloneTakesEffectAtTheNextStep) {
    GameObject* floor = Box("floor", {0, 0, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 3, 0});
    ball->SetLayer(8);
    ball->AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(8, 9);
    // The ball is still in the air here, while the pair of layers 8 and 0 would collide.
    Step(5);
    floor->SetLayer(9);  // the floor does not move
    Step(60);
    // Had the floor's old layer stayed in use, the ball would have come to rest on top of it.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(PhysicsContact, TheCollisionMatrixComesFromTheSettings) {
    // A copy, since the settings are shared by the whole program. It is put back at the end so
    // that other tests do not see the Debris layer.
    const auto saved = Settings::Get();
    Settings::Mutable().layers[8] = "Debris";
    Settings::Mutable().ignoredLayerPairs = {{"Debris", "Default"}};
    {
        // Must be created after the settings are changed. The names then resolve to layers 8 and
        // 0, and pairs that are not listed keep colliding.
        World other;  // a new physics world reads the settings
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    }
    Settings::Mutable() = saved;
}

// Takes itself out while its trigger call runs.
class SelfRemover : public Component {
public:
    int mode = 0;
    // Counts enter, stay and exit together, so the total shows whether any call arrived after the
    // removal.
    int calls = 0;
    void OnTriggerEnter(Collider*) override {
        ++calls;
        auto* own = GetComponent<Collider>();
        // Modes 0 and 1 remove the collider, 2 and 3 the whole object, each at once or deferred.
        // Mode 4 only disables the collider.
        switch (mode) {
            case 0: Object::DestroyImmediate(own); break;
            case 1: Object::Destroy(own); break;
            case 2: Object::DestroyImmediate(gameObject()); break;
            case 3: Object::Destroy(gameObject()); break;
            case 4: own->SetEnabled(false); break;
        }
    }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
};

TEST_F(PhysicsContact, RemovingAColliderDuringItsOwnTriggerCallIsSafe) {
    for (int mode = 0; mode < 5; ++mode) {
        Ref<GameObject> zone = Box("zone", {0, 0, 0}, {4, 4, 4});
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        auto* remover = zone->AddComponent<SelfRemover>();
        remover->mode = mode;
        // Modes 2 and 3 destroy the component with its object, so the reference is tested before
        // its count is read.
        Ref<SelfRemover> ref(remover);
        zone->AddComponent<Recorder>();
        GameObject* visitor = Ball("visitor", {0, 0, 0});
        // Without gravity the visitor stays inside the zone for all three steps, so a pair that
        // was still alive would go on reporting stays.
        visitor->AddComponent<Rigidbody>()->SetUseGravity(false);
        visitor->AddComponent<Recorder>();
        Step(3);
        const Log_ log = Take();
        const auto visitorCalls = std::count_if(log.begin(), log.end(), [](const std::string& s) {
            return s.rfind("visitor:", 0) == 0;
        });
        if (mode == 4) {
            // Disabled, it leaves the pair: one exit for each side, then nothing.
            EXPECT_EQ(ref->calls, 2) << mode;
            EXPECT_NE(std::find(log.begin(), log.end(), "visitor:TriggerExit zone"), log.end()) << mode;
        } else {
            if (ref) {
                // The enter is the only call: a destroyed collider gets no exit, unlike a disabled
                // one.
                EXPECT_EQ(ref->calls, 1) << mode;
            }
            EXPECT_LE(visitorCalls, 1) << mode;  // at most the enter, if its side came first
        }
        RaycastHit hit;
        // The zone reaches up to y = 2, so if it still answered the ray it would be hit before the
        // visitor.
        EXPECT_EQ(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100) ? hit.gameObject() : nullptr, visitor)
            << mode;
        // Modes 0, 1 and 4 leave the object itself alive, and it has to go before the next round.
        if (zone) Object::DestroyImmediate(zone.get());
        Object::DestroyImmediate(visitor);
    }
}

TEST_F(PhysicsContact, DestroyingTheOtherObjectDuringACallStopsItsCalls) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    struct Killer : Component {
        int calls = 0;
        void OnTriggerEnter(Collider* other) override {
            ++calls;
            // The other object and its collider are gone after this line, while the step may still
            // have calls waiting for them.
            Object::DestroyImmediate(other->gameObject());
        }
    };
    auto* killer = zone->AddComponent<Killer>();
    // All three visitors overlap the zone from the first step, so pairs are destroyed while others
    // of the same step are still to be reported.
    for (int i = 0; i < 3; ++i) {
        GameObject* v = Ball("visitor", {float(i) * 0.1f, 0, 0});
        v->AddComponent<Rigidbody>()->SetKinematic(true);
        v->AddComponent<Recorder>();
    }
    Step(2);
    // One enter for each visitor: no pair is lost because an earlier one was destroyed, and none
    // is reported twice.
    EXPECT_EQ(killer->calls, 3);
    EXPECT_EQ(GameObject::Find("visitor"), nullptr);
}

}  // namespace
}  // namespace eng::test
