/*
 * Spawns cruisers and checks damage by the name of the struck shape, the listing hull, the chain
 * of explosions at death, a halt at a waiting point and the cycle of guns and launchers. Most hits
 * are built by HitOn for a part found by Hull and passed straight to HitByBullet; one test flies a
 * real shell. The listing test calls single steps by hand, while the timed tests run the world and
 * watch the cruiser's flags frame by frame. Rows that spawn cruisers destroy them and clear the
 * static tank list before the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "battlefield/SubmarineMissile.h"
#include "enemies/vehicles_naval/Cruiser.h"
#include "enemies/vehicles_naval/ShipDamage.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;

class CruiserTest : public VehicleFixture {
protected:
    Cruiser* Make(Vector3 at = {0, 0, 60}) {
        eng::GameObject* go = Spawn("EnemyNaval/Cruiser", at);
        Cruiser* c = go ? go->GetComponent<Cruiser>() : nullptr;
        // The frames let the cruiser start up before a test reads its health, guns and launchers.
        world.RunFrames(2);
        return c;
    }
    eng::RaycastHit HitOn(eng::GameObject* part) {
        eng::RaycastHit hit;
        // The collider ties the hit to a named object, and that name decides the loss. A part
        // without a collider would give a hit on nothing.
        hit.collider = part->GetComponent<eng::Collider>();
        hit.point = part->transform()->position();
        return hit;
    }
    eng::GameObject* Hull(Cruiser* c, const char* path) {
        // The path starts below the cruiser's root. Null means there is no such part, or that it
        // has already broken off.
        eng::Transform* t = c->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(CruiserTest, TheStruckShapesNameSetsTheLossAndWhatBreaks) {
    struct Row { const char* path; int loss; size_t guns, launchers; bool leavesHull, radarStops; };
    // The loss depends on the struck object's name, not on the damage of 100 passed in. The
    // antenna is a child of rubka, so losing rubka stops the radar as well.
    const Row rows[] = {
        {"Hull/Part bow", 60, 2, 2, true, false},
        {"Hull/Sheep_Base", 30, 2, 2, false, false},
        {"Hull/Gun 1/turret front", 100, 1, 2, true, false},
        {"Hull/Launcher 1/RocketLauncher L", 100, 2, 1, false, false},
        {"Hull/rubka/antenna radar", 60, 2, 2, true, true},
        {"Hull/rubka", 100, 2, 2, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        Cruiser* c = Make();
        eng::GameObject* part = Hull(c, r.path);
        ASSERT_TRUE(part);
        const int before = c->health;
        c->HitByBullet(HitOn(part), 100);
        c->HitByBullet(HitOn(part), 100);  // the same frame: counted once
        EXPECT_EQ(before - c->health, r.loss);
        EXPECT_EQ(c->guns.size(), r.guns);
        EXPECT_EQ(c->rocketLauncher.size(), r.launchers);
        // The part itself lives on after breaking off, so the test can still ask whether it hangs
        // under the cruiser.
        EXPECT_EQ(!part->transform()->IsChildOf(c->transform()), r.leavesHull);
        EXPECT_EQ(!c->parts.radar, r.radarStops);
        // A lost launcher differs from a lost gun: the struck shape stays under its mount, and the
        // mount is switched off.
        if (r.launchers == 1) {
            eng::Transform* mount = c->transform()->Find("Hull/Launcher 1");
            EXPECT_FALSE(mount->gameObject()->activeSelf());
            EXPECT_FALSE(mount->Find("Launcher body"));  // its body broke off
        }
        eng::Object::DestroyImmediate(c->gameObject());
        GameManager::tanks.clear();
        world.RunFrames(2);
    }
}

TEST_F(CruiserTest, AHeroShellOnATurretTakesThatGunAway) {
    Cruiser* c = Make({0, 0, 40});
    const int before = c->health;
    // The shell starts 40 units ahead of the ship and flies back along z, so it meets the front
    // turret first.
    ASSERT_TRUE(FireShell({0, 3.35f, 80}, {0, 0, -1}));  // over the bow, into the front turret
    EXPECT_LT(c->health, before);
    ASSERT_EQ(c->guns.size(), 1u);
    // With "Gun 1" removed, the other gun moves up to index 0.
    EXPECT_EQ(c->guns[0].gun->name(), "Gun 2");
}

TEST_F(CruiserTest, ANameWithSeveralWordsLosesForEachAndAPlainShapeCostsNothing) {
    Cruiser* c = Make();
    eng::GameObject* both = eng::GameObject::Create("Part on Sheep_Base", c->transform()->GetChild(0));
    both->AddComponent<eng::BoxCollider>();
    eng::GameObject* plain = eng::GameObject::Create("Hull plate", c->transform()->GetChild(0));
    plain->AddComponent<eng::BoxCollider>();
    const int before = c->health;
    c->HitByBullet(HitOn(both), 100);
    // "Part" costs 60 and "Sheep_Base" costs 30, and a name holding both loses the sum.
    EXPECT_EQ(before - c->health, 90);
    // A second hit in the same frame is ignored, so without this frame the plain shape would cost
    // nothing for the wrong reason.
    world.RunFrames(1);
    c->HitByBullet(HitOn(plain), 100);
    EXPECT_EQ(before - c->health, 90);
    EXPECT_TRUE(c->bar.isHealthBarOn);
}

TEST_F(CruiserTest, TheHullListsOnlyAsTheSmoothedHealthFallsBelowAHundred) {
    Cruiser* c = Make();
    c->startTimeOut = 1e6f;  // only the steps called here
    eng::Transform* hull = c->transform()->GetChild(0);
    for (int i = 0; i < 100; ++i) c->ListAndRoll(0.02f);
    // At full health a hundred steps leave the hull level with the ship's root.
    EXPECT_FLOAT_EQ(hull->position().y, c->transform()->position().y);
    c->health = 50;
    c->sinkHealth = 100;
    c->ListAndRoll(0.02f);
    // The step closes 0.02 of the gap between 100 and 50, which is 1, so the value becomes 99.
    EXPECT_NEAR(c->sinkHealth, 99, 1e-3f);  // trails the health by the step's fraction
    for (int i = 0; i < 2000; ++i) c->ListAndRoll(0.02f);
    // After 2000 steps the smoothed health has settled at 50. That is half way down from 100, so
    // the hull sits at half of sinkLimit.
    EXPECT_NEAR(c->transform()->position().y - hull->position().y, 0.5f * c->rollParams.sinkLimit, 0.01f);
    EXPECT_NEAR(eng::Quaternion::Angle(hull->localRotation(), eng::Quaternion::identity()), 7.07f, 0.3f);
}

TEST_F(CruiserTest, TheKillReportComesBeforeTheLastExplosionAndAlwaysComes) {
    struct Row { int children; float reportAt; };
    // Explosions come 0.7 s apart and the report comes with the last one: three points give 3 x
    // 0.7 = 2.1 s. With no points at all the report still comes, after one interval.
    const Row rows[] = {{0, 0.7f}, {1, 0.7f}, {3, 2.1f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.children);
        Cruiser* c = Make();
        Cruiser* spare = Make({60, 0, 60});  // the level goes on
        eng::Transform* points = c->parts.boomPoints->transform();
        while (points->childCount() > 0) eng::Object::DestroyImmediate(points->GetChild(0)->gameObject());
        // The template's own points are replaced, so the row alone sets the length of the chain.
        for (int i = 0; i < r.children; ++i) eng::GameObject::Create("Boom", points);
        const int kills = hero->killedEnemys;
        c->HitByBullet(HitOn(Hull(c, "Hull/Sheep_Base")), 100000);
        ASSERT_TRUE(c->IsDead());
        c->StopShoot();  // the level-wide stop does not hold the chain up
        // Checked 0.05 s before the expected moment and again 0.05 s after it, so a report that is
        // early or late fails.
        world.RunSeconds(r.reportAt - 0.05f);
        EXPECT_EQ(hero->killedEnemys, kills);
        EXPECT_FALSE(c->isSinking);
        world.RunSeconds(0.1f);
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        EXPECT_TRUE(c->isSinking);
        c->HitByBullet(HitOn(Hull(c, "Hull/Sheep_Base")), 100000);  // hits on a sinking ship change nothing
        world.RunSeconds(3);
        EXPECT_EQ(hero->killedEnemys, kills + 1);
        eng::Object::DestroyImmediate(c->gameObject());
        eng::Object::DestroyImmediate(spare->gameObject());
        GameManager::tanks.clear();
    }
    EXPECT_EQ(ShipDamage::ReportAfter(2, 2), 0);
    EXPECT_EQ(ShipDamage::ReportAfter(4, 2), 2);
}

TEST_F(CruiserTest, AnAlarmWhileHaltedAtAWaitingPointFinishesTheWaitThenDrivesOnAlarmed) {
    Cruiser* c = Make();
    c->boatState = Cruiser::BoatStates::Stop;
    c->nextPointType = Cruiser::NextPointType::Wait;
    c->isStoped = true;
    // The halt begins now, so the whole waitOnPointTime is still ahead when the alarm comes.
    c->lastStopTime = eng::Time::time();
    c->LateStart();
    EXPECT_EQ(c->boatState, Cruiser::BoatStates::Stop);
    // The alarm raises the top speed at once, though the state stays Stop until the wait has run
    // out.
    EXPECT_EQ(c->boatMaxSpeed, c->atackBoatSpeed);
    world.RunSeconds(c->waitOnPointTime + 0.1f);
    EXPECT_EQ(c->boatState, Cruiser::BoatStates::ActionMoving);
    EXPECT_FALSE(c->isStoped);
}

TEST_F(CruiserTest, EveryGunFiresOnceInTurnThenTheMainLauncherAndTheCycleStartsAgain) {
    hc->targetForHelicopter = hc->targetPoints->transform();
    Cruiser* c = Make({0, 0, 80});
    c->LateStart();
    // A value of -1 means the moment has not been seen yet; each one is recorded once.
    float firstBurst = -1, launchersTurn = -1, salvoStart = -1, cycleAgain = -1;
    int bursts = 0;
    bool wasFiring = false;
    for (int f = 0; f < 60 * 30 && cycleAgain < 0; ++f) {
        world.Frame(1.0 / 60);
        const float now = eng::Time::time();
        // Only the frame in which isFire turns on counts as a burst. skipGuns then tells whose it
        // is: the guns' while false, the launcher's while true.
        if (c->isFire && !wasFiring) {
            if (!c->skipGuns) {
                ++bursts;
                if (firstBurst < 0) firstBurst = now;
            } else if (salvoStart < 0) {
                salvoStart = now;
            }
        }
        wasFiring = c->isFire;
        if (c->skipGuns && launchersTurn < 0) launchersTurn = now;
        // skipGuns going off after a salvo marks the start of the next cycle, which also ends the
        // loop.
        if (salvoStart > 0 && !c->skipGuns && cycleAgain < 0) cycleAgain = now;
    }
    ASSERT_GT(cycleAgain, 0);
    EXPECT_GT(firstBurst, c->gunDelay);
    EXPECT_EQ(bursts, 2);  // each gun once
    EXPECT_GE(salvoStart - launchersTurn, c->rocketDelay);
    // The flags must be cleared by now, or the guns would have no turn in the new cycle.
    for (const auto& g : c->guns) EXPECT_FALSE(g.isShootInThisCircle);
    EXPECT_FALSE(eng::FindObjectsOfType<SubmarineMissile>().empty());
}

TEST_F(CruiserTest, WithoutLaunchersTheGunCycleStillEndsAfterTheRocketDelay) {
    Cruiser* c = Make({0, 0, 80});
    c->rocketLauncher.resize(1);
    c->ChooseMainLauncher();  // one launcher: no choice to make
    EXPECT_EQ(c->mainRocketLauncherId, 0);
    // Emptied before the alarm, so the launchers' turn comes with nothing to fire. The cycle must
    // then end by time alone, or the guns would stay skipped.
    c->rocketLauncher.clear();
    c->LateStart();
    float cleared = -1, turn = -1;
    for (int f = 0; f < 60 * 30 && cleared < 0; ++f) {
        world.Frame(1.0 / 60);
        if (c->skipGuns && turn < 0) turn = eng::Time::time();
        if (turn > 0 && !c->skipGuns) cleared = eng::Time::time();
    }
    ASSERT_GT(cleared, 0);
    EXPECT_GE(cleared - turn, c->rocketDelay);
    for (const auto& g : c->guns) EXPECT_FALSE(g.isShootInThisCircle);
}

}  // namespace
}  // namespace tg::test
