// Demolition parts: held parts going into simulation, clusters letting go of the
// parts an impact touched, and the two hooks the game fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "DemolitionFixture.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/demolition/Demolition.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"

namespace eng {
namespace {

using Sim = DemolitionSimulationType;
using Type = DemolitionObjectType;

// Both hooks write into the one list, so a test can check the order of creations against
// activations as well as how many there were.
class DemolitionRigidTest : public test::DemolitionFixture {
protected:
    // Subscribing here comes before any part a test body makes, so the first creation is already
    // recorded. The lambdas hold this and are valid only while the fixture object lives.
    DemolitionRigidTest() {
        Demolition& d = Demolition::Get();
        d.onCreated.Subscribe(
            [this](DemolitionRigid* r) { calls.push_back("created " + r->gameObject()->name()); });
        d.onSimulated.Subscribe([this](DemolitionRigid* r) {
            calls.push_back("simulated " + r->gameObject()->name());
        });
    }

    // The block, and with it the collider, is built before the component goes on, so the creation
    // hook runs against a finished object. The last value in the settings is gravity.
    static DemolitionRigid* Part(const char* name, const Vector3& pos, DemolitionRigid::Settings s,
                                 Transform* parent = nullptr) {
        GameObject* go = Block(name, pos, Vector3::one(), parent);
        return go->AddComponent<DemolitionRigid>(s);
    }
    // A held cluster "Wall" under "House" with parts P0..P3 in a row; P2 is made
    // of a child brick, so only the brick has a collider.
    DemolitionRigid* Cluster(float z = 0) {
        // Held to begin with, but with gravity on: a part that is let go takes these settings over
        // and so really falls.
        const DemolitionRigid::Settings s{Type::ConnectedCluster, Sim::Kinematic, true, false,
                                          true};
        house = GameObject::Create("House");
        GameObject* wall = GameObject::Create("Wall", house->transform());
        // Parts are placed in world space 1.1 apart. With unit blocks that leaves a gap of 0.1 (P0
        // ends at 0.5, P1 begins at 0.6), so a freed part does not rub against its neighbours.
        wall->transform()->SetPosition({0, 5, z});
        for (int i = 0; i < 4; ++i) {
            const std::string name = "P" + std::to_string(i);
            const Vector3 at(static_cast<float>(i) * 1.1f, 5, z);
            if (i == 2) {
                // The brick sits at the same point as its empty parent. Its collider is found at
                // Wall/P2/Brick, yet the part that should come loose is P2.
                GameObject* p = GameObject::Create(name, wall->transform());
                p->transform()->SetPosition(at);
                Block("Brick", at, Vector3::one(), p->transform());
            } else {
                Block(name.c_str(), at, Vector3::one(), wall->transform());
            }
        }
        // Added last, so the whole row already hangs below the wall when the cluster is created.
        return wall->AddComponent<DemolitionRigid>(s);
    }
    // Needs Cluster to have run, since it starts from house. Look colliders up before demolishing:
    // a freed part moves from Wall to House, and a path such as Wall/P1 then no longer leads to
    // it.
    Collider* ColliderOf(const std::string& path) const {
        Transform* t = house->transform()->Find(path);
        // Falls back to a search by name for objects that are not below the house, such as Other.
        // Null comes back when neither search finds the object or it has no collider.
        if (!t) t = GameObject::Find(path) ? GameObject::Find(path)->transform() : nullptr;
        return t ? t->gameObject()->GetComponent<Collider>() : nullptr;
    }

