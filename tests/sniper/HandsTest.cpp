// The first-person rig from its template: the hands' animation events drive the revolver.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "battlefield/Barrel_explosiv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "game/GameController.h"
#include "engine/demolition/DemolitionRigid.h"
#include "hero/ExplosionHelper.h"
#include "hero/HeroController.h"
#include "sniper/Human.h"
#include "sniper/CameraControllFps.h"
#include "support/HitFakes.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

class HandsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameController::ResetStaticsForTest();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        rig = eng::Instantiate(eng::Resources::LoadTemplate("Sniper/FpsRig"));
        eng::Instantiate(eng::Resources::LoadTemplate("Sniper/AimPoints"));
        auto* barrel = eng::GameObject::Create("barrel");
        barrel->SetTag("explosiv");
        barrel->transform()->SetPosition(eng::Vector3(0, 1.6f, 10));
        barrel->AddComponent<eng::BoxCollider>();
        ignitions = &barrel->AddComponent<test::CountingBarrel>()->ignitions;
        Frame();
        cam = eng::Camera::main()->GetComponent<CameraControllFps>();
    }
    void TearDown() override {
        GameController::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    // One frame; the side of every revolver bullet that appeared in it is noted.
    void Frame() {
        world.Frame(1.0 / 60.0);
        for (eng::GameObject* go : eng::AllObjects()) {
            if (!go || go->name() != "Bullet" || !seen.insert(go).second) continue;
            sides += go->transform()->position().x < 0 ? 'L' : 'R';
        }
    }

    eng::GameObject* rig = nullptr;
    CameraControllFps* cam = nullptr;
    const int* ignitions = nullptr;
    std::set<eng::GameObject*> seen;
    std::string sides;
};

TEST_F(HandsTest, HandsAlternateReloadAndResumeWithAFullMagazine) {
    ASSERT_TRUE(cam);
    eng::InputInjector::MouseMove({540, 800});  // the finger lands where the pointer is: no jump
    for (int i = 0; i < 120; ++i) Frame();  // past the first refill's guard
    eng::InputInjector::TouchDown(0, {540, 800});
    std::vector<int> reloadFrames;
    for (int i = 0; i < 240; ++i) {
        Frame();
        if (cam->IsReloadAmo()) reloadFrames.push_back(i);
    }
    // Four rounds alternating from the right hand, the reload, then four more.
    ASSERT_GE(sides.size(), 8u) << sides;
    EXPECT_EQ(sides.substr(0, 8), "RLRLRLRL");
    EXPECT_EQ(*ignitions, static_cast<int>(sides.size()));
    ASSERT_FALSE(reloadFrames.empty());
    int reloadLength = 1;  // the first reload's frames in a row
    while (reloadLength < static_cast<int>(reloadFrames.size()) &&
           reloadFrames[static_cast<size_t>(reloadLength)] == reloadFrames.front() + reloadLength)
        ++reloadLength;
    EXPECT_GE(reloadLength, 60);  // the reload animation
    EXPECT_LE(reloadLength, 80);
    EXPECT_EQ(cam->ShotsFired(), static_cast<int>(sides.size()));

    // Lifting the finger stops the hands.
    eng::InputInjector::TouchUp(0);
    for (int i = 0; i < 30; ++i) Frame();
    const size_t shots = sides.size();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(sides.size(), shots);
}

// A shell's demolition impact on the held load of a rifle level brings it down on the group.
TEST_F(HandsTest, ImpactOnTheHeldLoadDropsItOnTheBanditsBelow) {
    auto* ground = eng::GameObject::Create("Ground");
    ground->transform()->SetPosition(eng::Vector3(0, -0.5f, 50));
    ground->transform()->SetLocalScale(eng::Vector3(50, 1, 50));
    ground->AddComponent<eng::BoxCollider>();
    eng::GameObject* load = eng::Instantiate(eng::Resources::LoadTemplate("Sniper/FallingKiller"), eng::Vector3(0, 6, 50),
                                             eng::Quaternion::identity());
    eng::GameObject* bandit =
        eng::Instantiate(eng::Resources::LoadTemplate("Sniper/Bandit"), eng::Vector3(0, 0, 50), eng::Quaternion::identity());
    Frame();
    for (int i = 0; i < 60; ++i) Frame();
    auto* person = bandit->GetComponent<Human>();
    EXPECT_FALSE(person->IsDead());  // held
    const eng::Vector3 at = load->transform()->position();
    ExplosionHelper::DemolitionImpact(load->GetComponent<eng::DemolitionRigid>(), at, at, eng::Vector3(0, -1, 0));
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_TRUE(person->IsDead());
    EXPECT_EQ(GameController::gameController->CountKillEnemy(), 1);
}

}  // namespace
}  // namespace tg
