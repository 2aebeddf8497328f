// Small scenery props: the test charge, the hider, the marker turned away from
// the hero, the hole feeds and the fogless camera view.
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "battlefield/DisableFog.h"
#include "battlefield/ExplTest.h"
#include "battlefield/HideObject.h"
#include "battlefield/HoleWorldPos.h"
#include "battlefield/RedSqr.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/GameFixture.h"
#include "support/HitFakes.h"

namespace tg {
namespace {

using test::HitEntry;
using test::HitLog;

// HitLog::entries is static, so it is emptied both before and after a test; hits left by one test
// would otherwise turn up in the next one's comparison.
class Props : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Load();
        HitLog::entries.clear();
    }
    void TearDown() override {
        HitLog::entries.clear();
        GameFixture::TearDown();
    }
    // The object is already inactive when Hero is added, so Hero::Instance is assigned by hand
    // here instead of being left to the component.
    Hero* MakeHero(eng::Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create("Hero");
        go->SetActive(false);  // stats stay as the test sets them
        go->transform()->SetPosition(at);
        Hero* hero = go->AddComponent<Hero>();
        Hero::Instance = hero;
        return hero;
    }
    // The box is 0.3 wide and so reaches 0.15 to either side of `at`; the distances chosen in the
    // charge test have to allow for that.
    static test::FakeUnit* UnitAt(const char* label, eng::Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create(label);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        auto* unit = go->AddComponent<test::FakeUnit>();
        unit->label = label;
        return unit;
    }
    // `t` is a point on the game clock, not a duration, and no frame runs if it has been reached.
    // The 1e-9 absorbs rounding in the summed 0.02 steps, so a clock a hair short of `t` does not
    // cause an extra frame.
    void RunUntil(double t) {
        while (eng::Time::timeAsDouble() + 1e-9 < t) world.Frame(0.02);
    }
};

TEST_F(Props, ChargeGoesOffWithTheHeroDamageInRadiusOneAfterFourSeconds) {
    MakeHero({0, 0, -20})->heroTankMaxDamage = 672.9f;
    // Near spans x 0.65 to 0.95, wholly within radius 1, while Far begins at 1.45 and is out of
    // reach even by its edge.
    UnitAt("Near", {0.8f, 0, 0});
    UnitAt("Far", {1.6f, 0, 0});
    eng::GameObject::Create("Charge")->AddComponent<ExplTest>();
    world.Frame(0.02);  // first frame
    // The delay is measured from after the charge's first frame. Steps of 0.02 carry the 3.95 mark
    // to 3.96, still short of four seconds.
    const double start = eng::Time::timeAsDouble();
    RunUntil(start + 3.95);
    EXPECT_TRUE(HitLog::entries.empty());
    RunUntil(start + 4.02);
    // 672.9 arrives as 672, cut off and not rounded to 673. Comparing the whole list also proves
    // that Near is hit once and Far not at all.
    EXPECT_EQ(HitLog::entries, (std::vector<HitEntry>{{"Near", 672, false}}));
}

TEST_F(Props, ChargeWithoutHeroLogsAndDoesNothing) {
    // This unit stands within the charge's radius, so an empty hit log means there was no blast,
    // not one that reached nobody.
    UnitAt("Near", {0.5f, 0, 0});
    eng::LogCapture log;
    eng::GameObject::Create("Charge")->AddComponent<ExplTest>();
    RunUntil(4.1);
    EXPECT_TRUE(HitLog::entries.empty());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

TEST_F(Props, HiderDeactivatesItsObjectAfterTenSeconds) {
    eng::GameObject* smoke = eng::GameObject::Create("Smoke");
    smoke->AddComponent<HideObject>();
    world.Frame(0.02);
    RunUntil(9.9);
    EXPECT_TRUE(smoke->activeSelf());
    RunUntil(10.1);
    EXPECT_FALSE(smoke->activeSelf());
}

TEST_F(Props, MarkerLooksAwayFromTheHero) {
    eng::GameObject* marker = eng::GameObject::Create("RedSqr");
    marker->AddComponent<RedSqr>();
    marker->transform()->SetPosition({3, 0, 0});
    world.Frame(0.02);  // no hero yet: left as it is
    EXPECT_TRUE(marker->transform()->rotation() == eng::Quaternion::identity());
    MakeHero({0, 0, 0});
    world.Frame(0.02);
    // From the hero at the origin to the marker at (3, 0, 0) the direction is +x, hence forward.x
    // of 1; a marker facing the hero would give -1.
    const eng::Vector3 f = marker->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(Props, TwoHoleFeedsOnOneMaterialWriteBothPositionsLastWins) {
    auto shared = eng::Material::Create("Custom/Holes");
    auto feed = [&](const char* name, eng::Vector3 a, eng::Vector3 b) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // Both feeds get the same material object, so the second one's positions overwrite the
        // first's within a frame.
        go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(shared);
        auto* h = go->AddComponent<HoleWorldPos>();
        eng::GameObject* m1 = eng::GameObject::Create("m1", go->transform());
        eng::GameObject* m2 = eng::GameObject::Create("m2", go->transform());
        m1->transform()->SetPosition(a);
        m2->transform()->SetPosition(b);
        h->_hole1Pos = m1->transform();
        h->_hole2Pos = m2->transform();
        return go;
    };
    feed("Ruin", {1, 2, 3}, {4, 5, 6});
    feed("Ruin 2", {7, 8, 9}, {10, 11, 12});
    eng::GameObject* bare = eng::GameObject::Create("Bare");
    bare->AddComponent<HoleWorldPos>();  // no renderer: nothing to feed
    world.Frame(0.02);
    EXPECT_EQ(shared->GetVector("_positionsHole1"), eng::Vector4(7, 8, 9, 0));
    EXPECT_EQ(shared->GetVector("_positionsHole2"), eng::Vector4(10, 11, 12, 0));
}

// Fog is off only inside the camera's own view, and afterwards what it was,
// on or off (a fogless scene must not gain fog).
TEST_F(Props, FoglessViewRestoresTheFogItFound) {
    eng::GameObject* camGo = eng::GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<eng::Camera>();
    camGo->AddComponent<DisableFog>();
    eng::GameObject::Create("Other")->AddComponent<eng::Camera>();
    std::vector<std::pair<eng::Camera*, bool>> seen;  // fog during each view
    // The handler reads the fog as each camera is about to render, so for `cam` the fog must
    // already be off by then.
    const auto token = eng::Camera::onPreRender.Subscribe([&](eng::Camera* c) { seen.emplace_back(c, eng::RenderSettings::fog()); });
    for (bool fog : {true, false}) {
        SCOPED_TRACE(fog);
        eng::RenderSettings::SetFog(fog);
        seen.clear();
        world.Frame(0.02);
        EXPECT_EQ(eng::RenderSettings::fog(), fog);
        ASSERT_EQ(seen.size(), 2u);
        // With fog on, `cam` sees false and the other camera true; with fog off, both see false.
        for (auto& [c, f] : seen) EXPECT_EQ(f, c == cam ? false : fog);
    }
    // The handler holds a reference to the local `seen`, so it must be removed from the static
    // event before the test returns.
    eng::Camera::onPreRender.Unsubscribe(token);
}

}  // namespace
}  // namespace tg
