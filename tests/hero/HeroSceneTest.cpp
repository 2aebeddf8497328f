// The hero in a headless level: model built from the selected tank, muzzle found
// later, one model after rebuilds, and the wreck on defeat.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "platform/Log.h"
#include "game/GameController.h"
#include "game/MainValues.h"
#include "support/GameFixture.h"
#include "support/HeroRig.h"

namespace tg {
namespace {

using test::HeroRig;

// Tank 30 is chosen before the rig exists, but the hero reads the choice only in its first frame.
// A test can therefore still change selectedTankId in its body, as long as it does so before
// running a frame.
class HeroSceneFixture : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        CameraControll::ResetStaticsForTest();
        MainValues::mv = std::make_unique<MainValues>();
        MainValues::mv->selectedTankId = 30;
        MakeGameManager();
        rig = std::make_unique<HeroRig>();
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        CameraControll::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    eng::Transform* Container() const { return rig->container->transform(); }
    std::unique_ptr<HeroRig> rig;
};

// With 25% per health perk and 20% per damage perk, the tank gets 1500 * 1.5 = 2250 health and 560
// * 1.2 = 672 damage. It has no bullet perk, so the magazine stays at 4 and the strip is 4 * 60 =
// 240 wide.
TEST_F(HeroSceneFixture, HeroBuildsTheSelectedTankAndFindsItsMuzzleLater) {
    world.Frame(1.0 / 60.0);
    Hero* hero = rig->hero;
    ASSERT_EQ(Container()->childCount(), 1);
    eng::GameObject* model = Container()->GetChild(0)->gameObject();
    EXPECT_EQ(model->name(), "Tank_30_model");
    // Tank 30: Health 2, Damage 1, the fireball.
    EXPECT_EQ(hero->heroTankMaxHealth, 2250.0f);
    EXPECT_EQ(hero->health, 2250.0f);
    EXPECT_EQ(hero->heroTankMaxDamage, 672.0f);
    EXPECT_EQ(hero->heroBulletType, HeroTanks::HeroBulletTypes::Fire);
    EXPECT_EQ(hero->bulletsMax, 4);
    EXPECT_EQ(MainValues::mv->selectedTankIdSaved, 30);
    EXPECT_FLOAT_EQ(rig->strip->rect().width, 240.0f);
    EXPECT_TRUE(rig->container->GetComponent<eng::Animator>()->runtimeAnimatorController());
    EXPECT_FALSE(hero->firePoint);
    // The muzzle is looked up with a delay: it is still unset about 0.12 s after the start and set
    // by about 0.27 s. Code that uses firePoint must cope with it being empty until then.
    world.RunSeconds(0.1);
    EXPECT_FALSE(hero->firePoint);
    world.RunSeconds(0.15);
    ASSERT_TRUE(hero->firePoint);
    EXPECT_EQ(hero->firePoint->name(), "FirePoint");
    EXPECT_TRUE(hero->firePoint->transform()->IsChildOf(model->transform()));
}

// Both rebuilds happen within one frame, so a model left over from the first would show up as a
// second child. The frame that follows gives removed models time to leave the container before
// they are counted.
TEST_F(HeroSceneFixture, HeroReloadStatsTwiceLeavesOneModel) {
    world.Frame(1.0 / 60.0);
    rig->hero->ReloadStats();
    rig->hero->ReloadStats();
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(Container()->childCount(), 1);
    EXPECT_EQ(Container()->GetChild(0)->gameObject()->name(), "Tank_30_model");
    // The delayed muzzle search needs this time. The result must belong to the surviving model and
    // not to one that a rebuild threw away.
    world.RunSeconds(0.3);
    ASSERT_TRUE(rig->hero->firePoint);
    EXPECT_TRUE(rig->hero->firePoint->transform()->IsChildOf(Container()->GetChild(0)));
}

// An unknown id is logged and not fatal: the hero falls back to Tank_02, whose health is the plain
// 1500. The log capture has to start before the frame, because that is when the lookup runs.
TEST_F(HeroSceneFixture, HeroWithAnUnknownTankIdTakesTheFirstCatalogueEntry) {
    MainValues::mv->selectedTankId = 999;
    eng::LogCapture log;
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(log.Contains("no hero tank with id 999"));
    ASSERT_EQ(Container()->childCount(), 1);
    EXPECT_EQ(Container()->GetChild(0)->gameObject()->name(), "Tank_02_model");
    EXPECT_EQ(rig->hero->heroTankMaxHealth, 1500.0f);
}

TEST_F(HeroSceneFixture, HeroWreckGivesEveryPartABodyAndTheCrashMaterial) {
    // The model must be built before it can be wrecked, and the wait also lets the muzzle search
    // finish.
    world.RunSeconds(0.3);
    rig->hero->DestroyHeroTank();
    const auto parts = rig->container->GetComponentsInChildren<eng::MeshRenderer>();
    ASSERT_EQ(parts.size(), 3u);
    auto crash = eng::Assets::Load<eng::Material>("Materials/TankCrush");
    auto paint = eng::Assets::Load<eng::Material>("Materials/HeroTank");
    ASSERT_TRUE(crash && paint);
    std::shared_ptr<eng::Material> shared;
    for (eng::MeshRenderer* r : rig->hero->gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
        auto* collider = r->GetComponent<eng::MeshCollider>();
        ASSERT_TRUE(collider) << r->gameObject()->name();
        EXPECT_TRUE(collider->convex());
        auto* body = r->GetComponent<eng::Rigidbody>();
        ASSERT_TRUE(body) << r->gameObject()->name();
        EXPECT_FLOAT_EQ(body->mass(), 30.0f);
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        // The first part supplies the reference and every later part must carry the very same
        // material object, so the wreck uses one material and not one per part.
        if (!shared) shared = r->sharedMaterial();
        EXPECT_EQ(r->sharedMaterial(), shared);
    }
    ASSERT_TRUE(shared);
    // The wreck's material is a separate object that takes its shader and crash texture from the
    // TankCrush asset and its main texture from the hero's paint. Writing the paint into the
    // loaded asset itself would change it for everything else that uses it.
    EXPECT_NE(shared, crash);
    EXPECT_EQ(shared->shaderName, crash->shaderName);
    EXPECT_EQ(shared->GetTexture("_CrashTex"), crash->GetTexture("_CrashTex"));
    EXPECT_EQ(shared->GetTexture("_MainTex"), paint->mainTexture());
    // The animator has to be off, or it could go on posing parts that their rigid bodies now move.
    EXPECT_FALSE(rig->container->GetComponent<eng::Animator>()->enabled());
    ASSERT_TRUE(eng::GameObject::Find("Boom_effect"));
    // The explosion is still there after 6.5 s and gone by 7.5 s, so its lifetime ends between the
    // two.
    world.RunSeconds(6.5);
    EXPECT_TRUE(eng::GameObject::Find("Boom_effect"));
    world.RunSeconds(1.0);
    EXPECT_FALSE(eng::GameObject::Find("Boom_effect"));
    // The parts fall apart under gravity.
    EXPECT_LT(parts[0]->transform()->position().y, 0.0f);
}

}  // namespace
}  // namespace tg
