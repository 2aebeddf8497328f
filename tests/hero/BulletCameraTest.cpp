// The kill camera at time scale 0.2: flight, the blow, and the way back to play.
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/BulletCamera.h"
#include "hero/Hero.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/GameFixture.h"
#include "support/HitFakes.h"

namespace tg {
namespace {

using test::HitEntry;
using test::HitLog;
using S = GameManager::GameState;

// Sets up the least that the kill camera needs: a hero with a known damage, a level, a tagged main
// camera and the SlowMo state. Tests place a tank, launch the camera, step frames and read HitLog.
// Durations are measured in unscaled time, since game time runs at a fifth of it while the camera
// flies.
class BulletCameraTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Load();
        HitLog::entries.clear();
        eng::GameObject* heroGo = eng::GameObject::Create("Hero");
        heroGo->SetActive(false);
        Hero::Instance = heroGo->AddComponent<Hero>();
        // The fraction makes truncation visible: 5 * 561 = 2805, while 5 * 561.9 would give
        // 2809.5.
        Hero::Instance->heroTankMaxDamage = 561.9f;
        LevelContainer::Instance = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
        eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        mainCam = camGo->AddComponent<eng::Camera>();
        GameManager::gameState = S::SlowMo;
    }
    void TearDown() override {
        HitLog::entries.clear();
        GameFixture::TearDown();
    }
    // The references and HitTank are filled in after the component is added, so no frame may run
    // before Launch returns. HitTank is a point, not a link to a tank, which lets a test launch at
    // a place where nothing stands.
    BulletCamera* Launch(eng::Vector3 tank) {
        eng::GameObject* go = eng::GameObject::Create("Bullet Camera");
        eng::GameObject::Create("Camera", go->transform())->AddComponent<eng::Camera>();
        eng::GameObject* look = eng::GameObject::Create("LookPoints", go->transform());
        eng::GameObject::Create("0", look->transform())->transform()->SetLocalPosition({1, 1, -2});
        eng::GameObject::Create("1", look->transform())->transform()->SetLocalPosition({3, 2, 2});
        eng::GameObject* model = eng::GameObject::Create("Shell", go->transform());
        auto* bc = go->AddComponent<BulletCamera>();
        bc->lookPoints = look;
        bc->bullet = model;
        bc->HitTank = tank;
        return bc;
    }
    static test::FakeTank* TankAt(eng::Vector3 p) {
        eng::GameObject* go = eng::GameObject::Create("Tank");
        go->transform()->SetPosition(p);
        go->AddComponent<eng::BoxCollider>()->SetSize({3, 2, 3});
        return go->AddComponent<test::FakeTank>();
    }
    // One physics step per frame at time scale 0.2.
    void Frames(int n) {
        // A frame is 0.02 s of real time. At scale 0.2 that is 0.004 s of game time, equal to the
        // fixed step; back at scale 1 both are 0.02 s.
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    eng::Camera* mainCam = nullptr;
};

TEST_F(BulletCameraTest, SlowMotionStepsMoveTheShotPointFourUnits) {
    TankAt({0, 0, 60});
    BulletCamera* bc = Launch({0, 0, 60});
    // The first frame lets the camera set the time scale and switch the main camera off; the
    // distance is measured over the second, which is a full step.
    Frames(1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_NEAR(eng::Time::fixedDeltaTime(), 0.004f, 1e-7f);
    EXPECT_FALSE(mainCam->enabled());
    float z = bc->transform()->position().z;
    Frames(1);
    // 0.4 units in 0.004 s are 100 units per game second, or 20 per real second.
    EXPECT_NEAR(bc->transform()->position().z - z, 0.4f, 1e-4f);
}

TEST_F(BulletCameraTest, BlowIsFiveTimesTheTruncatedDamageThroughAWall) {
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    // The wall stands across the line between the launch point and the tank, so the blow has to
    // pass it, and the single log entry names the tank alone.
    wall->transform()->SetPosition({0, 0, 10});
    wall->AddComponent<eng::BoxCollider>()->SetSize({6, 6, 0.5f});
    TankAt({0, 0, 30});
    BulletCamera* bc = Launch({0, 0, 30});
    int framesToHit = 0;
    while (!bc->isHit && framesToHit < 200) {
        Frames(1);
        ++framesToHit;
    }
    ASSERT_TRUE(bc->isHit);
    EXPECT_EQ(bc->followState, BulletCamera::FollowState::two);
    // Contact only starts the blow; the damage follows later, so the log must still be empty here.
    EXPECT_TRUE(HitLog::entries.empty());
    const float hitReal = eng::Time::unscaledTime();
    while (HitLog::entries.empty() && eng::Time::unscaledTime() - hitReal < 2) Frames(1);
    EXPECT_EQ(HitLog::entries, (std::vector<HitEntry>{{"Tank", 2805, true}}));
    // 0.08 s of game time: 0.4 s of real time.
    EXPECT_NEAR(eng::Time::unscaledTime() - hitReal, 0.4f, 0.03f);
}

TEST_F(BulletCameraTest, ShotThatNeverMeetsTheTankGivesPlayBack) {
    struct Case {
        const char* what;
        eng::Vector3 tank;   // where the fire control saw it
        bool tankThere;      // false: it drove off the line
        float maxRealSeconds;
    };
    // The limit also sets the lower bound, one second less. At 20 units per real second, 20 units
    // take 1 s (allowed 0.5 to 1.5) and 200 take 10 s (allowed 9.2 to 10.2).
    for (Case c : {Case{"tank moved away, shot flies past", {0, 0, 20}, false, 1.5f},
                   // 20 units of flight per real second: a far tank gets the time to be reached.
                   Case{"far tank gone from the line", {0, 0, 200}, false, 10.2f}}) {
        SCOPED_TRACE(c.what);
        GameManager::gameState = S::SlowMo;
        mainCam->SetEnabled(true);
        // The reference turns false once the camera object is destroyed, which ends the loop; a
        // raw pointer could not tell.
        eng::Ref<BulletCamera> bc = Launch(c.tank);
        const float start = eng::Time::unscaledTime();
        while (bc && eng::Time::unscaledTime() - start < 20) Frames(1);
        EXPECT_FALSE(bc);
        EXPECT_LE(eng::Time::unscaledTime() - start, c.maxRealSeconds);
        EXPECT_GE(eng::Time::unscaledTime() - start, c.maxRealSeconds - 1.0f);
        EXPECT_EQ(GameManager::gameState, S::InGame);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
        EXPECT_TRUE(mainCam->enabled());
    }
}

TEST_F(BulletCameraTest, BlowThatDoesNotEndTheLevelGivesPlayBackLater) {
    TankAt({0, 0, 10});
    eng::Ref<BulletCamera> bc = Launch({0, 0, 10});
    const float start = eng::Time::unscaledTime();
    while (HitLog::entries.empty() && eng::Time::unscaledTime() - start < 3) Frames(1);
    ASSERT_EQ(HitLog::entries.size(), 1u);
    const float blow = eng::Time::unscaledTime();
    // Ten frames are 0.2 s of real time, well inside the 3 s wait after the blow.
    Frames(10);
    EXPECT_EQ(GameManager::gameState, S::SlowMo);  // time for the tank's report
    while (bc && eng::Time::unscaledTime() - blow < 5) Frames(1);
    EXPECT_FALSE(bc);
    EXPECT_NEAR(eng::Time::unscaledTime() - blow, 3.0f, 0.05f);
    EXPECT_EQ(GameManager::gameState, S::InGame);
}

TEST_F(BulletCameraTest, WinLeavesTheCameraCircling) {
    TankAt({0, 0, 10});
    eng::Ref<BulletCamera> bc = Launch({0, 0, 10});
    const float start = eng::Time::unscaledTime();
    while (HitLog::entries.empty() && eng::Time::unscaledTime() - start < 3) Frames(1);
    GameManager::gameState = S::PreWin;  // the kill report moved the level on
    // 40 s of real time, far past the 3 s after which play comes back when the level has not moved
    // on.
    Frames(2000);
    EXPECT_TRUE(bc);
    EXPECT_EQ(GameManager::gameState, S::PreWin);
}

}  // namespace
}  // namespace tg
