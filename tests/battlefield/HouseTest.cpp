// Houses: the window watch, bursting glass, the fall sound, the dust emitter and
// the game's demolition and fracture hooks, alone and behind a real shell.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battlefield/House.h"
#include "battlefield/WindowsConnections.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/render/ParticleSystem.h"
#include "game/CamShake.h"
#include "SceneryFixture.h"
#include "support/HitFakes.h"

namespace tg {
namespace {

using eng::DemolitionRigid;
using eng::DemolitionSimulationType;
using eng::Vector3;

class HouseTest : public test::SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        test::HitLog::entries.clear();
        eng::GameObject* d = eng::GameObject::Create("Dust");
        dust = d->AddComponent<eng::ParticleSystem>();
        dust->main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        dust->main.startLifetime = 100;
        dust->emission.rateOverTime = 0;
        d->AddComponent<DustParticle>();
        eng::GameObject* rig = eng::GameObject::Create("House shake");
        rig->AddComponent<CamShake>();
    }
    void TearDown() override {
        test::HitLog::entries.clear();
        SceneryFixture::TearDown();
    }
    House* MakeHouse(Vector3 at = {0, 0, 10}) {
        eng::GameObject* go = eng::GameObject::Create("House");
        go->transform()->SetPosition(at);
        auto* h = go->AddComponent<test::FakeHouse>();
        h->coordUV = {0.5f, 0.25f};
        eng::GameObject* c = eng::GameObject::Create("Centre", go->transform());
        c->transform()->SetPosition(at + Vector3(0, 1, 0));
        h->center = c;
        return h;
    }
    // A wall part held in place until an impact activates it.
    DemolitionRigid* Part(const char* name, Vector3 at, eng::Transform* parent, Vector3 size = {1, 1, 0.3f}) {
        eng::GameObject* go = Block(name, at, size, parent);
        DemolitionRigid::Settings st;
        st.simulationType = DemolitionSimulationType::Kinematic;
        st.activateByImpact = true;
        return go->AddComponent<DemolitionRigid>(st);
    }
    // A window on `walls` with `pieces` glass pieces below its first child.
    WindowsConnections* Window(House* h, std::vector<eng::GameObject*> walls, Vector3 at, int pieces = 2) {
        eng::GameObject* go = Block("Windows", at, {0.8f, 0.8f, 0.1f}, h->transform());
        eng::GameObject* glass = eng::GameObject::Create("Glass", go->transform());
        for (int i = 0; i < pieces; ++i) {
            eng::GameObject* p = Block("Pane", at + Vector3(0.2f * static_cast<float>(i), 0, 0), {0.2f, 0.2f, 0.05f},
                                       glass->transform());
            p->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        }
        glass->SetActive(false);
        auto* w = go->AddComponent<WindowsConnections>();
        for (auto* wall : walls) w->connectedWalls.emplace_back(wall);
        w->house = h;
        return w;
    }
    int Bursts() const {
        int n = 0;
        for (const auto& s : news) n += s.rfind("window", 0) == 0;
        return n;
    }

    eng::ParticleSystem* dust = nullptr;
};

TEST_F(HouseTest, CompareVectorsRoundsToTenthsHalfToEven) {
    struct Case {
        float a, b;
        bool equal;
    };
    for (Case c : {Case{1.04f, 1.06f, false}, Case{1.02f, 1.04f, true}, Case{1.05f, 1.0f, true},
                   Case{0.25f, 0.2f, true}, Case{0.75f, 0.8f, true}, Case{-0.04f, 0.04f, true}, Case{2.0f, 2.1f, false}}) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(House::CompareVectors({c.a, 0, 0}, {c.b, 0, 0}), c.equal);
        EXPECT_EQ(House::CompareVectors({0, 5, c.a}, {0, 5, c.b}), c.equal);
    }
}

TEST_F(HouseTest, WindowsBurstOnePerFrame) {
    House* h = MakeHouse();
    std::vector<eng::GameObject*> walls;
    for (int i = 0; i < 3; ++i) walls.push_back(Block("Wall", {static_cast<float>(i) * 2, 1, 10}, {1, 1, 0.3f}));
    for (int i = 0; i < 3; ++i) Window(h, {walls[static_cast<size_t>(i)]}, {static_cast<float>(i) * 2, 1, 9.8f});
    // A fourth window hangs on the first two walls.
    WindowsConnections* shared = Window(h, {walls[0], walls[1]}, {1, 1, 9.8f});
    Frames(1);
    ASSERT_EQ(h->partsList.size(), 5u);
    walls[0]->transform()->SetPosition({0.02f, 1, 10});  // rounds the same: stays
    Frames(2);
    EXPECT_EQ(Bursts(), 0);
    for (auto* w : walls) w->transform()->SetPosition(w->transform()->position() + Vector3(0, 0.5f, 0));
    std::vector<int> perFrame;
    for (int i = 0; i < 6; ++i) {
        const int before = Bursts();
        Frames(1);
        perFrame.push_back(Bursts() - before);
    }
    // Entries in order: wall 0, 1, 2, then the shared window's two; the shared
    // window bursts with its first wall and its second entry finds nothing to do.
    EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(h->partsList.empty());
    EXPECT_FALSE(shared->GetComponent<eng::MeshRenderer>()->enabled());
    EXPECT_FALSE(shared->GetComponent<eng::BoxCollider>()->enabled());
}