    // Entries read "created X" or "simulated X", in the order the hooks were raised.
    std::vector<std::string> calls;
    // Set by Cluster and replaced on every call, so it refers to the latest house; null until
    // then.
    GameObject* house = nullptr;
};

// The row without gravity tells activation apart from falling: the body must turn dynamic even
// though nothing moves.
struct ActivateCase {
    const char* name;
    Sim held;
    bool gravity;
    bool falls;
};

TEST_F(DemolitionRigidTest, ActivatingAHeldPartPutsItIntoSimulation) {
    const ActivateCase cases[] = {
        {"kinematic", Sim::Kinematic, true, true},
        {"inactive", Sim::Inactive, true, true},
        {"kinematic without gravity", Sim::Kinematic, false, false},
    };
    Ground();
    float x = 0;
    for (const ActivateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stepping x by 3 puts the unit blocks at 3, 6 and 9, so earlier parts cannot get in the
        // way of later ones.
        DemolitionRigid* part =
            Part(c.name, {x += 3, 10, 0}, {Type::Single, c.held, true, false, c.gravity});
        // An inactive part is expected to own a kinematic body just as a kinematic one does, so
        // both kinds of held part are checked alike.
        ASSERT_NE(part->body(), nullptr);
        EXPECT_TRUE(part->body()->isKinematic());
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(part->transform()->position().y, 10.0f) << "a held part stays";

        EXPECT_TRUE(part->Activate());
        EXPECT_TRUE(part->isSimulated());
        EXPECT_FALSE(part->body()->isKinematic());
        RunSeconds(1.0);
        // At a gravity of 9.81 a second of free fall covers about 4.9, from 10 down to about 5.1,
        // so the bound of 6 leaves some slack.
        const float y = part->transform()->position().y;
        if (c.falls) {
            EXPECT_LT(y, 6.0f);
        } else {
            EXPECT_NEAR(y, 10.0f, 1e-3f);
        }
    }
}

TEST_F(DemolitionRigidTest, OnlyAHeldPartActivatesAndRaisesTheHook) {
    Ground();
    DemolitionRigid* held =
        Part("Held", {0, 10, 0}, {Type::Single, Sim::Kinematic, true, false, true});
    DemolitionRigid* loose =
        Part("Loose", {3, 10, 0}, {Type::Single, Sim::Dynamic, true, false, true});
    // The first call moves the part out of its held state, so the second finds nothing to do and
    // returns false. A dynamic part is simulated from the start and is refused in the same way.
    EXPECT_TRUE(held->Activate());
    EXPECT_FALSE(held->Activate());
    EXPECT_FALSE(loose->Activate());
    // Comparing the whole list also shows what was not raised: no second entry for Held, and no
    // "simulated Loose".
    EXPECT_EQ(calls, (std::vector<std::string>{"created Held", "created Loose", "simulated Held"}));
    RunSeconds(1.0);
    EXPECT_LT(loose->transform()->position().y, 6.0f) << "a dynamic part falls from its creation";
}

struct DemolishCase {
    const char* name;
    std::vector<std::string> touched;  // collider paths below House, or a root name
    // Names in the order Demolish must return them, which is the order along the row and not the
    // order of touch: P3, P1, P3 gives P1, P3.
    std::vector<std::string> loose;
    const char* off = nullptr;  // a part switched off beforehand
};

TEST_F(DemolitionRigidTest, DemolishingAClusterFreesExactlyTheTouchedParts) {
    const DemolishCase cases[] = {
        {"two parts, one twice, out of order", {"Wall/P3", "Wall/P1", "Wall/P3"}, {"P1", "P3"}},
        {"a collider below a part frees the whole part", {"Wall/P2/Brick"}, {"P2"}},
        {"a collider of another object", {"Other"}, {}},
        {"nothing touched", {}, {}},
        {"a switched-off part is already gone", {"Wall/P0", "Wall/P1"}, {"P1"}, "Wall/P0"},
    };
    Ground();
    // Other stands at z -5 while the walls go to 5, 10 and so on up to 25, so no case disturbs
    // another.
    Block("Other", {0, 5, -5});
    float z = 0;
    for (const DemolishCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh house, and the earlier ones stay in the scene under the same
        // name. Paths are therefore resolved from the house pointer first.
        DemolitionRigid* wall = Cluster(z += 5);
        std::vector<Collider*> list;
        for (const std::string& p : c.touched) list.push_back(ColliderOf(p));
        for (Collider* col : list) ASSERT_NE(col, nullptr);
        // Switched off only after its collider was collected, so the list still names a part that
        // has gone in the meantime, and Demolish has to skip it.
        if (c.off) house->transform()->Find(c.off)->gameObject()->SetActive(false);

        const std::vector<DemolitionRigid*> loose = wall->Demolish(list);
        std::vector<std::string> names;
        for (DemolitionRigid* r : loose) names.push_back(r->gameObject()->name());
        EXPECT_EQ(names, c.loose);
        for (DemolitionRigid* r : loose) {
            EXPECT_EQ(r->transform()->parent(), house->transform())
                << "moved out under the cluster's parent";
            EXPECT_EQ(r->objectType, Type::Single);
            EXPECT_TRUE(r->isSimulated());
            ASSERT_NE(r->body(), nullptr);
            // A freed part must have a body on its own object and not go on using the cluster's.
            EXPECT_EQ(r->body()->gameObject(), r->gameObject());
            EXPECT_FALSE(r->body()->isKinematic());
        }
        RunSeconds(1.0);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "P" + std::to_string(i);
            // A freed part is a direct child of the house and the others are still below Wall, so
            // both places are searched.
            Transform* t = house->transform()->Find(name);
            if (!t) t = house->transform()->Find("Wall/" + name);
            ASSERT_NE(t, nullptr) << name;
            const bool freed = std::find(c.loose.begin(), c.loose.end(), name) != c.loose.end();
            // Checked in both directions: a freed part must have left the wall, and a part not
            // named in the case must still be in it. That includes the switched-off P0.
            EXPECT_EQ(t->parent() == wall->transform(), !freed) << name;
            if (freed) {
                EXPECT_LT(t->position().y, 2.0f) << name;
            } else {
                EXPECT_FLOAT_EQ(t->position().y, 5.0f) << name << " stays in the cluster";
            }
        }
    }
}

// Even when its own collider is in the list, a single part returns nothing and stays held;
// Demolish does not stand in for Activate.
TEST_F(DemolitionRigidTest, ASinglePartHasNothingToLetGo) {
    DemolitionRigid* part =
        Part("Solo", {0, 5, 0}, {Type::Single, Sim::Kinematic, true, false, true});
    Collider* own = part->GetComponent<Collider>();
    std::vector<Collider*> list{own};
    EXPECT_TRUE(part->Demolish(list).empty());
    EXPECT_FALSE(part->isSimulated());
}

TEST_F(DemolitionRigidTest, HooksFireOncePerPartCreationFirst) {
    DemolitionRigid* wall = Cluster();
    // P3 is listed first on purpose, yet P1 must be reported first. Each part goes through both
    // hooks before the next one is created.
    std::vector<Collider*> list{ColliderOf("Wall/P3"), ColliderOf("Wall/P1")};
    const std::vector<DemolitionRigid*> loose = wall->Demolish(list);
    ASSERT_EQ(loose.size(), 2u);
    // Freed parts are already simulated: neither another activation nor a
    // second demolition against the same colliders raises anything.
    for (DemolitionRigid* r : loose) EXPECT_FALSE(r->Activate());
    // P1 and P3 no longer belong to the wall, so the same colliders match nothing there.
    EXPECT_TRUE(wall->Demolish(list).empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"created Wall", "created P1", "simulated P1",
                                               "created P3", "simulated P3"}));
}

