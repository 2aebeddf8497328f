// Destructible scenery: health and the one-hit-per-frame gate, links between
// objects, the collapse a physics step later, the tower bar, the mine and the bunker.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battlefield/Bunker.h"
#include "battlefield/DestructibleObject.h"
#include "battlefield/SenseBomb.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "SceneryFixture.h"

namespace tg {
namespace {

// The builders add the component but run no frame, so a test can still add links and set health,
// tower or parent fields. The first Frames(1) then takes these in: after it, links are subscribed
// and switched-off entries are gone.
class DestructibleTest : public test::SceneryFixture {
protected:
    // A childless object at `x` (it is its own falling piece).
    DestructibleObject* Lone(const std::string& name, float x = 0) {
        eng::GameObject* go = Block(name.c_str(), {x, 0.5f, 20});
        Held(go);
        return go->AddComponent<DestructibleObject>();
    }
    // An object with an intact model and a broken one of two held pieces, with
    // or without a "Center".
    DestructibleObject* Built(const std::string& name, eng::Vector3 at, bool withCenter) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(at);
        // Creation order matters: Intact becomes child 0 and Broken child 1, and the collapse test
        // reads them by those indices.
        Block("Intact", at, {2, 2, 1}, go->transform());
        eng::GameObject* broken = eng::GameObject::Create("Broken", go->transform());
        broken->transform()->SetPosition(at);
        // The pieces are one unit wide and centred half a unit either side of `at`. A push from
        // the middle therefore sends the first towards -x and the second towards +x.
        for (float dx : {-0.5f, 0.5f}) Held(Block("Piece", at + eng::Vector3(dx, 0, 0), {1, 2, 1}, broken->transform()));
        if (withCenter) eng::GameObject::Create("Center", broken->transform())->transform()->SetPosition(at);
        // Switched off before the component is added, so the object starts with its intact model
        // showing.
        broken->SetActive(false);
        return go->AddComponent<DestructibleObject>();
    }
    // Makes `a` depend on `b`, not the other way round. Without `wait`, `a` falls as soon as `b`
    // does; with it, `a` stands until its other waiting entries have fallen too.
    static void Link(DestructibleObject* a, DestructibleObject* b, bool wait) {
        a->parts.push_back({b->gameObject(), wait});
    }
};

// Each case builds A (and friends), then lets a shot destroy the named objects in
// order, one per frame, and looks at which stand.
TEST_F(DestructibleTest, ChainTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> aLinks;  // A's entries: object, waits
        std::vector<const char*> off;                       // switched off before the first frame
        std::vector<const char*> shots;                     // destroyed by a chained hit, a frame each
        bool aFalls;
        int aFallsAfterShot;  // 1-based: which shot brings A down (when it falls)
    };
    const Case cases[] = {
        {"no wait: falls with B", {{"B", false}}, {}, {"B"}, true, 1},
        {"two waiting: stands after B, falls with C", {{"B", true}, {"C", true}}, {}, {"B", "C"}, true, 2},
        {"one waiting of two: stands", {{"B", true}, {"C", true}}, {}, {"B"}, false, 0},
        {"switched-off entry first is dropped", {{"X", true}, {"B", true}}, {"X"}, {"B"}, true, 1},
        {"switched-off entry last is dropped", {{"B", true}, {"X", true}}, {"X"}, {"B"}, true, 1},
        {"switched-off entry never sets it off", {{"X", false}, {"B", true}, {"C", true}}, {"X"}, {"X"}, false, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;
        std::map<std::string, DestructibleObject*> objs;
        // The map is keyed by the short letter, while the object's name also carries the case
        // name. Objects of earlier cases stay in the world, so names must differ and x moves on by
        // 10 per case.
        for (const char* n : {"A", "B", "C", "X"}) objs[n] = Lone(std::string(c.name) + n, x);
        for (auto& [n, wait] : c.aLinks) Link(objs["A"], objs[n], wait);
        for (const char* n : c.off) objs[n]->gameObject()->SetActive(false);
        Frames(1);
        // Switched on again so the last case can shoot X. Its entry was dropped during the frame
        // above and does not come back, so A ignores X's fall even though that link does not wait.
        for (const char* n : c.off) objs[n]->gameObject()->SetActive(true);
        int fellAt = 0;
        for (size_t i = 0; i < c.shots.size(); ++i) {
            // 200 is more than the starting health of 100, so one hit is enough.
            objs[c.shots[i]]->HitObject(200, true, 200);
            EXPECT_TRUE(objs[c.shots[i]]->isDestroyed);
            // Read before the next frame runs: the collapse reaches A inside the HitObject call
            // itself. With B and C both waiting, shot 1 leaves fellAt at 0 and shot 2 sets it to
            // 2; later shots cannot overwrite it.
            if (objs["A"]->isDestroyed && !fellAt) fellAt = static_cast<int>(i) + 1;
            Frames(1);
        }
        EXPECT_EQ(objs["A"]->isDestroyed, c.aFalls);
        EXPECT_EQ(fellAt, c.aFallsAfterShot);
    }
}

// D hangs on A and A on B. B's fall takes A down, but A's own fall must stop there and leave D
// standing, so a chain is one link deep.
TEST_F(DestructibleTest, LinkedCollapseDoesNotPassOn) {
    DestructibleObject* a = Lone("A");
    DestructibleObject* b = Lone("B", 3);
    DestructibleObject* d = Lone("D", 6);
    Link(a, b, false);
    Link(d, a, false);
    Frames(1);
    b->HitObject(200, true, 200);
    EXPECT_TRUE(a->isDestroyed);
    // The collapse arrives as a hit of 1000 on a full health of 100, which leaves -900.
    EXPECT_EQ(a->health, 100 - 1000);
    EXPECT_FALSE(d->isDestroyed);
}

// A counted hit already taken this frame swallows the collapse: A stands for good.
TEST_F(DestructibleTest, ObjectHitInTheFrameItsSupportFallsStands) {
    DestructibleObject* a = Lone("A");
    DestructibleObject* b = Lone("B", 3);
    Link(a, b, false);
    Frames(1);
    // Uses up A's one counted hit for this frame, so the collapse hit that B's fall sends next is
    // ignored and health stays at 100 - 10 = 90.
    a->HitObject(10, true, 200);
    b->HitObject(200, true, 200);
    EXPECT_TRUE(b->isDestroyed);
    EXPECT_FALSE(a->isDestroyed);
    EXPECT_EQ(a->health, 90);
    // The link is used up although the collapse had no effect. Nothing is left to try again, which
    // is why A still stands a frame later.
    EXPECT_TRUE(a->parts.empty());
    Frames(1);
    EXPECT_FALSE(a->isDestroyed);
}

// Walks health from 100 to 40, then to -10 and -60. Health keeps dropping after the collapse, but
// the destruction is recorded once.
TEST_F(DestructibleTest, HealthGateAndLaterHits) {
    DestructibleObject* d = Lone("D");
    // A hit before any frame ran (game time 0) counts.
    d->HitObject(60, true, 200);
    EXPECT_EQ(d->health, 40);
    d->HitObject(60, true, 200);  // same frame: ignored
    EXPECT_EQ(d->health, 40);
    Frames(1);
    d->HitObject(50, true, 200);
    EXPECT_TRUE(d->isDestroyed);
    EXPECT_EQ(d->health, -10);
    EXPECT_EQ(Count("destroyed D"), 1);
    Frames(1);
    d->HitObject(50, true, 300);
    EXPECT_EQ(d->health, -60);
    EXPECT_FLOAT_EQ(d->power, 1000.0f);  // the collapse's; a later hit sets nothing
    EXPECT_EQ(Count("destroyed D"), 1);
}

TEST_F(DestructibleTest, BrokenPiecesGoDynamicOneStepLaterPushedOnlyFromACentre) {
    for (bool withCenter : {true, false}) {
        SCOPED_TRACE(withCenter ? "centre" : "no centre");
        // The list is static and would still hold the two pieces of the first round, which would
        // break both the empty check and the count of two below.
        LevelContainer::partsList.clear();
        DestructibleObject* d = Built(withCenter ? "Wall c" : "Wall", {withCenter ? 0.f : 20.f, 1, 10}, withCenter);
        Frames(1);
        // Fetched before the hit, because the pieces are moved out of Broken when they come loose.
        // The `true` includes inactive objects; Broken is still switched off here.
        std::vector<eng::Rigidbody*> pieces =
            d->transform()->GetChild(1)->gameObject()->GetComponentsInChildren<eng::Rigidbody>(true);
        ASSERT_EQ(pieces.size(), 2u);
        d->HitObject(100, true, 200);
        EXPECT_FALSE(d->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_TRUE(d->transform()->GetChild(1)->gameObject()->activeSelf());
        // The models swap at once, but the pieces stay held and unlisted until the physics step of
        // the next frame.
        EXPECT_TRUE(pieces[0]->isKinematic());
        EXPECT_TRUE(LevelContainer::partsList.empty());
        Frames(1);
        ASSERT_EQ(LevelContainer::partsList.size(), 2u);
        for (eng::Rigidbody* rb : pieces) {
            EXPECT_FALSE(rb->isKinematic());
            EXPECT_FLOAT_EQ(rb->mass(), 30.0f);
            EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
            EXPECT_TRUE(rb->gameObject()->CompareTag("BrknParts"));
            EXPECT_EQ(rb->transform()->parent(), parts->transform());
        }
        // Outwards along x from the centre (200 / 30 per piece), or not at all.
        const float vx = pieces[0]->velocity().x;
        // 200 / 30 is about 6.7, so a limit of 5 leaves room for drag and contact losses while
        // still proving the direction.
        if (withCenter) {
            EXPECT_LT(vx, -5.0f);
            EXPECT_GT(pieces[1]->velocity().x, 5.0f);
        } else {
            EXPECT_NEAR(vx, 0.0f, 0.1f);
        }
    }
}

TEST_F(DestructibleTest, ChildlessObjectFliesOffItsParentHarder) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    // One unit to the left of the object at the same height and depth, so a push away from the
    // parent points along +x.
    holder->transform()->SetPosition({-1, 0.5f, 20});
    DestructibleObject* d = Lone("Shed");
    d->transform()->SetParent(holder->transform());
    Frames(1);
    EXPECT_TRUE(d->noChildren);
    d->HitObject(100, true, 200);
    Frames(1);
    auto* rb = d->GetComponent<eng::Rigidbody>();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(d->power, 1000.0f);
    // The push is 1000 rather than the 200 of the hit: 1000 / 30 is about 33, and the check
    // accepts 90 % of it, 30.
    EXPECT_GT(rb->velocity().x, 1000.0f / 30.0f * 0.9f);
    EXPECT_EQ(d->transform()->parent(), parts->transform());
}

// The bar trails each hit for 2 s; a second hit restarts the trail instead of
// leaving the first one to hide the bar early.
TEST_F(DestructibleTest, TowerBarTrailRestartsOnEveryHit) {
    DestructibleObject* t = Lone("Tower");
    eng::GameObject* bar = eng::GameObject::Create("Bar");
    // The order is fixed: the object takes the third child, index 2, as its red bar.
    for (const char* n : {"Back", "Orange", "Red"}) eng::GameObject::Create(n, bar->transform());
    t->isTower = true;
    t->healthBar = bar;
    // Set before the first frame so that 200 counts as full health. The first hit of 50 then
    // leaves 150 / 200, a red bar at 0.75 of its width.
    t->health = 200;
    Frames(1);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(t->_red.get(), bar->transform()->GetChild(2));
    t->HitObject(50, true, 200);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(t->_red->localScale().x, 0.75f);
    Frames(75);  // 1.5 s
    t->HitObject(50, true, 200);
    // 0.8 s after the second hit. A trail still counting from the first hit would have ended at 2
    // s and hidden the bar.
    Frames(40);  // 2.3 s after the first hit
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(t->isHealthBarOn);
    // Brings the time since the second hit to 115 frames, 2.3 s, so the restarted trail has run
    // out.
    Frames(75);
    EXPECT_FALSE(bar->activeSelf());
    // Health is 100 by now, so 150 destroys the tower. A destroying hit must not bring the bar
    // back.
    t->HitObject(150, true, 200);
    EXPECT_TRUE(t->isDestroyed);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(DestructibleTest, DisabledObjectLetsGoOfItsLinks) {
    DestructibleObject* a = Lone("A");
    DestructibleObject* b = Lone("B", 3);
    Link(a, b, false);
    Frames(1);
    EXPECT_EQ(b->ObjectDestroyed.SubscriberCount(), 1);
    a->SetEnabled(false);
    // Checked without a frame in between: disabling unsubscribes at once, so B's fall no longer
    // reaches A.
    EXPECT_EQ(b->ObjectDestroyed.SubscriberCount(), 0);
    b->HitObject(200, true, 200);
    EXPECT_FALSE(a->isDestroyed);
}

TEST_F(DestructibleTest, MineGoesOffOnlyForItsWatchedObject) {
    DestructibleObject* near = Lone("Near", 1);
    DestructibleObject* far = Lone("Far", 8);
    eng::GameObject* tank = eng::GameObject::Create("Tank");
    tank->transform()->SetPosition({0, 0, 40});
    eng::GameObject* mine = eng::GameObject::Create("Mine");
    mine->transform()->SetPosition({0, 0, 20});
    auto* bomb = mine->AddComponent<SenseBomb>();
    // The mine destroys itself, so the Ref is used to ask whether it still exists; the raw pointer
    // could not tell.
    eng::Ref<eng::GameObject> mineRef(mine);
    // Near is just over one unit away during these frames and does not set the mine off; what
    // counts is the object in tankToCheck.
    Frames(2);
    EXPECT_FALSE(bomb->isBoom);  // nothing to watch
    bomb->tankToCheck = tank;
    Frames(2);
    EXPECT_FALSE(bomb->isBoom);
    // 2.9 from the mine, where 20 was too far. The blast then reaches Near at x = 1 but not Far at
    // x = 8.
    tank->transform()->SetPosition({0, 0, 22.9f});
    Frames(1);
    EXPECT_TRUE(near->isDestroyed);
    EXPECT_FALSE(far->isDestroyed);
    EXPECT_FLOAT_EQ(near->power, 5.0f);
    EXPECT_EQ(Count("blast Mine"), 1);
    Frames(1);
    EXPECT_FALSE(mineRef);
}

TEST_F(DestructibleTest, BunkerSwapsModelsAndLoosensThePiecesAtTheHit) {
    eng::GameObject* go = eng::GameObject::Create("Bunker");
    eng::GameObject* intact = Block("Intact", {0, 1, 10}, {3, 2, 3}, go->transform());
    eng::GameObject* broken = eng::GameObject::Create("Broken", go->transform());
    const int blast = eng::LayerMask::NameToLayer("Explosion interaction");
    // A layer name the project does not know would give a negative index, and the pieces below
    // could not be put on it.
    ASSERT_GE(blast, 0);
    eng::Rigidbody* near = Held(Block("Near", {0, 1, 8.6f}, {1, 1, 1}, broken->transform()));
    eng::Rigidbody* far = Held(Block("Far", {0, 1, 11.5f}, {1, 1, 1}, broken->transform()));
    // As close to the hit as Near, give or take its 0.6 sideways, but left on its own layer. It
    // shows that distance alone does not loosen a piece.
    eng::Rigidbody* other = Held(Block("Other layer", {0.6f, 1, 8.6f}, {1, 1, 1}, broken->transform()));
    near->gameObject()->SetLayer(blast);
    far->gameObject()->SetLayer(blast);
    broken->SetActive(false);
    auto* b = go->AddComponent<Bunker>();
    b->objct = intact;
    b->brknObjct = broken;
    Frames(1);
    EXPECT_FLOAT_EQ(near->GetComponent<eng::BoxCollider>()->size().x, 0.6f);
    b->HitBunker({0, 1, 8.0f});
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    // The models swap inside the call; the pieces come loose by the end of this frame. Near's
    // centre is 0.6 from the hit, Far's 3.5.
    Frames(1);
    EXPECT_FALSE(near->isKinematic());
    EXPECT_TRUE(far->isKinematic());
    EXPECT_TRUE(other->isKinematic());
    // Aimed at Far's own centre, so Far would come loose if a second hit were still accepted.
    b->HitBunker({0, 1, 11.5f});  // once only
    Frames(1);
    EXPECT_TRUE(far->isKinematic());
}

}  // namespace
}  // namespace tg