TEST_F(HouseTest, GlassFliesOutFromTheCentreAStepLater) {
    House* h = MakeHouse();
    eng::GameObject* wall = Block("Wall", {3, 1, 10});
    WindowsConnections* w = Window(h, {wall}, {3, 1, 9.8f});
    Frames(1);
    eng::Object::Destroy(wall);
    Frames(1);  // the wall goes at the end of this frame
    Frames(1);  // the window bursts
    eng::Transform* glass = w->transform()->GetChild(0);
    EXPECT_TRUE(glass->gameObject()->activeSelf());
    std::vector<eng::Rigidbody*> panes = glass->gameObject()->GetComponentsInChildren<eng::Rigidbody>();
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_TRUE(LevelContainer::partsList.empty());
    Frames(1);
    EXPECT_EQ(LevelContainer::partsList.size(), 2u);
    for (eng::Rigidbody* p : panes) {
        EXPECT_EQ(p->transform()->parent(), parts->transform());
        EXPECT_GT(p->velocity().x, 1.0f);  // away from the centre at x 0, flat
        EXPECT_NEAR(p->velocity().y, 0.0f, 1e-3f);
    }
}

TEST_F(HouseTest, FallSoundEnvelope) {
    House* h = MakeHouse();
    auto* src = h->gameObject()->AddComponent<eng::AudioSource>();
    src->clip = eng::AudioClip::Create("HouseFall", 30);
    src->loop = true;
    src->SetVolume(0.9f);
    h->houseFallSound = src;
    Frames(1);
    EXPECT_FLOAT_EQ(h->houseFallMaxVloume, 0.9f);
    h->PlayHouseFall();
    EXPECT_TRUE(src->isPlaying());
    std::vector<float> volume;  // after each frame
    for (int i = 0; i < 205; ++i) {
        Frames(1);
        volume.push_back(src->volume());
    }
    EXPECT_FLOAT_EQ(volume[40], 0.9f);  // 3.18 s left
    EXPECT_LT(volume[100], volume[60]);  // easing towards 0.2 between 3 and 1.5 s left
    EXPECT_GT(volume[120], 0.2f);
    EXPECT_FLOAT_EQ(volume[140], volume[126]);  // holds between 1.5 and 1 s left
    EXPECT_LT(volume[190], volume[160]);        // fades in the last second
    EXPECT_FALSE(src->isPlaying());
    // A call shortly before the end restarts the full 4 s at full volume.
    h->PlayHouseFall();
    for (int i = 0; i < 175; ++i) Frames(1);
    h->PlayHouseFall();
    EXPECT_FLOAT_EQ(src->volume(), 0.9f);
    EXPECT_FLOAT_EQ(h->houseFallSoundPlayTime, 4.0f);
    Frames(40);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume(), 0.9f);
}

TEST_F(HouseTest, CreatedPartsLearnTheirHouse) {
    House* h = MakeHouse();
    eng::GameObject* floor = eng::GameObject::Create("Floor", h->transform());
    DemolitionRigid* inside = Part("Wall", {0, 1, 10}, floor->transform());
    // Beside the house under the same parent: found among the parent's descendants.
    eng::GameObject* street = eng::GameObject::Create("Street");
    h->transform()->SetParent(street->transform());
    DemolitionRigid* beside = Part("Porch", {0, 1, 12}, street->transform());
    DemolitionRigid* alone = Part("Shed", {9, 1, 12}, nullptr);
    for (DemolitionRigid* r : {inside, beside}) {
        const auto data = DemolitionHooks::DataOf(r);
        EXPECT_EQ(data.house.get(), h);
        EXPECT_FLOAT_EQ(data.colorUV.x, 0.5f);
        EXPECT_FLOAT_EQ(data.colorUV.w, 0.251f);
    }
    EXPECT_FALSE(DemolitionHooks::DataOf(alone).house);
    EXPECT_FLOAT_EQ(DemolitionHooks::DataOf(alone).colorUV.z, 0.11f);
}