TEST_F(DemolitionRigidTest, LoosePartsStartWithTheClusterSettingsAndData) {
    // A copy of the state at the moment of the hook. It has to be taken there because isSimulated
    // changes soon afterwards.
    struct Seen {
        std::string data;
        bool simulated, byImpact, unyielding, gravity;
    };
    std::vector<Seen> seen;
    Demolition::Get().onCreated.Subscribe([&](DemolitionRigid* r) {
        // The pointer form of any_cast gives null on a missing or different type instead of
        // throwing, so lost data shows up as a failed comparison.
        const auto* s = std::any_cast<std::string>(&r->userData);
        seen.push_back(
            {s ? *s : "", r->isSimulated(), r->activateByImpact, r->unyielding, r->useGravity});
    });
    GameObject* parent = GameObject::Create("Yard");
    GameObject* wall = GameObject::Create("Wall", parent->transform());
    Block("P0", {0, 5, 0}, Vector3::one(), wall->transform());
    // The wall's own body weighs 8 and there are four equal parts, so each share is 8 / 4 = 2, the
    // mass expected at the end.
    wall->AddComponent<Rigidbody>()->SetMass(8);
    wall->GetComponent<Rigidbody>()->SetKinematic(true);
    Block("P1", {1.1f, 5, 0}, Vector3::one(), wall->transform());
    Block("P2", {2.2f, 5, 0}, Vector3::one(), wall->transform());
    Block("P3", {3.3f, 5, 0}, Vector3::one(), wall->transform());
    DemolitionRigid* cluster = wall->AddComponent<DemolitionRigid>(
        DemolitionRigid::Settings{Type::ConnectedCluster, Sim::Inactive, true, true, false},
        std::string("house 7"));
    // The cluster's own creation was recorded too. It is cleared so that seen[0] is the freed
    // part.
    ASSERT_EQ(seen.size(), 1u);
    seen.clear();

    std::vector<Collider*> list{
        wall->transform()->Find("P1")->gameObject()->GetComponent<Collider>()};
    const auto loose = cluster->Demolish(list);
    ASSERT_EQ(loose.size(), 1u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].data, "house 7");
    EXPECT_FALSE(seen[0].simulated) << "created held, activated after the hook";
    EXPECT_TRUE(seen[0].byImpact);
    EXPECT_TRUE(seen[0].unyielding);
    EXPECT_FALSE(seen[0].gravity);
    EXPECT_FALSE(loose[0]->body()->useGravity());
    EXPECT_FLOAT_EQ(loose[0]->body()->mass(), 2.0f) << "a share of the cluster's mass";
}

