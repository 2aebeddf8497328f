#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/vehicles_naval/Zenitka.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "support/VehicleFixture.h"

namespace tg::test {
namespace {

using eng::Vector3;

class ZenitkaTest : public VehicleFixture {
protected:
    Zenitka* Make(Vector3 at = {}) {
        eng::GameObject* go = Spawn("EnemyVehicles/Zenitka", at);
        if (!go) return nullptr;
        // The tests move the platform by hand.
        go->transform()->GetChild(0)->gameObject()->GetComponent<eng::Rigidbody>()->SetKinematic(true);
        return go->GetComponent<Zenitka>();
    }
    // Muzzle names of `n` shots.
    static std::vector<std::string> Order(Zenitka* z, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(z->NextMuzzle()->name());
        return out;
    }
};

TEST_F(ZenitkaTest, MuzzleCounterGoesTwoOneTwoInEveryBurstAndAdvancesOnSkippedShots) {
    Zenitka* z = Make();
    world.RunFrames(1);
    const std::vector<std::string> burst{"FirePoint2", "FirePoint1", "FirePoint2"};
    EXPECT_EQ(Order(z, 3), burst);
    EXPECT_EQ(Order(z, 3), burst);

    // A real burst at an exposed hero behind a plain wall: every shot is skipped,
    // and the counter still moves on by one per shot.
    z->fireOrder = 0;
    Wall("Untagged", {0, 1.5f, 10});
    gm->FirstPlayerShoot();
    world.RunSeconds(4);
    ASSERT_GT(z->lastFire, 0);  // at least one burst ran to its end
    EXPECT_NE(z->fireOrder, 0);
    eng::Transform* level = LevelContainer::Instance->transform();
    for (int i = 0; i < level->childCount(); ++i) EXPECT_NE(level->GetChild(i)->gameObject()->name(), "BulletVFXStandart");
}

TEST_F(ZenitkaTest, FiresBurstsOnceBothMountsAreOnTarget) {
    hc->isInCover = true;  // open air counts as a miss point
    Zenitka* z = Make();
    world.RunFrames(1);
    gm->FirstPlayerShoot();
    world.RunSeconds(0.55);
    EXPECT_NE(z->zenitkaState, Zenitka::ZenitkaStates::Idle);  // the alarm delay is at most 0.5 s
    world.RunSeconds(6);
    int bullets = 0;
    eng::Transform* level = LevelContainer::Instance->transform();
    for (int i = 0; i < level->childCount(); ++i) bullets += level->GetChild(i)->gameObject()->name() == "BulletVFXStandart";
    EXPECT_GE(bullets, 3);
    const Vector3 aim = (hc->missPoints->transform()->GetChild(0)->position() - z->towerX->transform()->position()).normalized();
    EXPECT_LT(Vector3::Angle(aim, z->towerX->transform()->forward()), 2.0f);
}

TEST_F(ZenitkaTest, AFallenPlatformKillsTheGunOneSecondLaterUnlessItDiedBefore) {
    struct Row { float shift; bool shotBefore; bool dies; };
    // Squared displacements 0.1 and 0.1001.
    const Row rows[] = {{0.316227f, false, false}, {0.316386f, false, true}, {0.316386f, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shift);
        Zenitka* z = Make();
        world.RunFrames(1);
        const int kills = hero->killedEnemys;
        z->basePlatform->transform()->SetPosition({r.shift, 0, 0});
        world.RunFrames(1);
        EXPECT_EQ(z->zenitkaState == Zenitka::ZenitkaStates::Fall, r.dies);
        if (r.shotBefore) {
            world.RunSeconds(0.5);
            z->HitByBullet(eng::RaycastHit{}, 500);
            EXPECT_TRUE(z->IsDead());
        }
        world.RunSeconds(0.9);
        EXPECT_EQ(z->IsDead(), r.shotBefore);
        world.RunSeconds(0.2);
        EXPECT_EQ(z->IsDead(), r.dies);
        EXPECT_EQ(hero->killedEnemys, kills + (r.dies ? 1 : 0));  // one kill, whatever killed it
        if (!r.dies) eng::Object::DestroyImmediate(z->gameObject());
        GameManager::tanks.clear();
        world.RunSeconds(3.2);
    }
}

TEST_F(ZenitkaTest, DeathBreaksTheGunIntoPushedDebrisAndFreesTheGunner) {
    Zenitka* z = Make();
    Make({20, 0, 0});  // the level goes on
    world.RunFrames(1);
    eng::GameObject* gunner = z->soldier.get();
    LevelContainer::partsList.clear();
    z->HitByBullet(eng::RaycastHit{}, 60);
    z->HitByBullet(eng::RaycastHit{}, 60);  // the same frame: ignored
    EXPECT_EQ(z->health, 40);
    world.RunFrames(1);
    z->HitByBullet(eng::RaycastHit{}, 60);
    ASSERT_TRUE(z->IsDead());
    EXPECT_EQ(gunner->transform()->parent(), LevelContainer::Instance->transform());
    // Platform plate, mount and two barrels, and the gunner's piece.
    EXPECT_EQ(LevelContainer::partsList.size(), 5u);
    EXPECT_EQ(LevelContainer::lastAddForce.size(), 4u);
    for (const auto& rec : LevelContainer::lastAddForce) EXPECT_FLOAT_EQ(rec.rb->mass(), 30);
    EXPECT_EQ(GameManager::tanks.size(), 1u);
    eng::Ref<eng::GameObject> wreck(z->gameObject());
    world.RunSeconds(3.1);
    EXPECT_FALSE(wreck);
}

}  // namespace
}  // namespace tg::test