TEST_F(HouseTest, SimulatedPartBreaksWithDustShakeAndSoundUnlessItIsWhole) {
    House* h = MakeHouse();
    DemolitionRigid* wall = Part("Wall", {0, 1, 10}, h->transform());
    DemolitionRigid* floor = Part("Floor cls", {0, 0.2f, 10}, h->transform(), {3, 0.2f, 3});
    DemolitionRigid* floating = Part("Sign", {2, 2, 10}, h->transform());
    floating->useGravity = false;
    Frames(1);
    floor->Activate();
    floating->Activate();
    EXPECT_TRUE(floor->gameObject()->activeSelf());
    EXPECT_TRUE(floating->gameObject()->activeSelf());
    EXPECT_EQ(test::HitLog::Count("HouseFall"), 0);
    EXPECT_FALSE(CamShake::InstanceHouse->isRotatingX);
    wall->Activate();
    EXPECT_FALSE(wall->gameObject()->activeSelf());
    auto* options = wall->GetComponent<eng::FractureOptions>();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->noForce && options->dust);
    EXPECT_FLOAT_EQ(options->crossSectionUV.y, 0.25f);
    const int fragments = eng::Fracture::Get().pool()->transform()->childCount();
    EXPECT_GT(fragments, 1);
    EXPECT_EQ(dust->particleCount(), fragments);
    EXPECT_EQ(test::HitLog::Count("HouseFall"), 1);
    EXPECT_TRUE(CamShake::InstanceHouse->isRotatingX);
}

// noForce keeps the object's velocity even with a hit point and the layer's own
// push asked for; without it the fragments are pushed a physics step later.
TEST_F(HouseTest, FragmentPushFollowsNoForce) {
    for (bool noForce : {true, false}) {
        SCOPED_TRACE(noForce ? "noForce" : "pushed");
        eng::GameObject* go = Block("Crate", {noForce ? 0.f : 20.f, 1, 10}, {2, 2, 2});
        go->SetTag("Fracturable");
        auto* o = go->AddComponent<eng::FractureOptions>();
        o->noForce = noForce;
        o->localForce = noForce;  // the layer's own push would swamp the late one
        o->explosionForce = 50;
        o->hitPoint = go->transform()->position() + Vector3(0, 0, -1);
        o->direction = {0, 0, 1};
        o->mass = 2;
        Frames(1);
        const std::vector<eng::GameObject*> frags = eng::Fracture::Get().FractureObject(go);
        ASSERT_GT(frags.size(), 1u);
        std::vector<eng::Rigidbody*> bodies;
        for (auto* f : frags) bodies.push_back(f->GetComponent<eng::Rigidbody>());
        for (auto* f : frags) EXPECT_TRUE(f->CompareTag("Fracturable"));
        for (auto* b : bodies) EXPECT_FLOAT_EQ(b->mass(), 2.0f);
        if (noForce) {
            for (auto* b : bodies) EXPECT_NEAR(b->velocity().magnitude(), 0.0f, 1e-4f);
            Frames(1);
            for (auto* b : bodies) EXPECT_LT(b->velocity().magnitude(), 0.5f);  // gravity only
        } else {
            Frames(1);
            // From a point 3 ahead of the hit and 1 below: towards -z and up.
            for (auto* b : bodies) {
                EXPECT_LT(b->velocity().z, -2.0f);
                EXPECT_GT(b->velocity().y, 0.0f);
            }
        }
        EXPECT_EQ(dust->particleCount(), 0);  // no dust asked for
    }
}

// A hero shell at a house: parts near the impact come loose and break into
// pooled fragments with dust, windows on them burst on successive frames, and a
// floor part falls whole.
TEST_F(HouseTest, ShellAtAHouse) {
    House* h = MakeHouse({0, 0, 10});
    DemolitionRigid* a = Part("Wall A", {-0.4f, 1, 10}, h->transform());
    DemolitionRigid* b = Part("Wall B", {0.5f, 1, 10}, h->transform());
    DemolitionRigid* far = Part("Wall far", {4, 1, 10}, h->transform());
    DemolitionRigid* floor = Part("Floor cls", {0, 1.8f, 10.4f}, h->transform(), {2, 0.2f, 0.5f});
    floor->unyielding = true;  // impacts leave floors whole; only the hook could break one
    Window(h, {a->gameObject()}, {-0.4f, 2.5f, 9.8f});
    Window(h, {b->gameObject()}, {0.5f, 2.5f, 9.8f});
    Frames(1);

    HeroBullet* shell = FireShell({0, 1, 0});
    int burstFrames = 0;
    for (int i = 0; i < 10; ++i) {
        const int before = Bursts();
        Frames(1);
        EXPECT_LE(Bursts() - before, 1);
        burstFrames += Bursts() > before;
    }
    EXPECT_FALSE(shell->isStart);
    for (DemolitionRigid* r : {a, b}) {
        EXPECT_TRUE(r->isSimulated()) << r->gameObject()->name();
        EXPECT_FALSE(r->gameObject()->activeSelf()) << r->gameObject()->name();
    }
    EXPECT_FALSE(far->isSimulated());
    EXPECT_TRUE(floor->isSimulated());
    EXPECT_TRUE(floor->gameObject()->activeSelf());
    EXPECT_FALSE(floor->GetComponent<eng::FractureOptions>());
    const int fragments = eng::Fracture::Get().pool()->transform()->childCount();
    EXPECT_GE(fragments, 4);
    EXPECT_EQ(dust->particleCount(), fragments);
    EXPECT_EQ(Bursts(), 2);
    EXPECT_EQ(burstFrames, 2);
    EXPECT_GE(test::HitLog::Count("HouseFall"), 1);
}

}  // namespace
}  // namespace tg