TEST_F(DemolitionRigidTest, TheSimulationHookMayBreakThePartWhileTheClusterLetsGo) {
    // Holding references lets the test ask after the later frames whether the fragments still
    // exist.
    std::vector<Ref<GameObject>> fragments;
    // This runs inside Demolish, which must cope with a part being broken and switched off while
    // it is still working through the list.
    Demolition::Get().onSimulated.Subscribe([&](DemolitionRigid* r) {
        r->gameObject()->AddComponent<FractureOptions>();
        for (GameObject* f : Fracture::Get().FractureObject(r->gameObject()))
            fragments.emplace_back(f);
    });
    DemolitionRigid* wall = Cluster();
    std::vector<Collider*> list{ColliderOf("Wall/P0"), ColliderOf("Wall/P1")};
    const auto loose = wall->Demolish(list);
    ASSERT_EQ(loose.size(), 2u);
    // Two parts at eight fragments each. Both parts are still in the returned list although they
    // are already broken.
    EXPECT_EQ(fragments.size(), 16u);
    for (DemolitionRigid* r : loose) {
        EXPECT_FALSE(r->gameObject()->activeSelf());
        // Impact code fractures what it touched once more; a broken part stays broken.
        EXPECT_TRUE(Fracture::Get().FractureObject(r->gameObject()).empty());
    }
    Step(5);
    for (const Ref<GameObject>& f : fragments) EXPECT_TRUE(f && f->activeInHierarchy());
}

TEST_F(DemolitionRigidTest, SceneFilesSetTheSettings) {
    SceneBuilder builder("parts.json");
    // The errors are provoked on purpose, so they are kept quiet and only counted.
    builder.SetQuiet(true);
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"objects": [
        {"name": "Held", "components": [{"kind": "DemolitionRigid", "objectType": 1, "simulationType": 2,
                                         "activateByImpact": true, "unyielding": true, "useGravity": false}]},
        {"name": "Bad", "components": [{"kind": "DemolitionRigid", "simulationType": 7, "objectType": -1}]}]})"));
    builder.BuildScene(doc);
    // One error for each bad field of the second object, 7 and -1. Neither stops the build, and
    // the component is still created with its defaults.
    EXPECT_EQ(builder.errors(), 2);
    DemolitionRigid* held = GameObject::Find("Held")->GetComponent<DemolitionRigid>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->objectType, Type::ConnectedCluster);
    EXPECT_EQ(held->simulationType(), Sim::Kinematic);
    EXPECT_TRUE(held->activateByImpact);
    EXPECT_TRUE(held->unyielding);
    EXPECT_FALSE(held->useGravity);
    EXPECT_TRUE(held->body()->isKinematic());
    DemolitionRigid* bad = GameObject::Find("Bad")->GetComponent<DemolitionRigid>();
    EXPECT_EQ(bad->simulationType(), Sim::Dynamic) << "a bad value leaves the default";
    EXPECT_EQ(bad->objectType, Type::Single);
    EXPECT_EQ(calls, (std::vector<std::string>{"created Held", "created Bad"}))
        << "after the file's fields";
}

}  // namespace
}  // namespace eng
