/*
 * Runs a spawned submarine through simulated frames and checks its section damage, surfacing,
 * death chain, sinking and weapon turns. Make places a boat with two short routes in the fixture's
 * world, and LateStart sets it going; tests that need no movement skip that call. Damage arrives
 * either as a hand-built raycast hit on a named collider or as a hero shell fired through the
 * world. Results are read from the boat's own fields and the hero's kill counter, so tests that
 * build several boats destroy them and clear the static tank list between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/EnemyBullet.h"
#include "battlefield/WaypointCircuit.h"
#include "enemies/vehicles_naval/Submarine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;
using S = Submarine::BoatStates;

class SubmarineTest : public VehicleFixture {
protected:
    // The last point of the approach route and the first of the attack route are both (0, 0, 30),
    // so the boat can change routes there without a jump. Both routes are assigned before the
    // first frame runs, so start-up already finds them. Returns null if the template or its
    // component is missing.
    Submarine* Make(Vector3 at = {0, -3, 60}) {
        eng::GameObject* go = Spawn("EnemyNaval/Submarine", at);
        Submarine* s = go ? go->GetComponent<Submarine>() : nullptr;
        if (s) {
            s->midCircuit = Route("Mid", {{"m0", {0, -3, 60}}, {"m1", {0, -1, 45}}, {"S", {0, 0, 30}}});
            s->circuitAtack = Route("Run", {{"a0", {0, 0, 30}}, {"a1", {20, 0, 30}}, {"W", {20, 0, 60}}, {"a3", {0, 0, 70}}});
        }
        world.RunFrames(2);
        return s;
    }
    // The hit point is the part's own position, not a spot on its surface. An unknown path fails
    // the test and gives back a hit without a collider.
    eng::RaycastHit HitOn(Submarine* s, const char* path) {
        eng::RaycastHit hit;
        eng::Transform* t = s->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        if (!t) return hit;
        hit.collider = t->gameObject()->GetComponent<eng::Collider>();
        hit.point = t->position();
        return hit;
    }
};

TEST_F(SubmarineTest, ASectionLosesItsCoversThenBreaksThenCostsThirtyPercent) {
    struct Row { const char* shape; const char* body; int firstOff; };  // firstOff: a part the first hit takes
    const Row rows[] = {{"Hull/Front/Body_front", "Hull/Front", 0},
                        {"Hull/Mid/Cabin", "Hull/Mid", -1},
                        {"Hull/Back/Body_back", "Hull/Back", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shape);
        Submarine* s = Make();
        eng::Transform* body = s->transform()->Find(r.body);
        // Looked up before the first hit, because that hit detaches the part from the boat. An
        // index of -1 picks the first middle part instead of a hatch cover.
        eng::GameObject* off = r.firstOff >= 0 ? s->parts.hatch[size_t(r.firstOff)].get() : s->parts.midParts[0].get();
        const eng::RaycastHit hit = HitOn(s, r.shape);
        const int h0 = s->health;
        s->HitByBullet(hit, 100);
        s->HitByBullet(hit, 100);  // the same frame: counted once
        EXPECT_EQ(h0 - s->health, 100);
        EXPECT_FALSE(off->transform()->IsChildOf(s->transform()));
        // Child 0 is the whole section and child 1 its broken form; the first counted hit leaves
        // child 0 showing and the second swaps them.
        EXPECT_TRUE(body->GetChild(0)->gameObject()->activeSelf());
        // Without a new frame the next hit would be dropped like the repeated one above.
        world.RunFrames(1);
        s->HitByBullet(hit, 100);
        EXPECT_EQ(h0 - s->health, 200);
        EXPECT_FALSE(body->GetChild(0)->gameObject()->activeSelf());
        EXPECT_TRUE(body->GetChild(1)->gameObject()->activeSelf());
        world.RunFrames(1);
        // Once the section is broken, a hit of 100 on the hull costs 30, so the total goes from
        // 200 to 230.
        s->HitByBullet(HitOn(s, "Hull/BD_mid"), 100);
        EXPECT_EQ(h0 - s->health, 230);
        eng::Object::DestroyImmediate(s->gameObject());
        // The list is static and would carry this boat into the next row.
        GameManager::tanks.clear();
        world.RunSeconds(5);
    }
}

TEST_F(SubmarineTest, HeroShellsBreakASurfacedSubmarinesFrontSectionByTheTable) {
    Submarine* s = Make({0, 0, 40});
    const int h0 = s->health;
    ASSERT_TRUE(FireShell({0, 0.8f, 80}, {0, 0, -1}));
    EXPECT_TRUE(s->isFrontHit);
    EXPECT_TRUE(s->SectionStands(Submarine::Section::Front));
    const int first = h0 - s->health;
    EXPECT_GT(first, 0);
    ASSERT_TRUE(FireShell({0, 0.8f, 80}, {0, 0, -1}));
    EXPECT_FALSE(s->SectionStands(Submarine::Section::Front));
    // The damage figure is left open; the second shell must cost exactly what the first did, so a
    // first loss of 100 would mean 200 in total.
    EXPECT_EQ(h0 - s->health, 2 * first);
}

TEST_F(SubmarineTest, ItLiesStillUntilTheAlarmThenSurfacesAndTakesItsAttackRouteAtTheStopPoint) {
    Submarine* s = Make();
    const Vector3 at = s->transform()->position();
    world.RunSeconds(3);
    EXPECT_EQ(s->transform()->position(), at);
    // The depth is measured up to the surface at y 0, so a spawn height of -3 gives 3.
    EXPECT_FLOAT_EQ(s->SurfacingDepth(), 3);
    s->LateStart();
    float gunAt = -1, hatchAt = -1;
    // Gives up after 40 simulated seconds, so a boat that never reaches its attack state fails the
    // assertion below instead of hanging the test.
    for (int f = 0; f < 60 * 40 && s->boatState != S::ActionMoving; ++f) {
        world.Frame(1.0 / 60);
        // Keeps the first moment the boat is shallower than each threshold; -1 means not yet. The
        // gun must come before the hatches.
        if (gunAt < 0 && s->SurfacingDepth() < Submarine::kGunDepth) gunAt = eng::Time::time();
        if (hatchAt < 0 && s->SurfacingDepth() < Submarine::kHatchDepth) hatchAt = eng::Time::time();
    }
    EXPECT_GT(gunAt, 0);
    EXPECT_GT(hatchAt, gunAt);
    ASSERT_EQ(s->boatState, S::ActionMoving);
    EXPECT_EQ(s->route.circuit.get(), s->circuitAtack.get());
    EXPECT_NEAR(s->transform()->position().z, 30, 3);
}

TEST_F(SubmarineTest, TheChainBreaksTheSectionsAndReportsTheKillBeforeItsLastTwoExplosions) {
    struct Row { int children; float reportAt; bool allBroken; };
    // The kill is checked 0.05 s either side of reportAt: with four points it must be absent at
    // 1.00 s after the fatal hit and counted at 1.10 s. allBroken says whether the back section is
    // already broken by then.
    const Row rows[] = {{1, 0.7f, false}, {2, 0.35f, false}, {4, 1.05f, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.children);
        Submarine* s = Make();
        Submarine* spare = Make({40, -3, 60});  // the level goes on
        // The template's explosion points are replaced by a known number, as the timing depends on
        // how many there are. Removal has to be immediate, since the loop waits for the child
        // count to fall.
        eng::Transform* points = s->parts.boomPoints->transform();
        while (points->childCount() > 0) eng::Object::DestroyImmediate(points->GetChild(0)->gameObject());
        for (int i = 0; i < r.children; ++i) eng::GameObject::Create("Boom", points);
        const int kills = hero->killedEnemys;
        s->health = 50;
        s->HitByBullet(HitOn(s, "Hull/BD_mid"), 1000);
        ASSERT_TRUE(s->IsDead());
        world.RunSeconds(r.reportAt - 0.05f);
        EXPECT_EQ(hero->killedEnemys, kills);
        world.RunSeconds(0.1f);
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        EXPECT_TRUE(s->isSink);
        EXPECT_EQ(!s->SectionStands(Submarine::Section::Back), r.allBroken);
        world.RunSeconds(2);
        EXPECT_FALSE(s->SectionStands(Submarine::Section::Front));
        // The explosions that follow the report must not count the kill again.
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        eng::Object::DestroyImmediate(s->gameObject());
        eng::Object::DestroyImmediate(spare->gameObject());
        GameManager::tanks.clear();
    }
}

TEST_F(SubmarineTest, SinkingWithTheDefaultTiltStopsTurningAfterOneStep) {
    Submarine* s = Make();
    s->LateStart();
    world.RunSeconds(2);
    s->HitByBullet(HitOn(s, "Hull/BD_mid"), 100000);
    world.RunSeconds(2);
    ASSERT_TRUE(s->isSink);
    EXPECT_EQ(s->sinkParams.rotationSpeedX, 0);
    EXPECT_EQ(s->sinkParams.rotationSpeedZ, 0);
    // Taken after both rotation speeds have dropped to zero, so the angle must hold for another
    // second. The container goes down below the boat's root, which shows that the sinking moves
    // the container and not just the whole object.
    const eng::Quaternion tilt = s->sinkContainer->localRotation();
    world.RunSeconds(1);
    EXPECT_LT(eng::Quaternion::Angle(tilt, s->sinkContainer->localRotation()), 1e-3f);
    EXPECT_LT(s->sinkContainer->position().y, s->transform()->position().y);
}

// Surfaced at once: its weapons may work from the first step.
class SubmarineWeaponsTest : public SubmarineTest {
protected:
    Submarine* Surfaced() {
        // Set before LateStart so that the target is there when the boat starts to act.
        hc->targetForHelicopter = hc->targetPoints->transform();
        Submarine* s = Make({0, 0, 60});
        s->LateStart();
        return s;
    }
    using H = Submarine::HatchState;
};

TEST_F(SubmarineWeaponsTest, TheHatchGroupsLaunchInTurnFrontFirstAtLeastTheMissileDelayApart) {
    Submarine* s = Surfaced();
    std::vector<std::pair<int, float>> launches;  // group, time
    H last1 = s->hatchState1, last2 = s->hatchState2;
    int bullets = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        world.Frame(1.0 / 60);
        // Logs the change into Fired, so a group that stays in that state for many frames counts
        // as one launch.
        if (s->hatchState1 == H::Fired && last1 != H::Fired) launches.emplace_back(1, eng::Time::time());
        if (s->hatchState2 == H::Fired && last2 != H::Fired) launches.emplace_back(2, eng::Time::time());
        last1 = s->hatchState1, last2 = s->hatchState2;
        // Keeps the highest count seen in a frame, because bullets may be gone by the end of the
        // run.
        bullets = std::max(bullets, int(eng::FindObjectsOfType<EnemyBullet>().size()));
    }
    ASSERT_GE(launches.size(), 3u);
    for (size_t i = 0; i < launches.size(); ++i) {
        // Even entries must be group 1 and odd ones group 2, so three launches read 1, 2, 1.
        EXPECT_EQ(launches[i].first, i % 2 == 0 ? 1 : 2) << i;
        if (i > 0) {
            EXPECT_GE(launches[i].second - launches[i - 1].second, s->missileDelay - 1e-3f);
        }
    }
    EXPECT_GT(bullets, 0);  // the deck gun fired too
}

TEST_F(SubmarineWeaponsTest, ADestroyedGroupPassesItsTurnAndAStrippedCoverLetsItsGroupOpen) {
    Submarine* s = Surfaced();
    // Both front covers knocked off before they open: the front group still opens.
    s->HitByBullet(HitOn(s, "Hull/Front/Body_front"), 10);
    world.RunSeconds(3);
    EXPECT_NE(s->hatchState1, H::Opening);
    EXPECT_NE(s->hatchState1, H::Closed);
    // This second counted hit breaks the front section, which takes its hatch group and missiles 0
    // and 1 with it.
    s->HitByBullet(HitOn(s, "Hull/Front/Body_front"), 10);
    ASSERT_EQ(s->hatchState1, H::Destroyed);
    EXPECT_FALSE(s->missile[0] || s->missile[1]);
    // Forces the turn onto the destroyed group, which must hand it on within 0.1 s or the other
    // group would never launch.
    s->shootHatchId = 1;
    world.RunSeconds(0.1f);
    EXPECT_EQ(s->shootHatchId == 1, false);
    s->StartReloadHatch1();  // too late for a destroyed group
    EXPECT_EQ(s->hatchState1, H::Destroyed);
}

TEST_F(SubmarineWeaponsTest, NoWeaponWorksWhileItIsHaltedOnItsRoute) {
    Submarine* s = Surfaced();
    // LateStart has already run, so the halt set here is what keeps the hatches shut and the gun
    // without a target.
    s->boatState = S::Wait;
    s->isStoped = true;
    world.RunSeconds(3);
    EXPECT_EQ(s->hatchState1, H::Closed);
    EXPECT_EQ(s->hatchState2, H::Closed);
    EXPECT_FALSE(s->targetForShot);
    EXPECT_FALSE(s->isFire);
}

}  // namespace
}  // namespace tg::test
