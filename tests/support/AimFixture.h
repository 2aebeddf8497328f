/*
 * Builds a playable aiming scene in code and steps it at a fixed rate while logging what the shots
 * leave behind. SetUp clears static state and fixes the resolution and random seed; Build then
 * creates the objects and brings the hero to a loaded, in-game state, and only after that can Aim
 * and Release work the fire button. Frame and Seconds run Record after every step, which fills
 * spawned and shakeStarts; frames run straight on the world are not watched. The small subclasses
 * replace calls of the display, screen manager and tank with counters or fixed answers.
 */
#pragma once
// A tank-mode level rig for the aiming camera and the scope: main camera under
// "Operator", the hero with its state, the scope rig, a heads-up display with the
// fire button, a screen manager, the sound catalogue, the level container and the
// shake. Touches go in through the input layer as a player's finger.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/input/InputInjector.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "game/MainValues.h"
#include "hero/ButtonToShotUI.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "hero/MainUI.h"
#include "hero/OperatorController.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "screens/UIManager.h"
#include "support/GameFixture.h"

namespace tg::test {

using ST = AudioManager::SoundTypes;

// A display that counts the reload bar's start and end.
class AimMainUI : public MainUI {
public:
    int reloadBars = 0;
    int barsDisabled = 0;
    // Neither override calls the base, so the real bar stays untouched and only the counts change.
    void enableReloadBar() override { ++reloadBars; }
    void disableBar() override { ++barsDisabled; }
};

// A screen manager answering the named calls of the fire control (registered in the test).
class AimUIManager : public UIManager {
    TG_COMPONENT(AimUIManager)
public:
    int hideLobby = 0;
    // One entry per call, in call order, so a test can check the whole sequence and not just the
    // last state.
    std::vector<int> reloadButtonStates;
    void HideLobby() override {
        ++hideLobby;
        GameManager::gameState = GameManager::GameState::InGame;
    }
    void SetRoloadButtonState(bool on) override { reloadButtonStates.push_back(on); }
};

// An enemy tank whose prediction of the next hit answers as the test says.
class AimEnemyTank : public EnemyTank {
public:
    bool killsNext = false;
    bool CheckIfHit() override { return killsNext; }
};

// What the level container received: name, game time of its arrival, offset from the camera.
struct Spawned {
    std::string name;
    double time = 0;
    // Taken at the end of the frame in which the object was first seen, so it includes any
    // movement within that frame.
    eng::Vector3 offset;
    // Not owned and possibly destroyed since; the copied name, time and offset stay usable.
    eng::GameObject* object = nullptr;
};

class AimFixture : public GameFixture {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        GameFixture::SetUp();
        // Static state outlives a test, so it is cleared before the first object exists and again
        // before the base tears down.
        ResetAimStatics();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        // FireCentre and Middle are pixel positions for this resolution and must change with it.
        eng::Device::SetResolution(1080, 1920);
        eng::Random::InitState(11);
        MainValues::mv = std::make_unique<MainValues>();
    }
    void TearDown() override {
        ResetAimStatics();
        GameFixture::TearDown();
    }
    static void ResetAimStatics() {
        CameraControll::ResetStaticsForTest();
        GameController::ResetStaticsForTest();
        CamShake::ResetStaticsForTest();
        LevelContainer::ResetStaticsForTest();
    }

    // Builds the rig and runs the first frame. `helperDistance` > 0 places a "FovHelper" marker.
    void Build(float helperDistance = 0) {
        audio = eng::GameObject::Create("Audio")->AddComponent<AudioManager>();
        for (ST kind : {ST::HeroFireGun, ST::HeroFireGunThree, ST::HeroFireRocket, ST::HeroFireLaser, ST::HeroReload,
                        ST::HeroStartAim, ST::HeroEndAim}) {
            AudioManager::Sounds s;
            s.soundID = kind;
            // The clip is named after its kind because Played finds a sound by that name.
            s.audioClips = {eng::AudioClip::Create(std::string(AudioManager::SoundTypeName(kind)), 30.0f)};
            audio->soundsList.push_back(s);
        }
        level = eng::GameObject::Create("Level")->AddComponent<LevelContainer>();
        shake = eng::GameObject::Create("Shake")->AddComponent<CamShake>();

        canvasGo = eng::GameObject::Create("Canvas");
        canvasGo->SetLayer(5);
        canvasGo->AddComponent<eng::Canvas>();
        ui = canvasGo->AddComponent<AimMainUI>();
        scope = eng::GameObject::Create("Scope", canvasGo->transform());
        exitBtn = eng::GameObject::Create("EXIT_btn", scope->transform());
        exitBtn->AddComponent<eng::Button>();
        exitTrigger = exitBtn->AddComponent<eng::EventTrigger>();
        exitTrigger->SetEnabled(false);
        scope->SetActive(false);
        ui->scope = scope;
        shotWindows = eng::GameObject::Create("ShotWindows", canvasGo->transform());
        shotWindows->SetActive(false);
        ui->shotWindows = shotWindows;
        fire = eng::GameObject::Create("Fire", canvasGo->transform());
        fire->SetLayer(5);
        auto* r = fire->AddComponent<eng::RectTransform>();
        r->SetSizeDelta({200, 200});
        // Measured from the screen centre (540, 960), this puts the button's middle at (940, 160),
        // the point FireCentre touches.
        r->SetAnchoredPosition({400, -800});
        fire->AddComponent<eng::Image>();
        fireButton = fire->AddComponent<eng::Button>();
        fire->AddComponent<ButtonToShotUI>();

        screens = eng::GameObject::Create("UI")->AddComponent<AimUIManager>();
        screens->helperLayer = eng::GameObject::Create("Helper");
        screens->optionsButton = eng::GameObject::Create("Options");
        screens->reloadButton = eng::GameObject::Create("Reload");
        cross = eng::GameObject::Create("CROSS");

        auto* rig = eng::GameObject::Create("Rig");
        op = eng::GameObject::Create("Operator", rig->transform());
        camGo = eng::GameObject::Create("Main Camera", op->transform());
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<eng::Camera>();
        cc = camGo->AddComponent<CameraControll>();
        if (helperDistance > 0)
            eng::GameObject::Create("FovHelper")->transform()->SetPosition(eng::Vector3(0, 0, helperDistance));

        scopeRig = eng::GameObject::Create("Operator rig")->AddComponent<OperatorController>();
        auto* heroGo = eng::GameObject::Create("Hero");
        heroGo->SetTag("Player");
        hero = heroGo->AddComponent<Hero>();
        hc = heroGo->AddComponent<HeroController>();
        hc->operatorController = scopeRig->gameObject();
        firePoint = eng::GameObject::Create("FirePoint", heroGo->transform());

        // The components start in this frame. State, bullets and ammo are set after it, so nothing
        // done on starting can overwrite them.
        world.Frame(kDt);
        GameManager::gameState = GameManager::GameState::InGame;
        hero->firePoint = firePoint;
        // Limit and ammo are both 4, so the hero begins with a full magazine.
        hero->bulletsMax = 4;
        hc->SetAmmo(4);
        // Past the refill guard of the first frame.
        world.RunSeconds(1.6, kDt);
    }

    // A registered enemy tank at distance 30 ahead, hit on "Tank tower" or on its hull.
    AimEnemyTank* AddTank(bool onTower, bool killsNext, bool boss) {
        auto* go = eng::GameObject::Create("Enemy tank");
        go->transform()->SetPosition(eng::Vector3(0, 0, 30));
        auto* rb = go->AddComponent<eng::Rigidbody>();
        // Kinematic, so gravity and collisions do not move the tank from distance 30.
        rb->SetKinematic(true);
        // The part sits at the tank's own position and carries the collider, so a ray straight
        // ahead meets it, and its name alone tells tower from hull.
        auto* part = eng::GameObject::Create(onTower ? "Tank tower" : "Hull", go->transform());
        part->AddComponent<eng::BoxCollider>();
        auto* tank = go->AddComponent<AimEnemyTank>();
        tank->killsNext = killsNext;
        tank->boss = boss;
        GameManager::tanks.push_back(go);
        return tank;
    }

    eng::Vector2 FireCentre() const { return {940, 160}; }
    eng::Vector2 Middle() const { return {540, 960}; }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kDt);
            Record();
        }
    }
    // The added 0.5 rounds to the nearest frame: 0.35 s is 21 frames even if the division comes
    // out just under 21.
    void Seconds(double s) { Frame(static_cast<int>(s / kDt + 0.5)); }
    // Fire button down and held until the zoom-in completes.
    void Aim() {
        eng::InputInjector::TouchDown(0, FireCentre());
        Frame(1);
        Seconds(0.35);
        // A fatal check in a helper returns only from the helper; the calling test goes on unless
        // it looks at HasFatalFailure.
        ASSERT_EQ(cc->OperState(), CameraControll::StateOperType::aiming);
    }
    void Release(int finger = 0) {
        eng::InputInjector::TouchUp(finger);
        Frame(1);
    }

    // Watches the level container and the shake after every frame.
    void Record() {
        const double now = eng::Time::timeAsDouble();
        // The scan runs after the frame, so a child both added and destroyed within it goes
        // unseen. One that arrived during Build and is still there is logged by the first Frame
        // call, with that call's time.
        for (eng::Transform* child : level->transform()->children()) {
            eng::GameObject* go = child->gameObject();
            // The insert reports true only the first time, so an object is logged once however
            // many frames it lives.
            if (seen_.insert(go).second)
                spawned.push_back({go->name(), now, go->transform()->position() - camGo->transform()->position(), go});
        }
        // The same start value seen over many frames is held once, so the set's size is the number
        // of different starts.
        if (shake->timeRotateZStart > 0) shakeStarts.insert(shake->timeRotateZStart);
    }
    std::vector<Spawned> SpawnedNamed(const std::string& prefix) const {
        std::vector<Spawned> out;
        // Searching from position 0 matches a prefix only, so names with an added ending are found
        // too, and an empty prefix returns everything.
        for (const Spawned& s : spawned)
            if (s.name.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    // Sources of this kind on the hero object that played.
    int Played(ST kind) const {
        // Counts sources, not plays: one source that played three times adds 1.
        int n = 0;
        for (auto* s : hero->gameObject()->GetComponents<eng::AudioSource>())
            if (s->clip && s->clip->name == AudioManager::SoundTypeName(kind) && s->playCount() > 0) ++n;
        return n;
    }

    // Plain pointers to objects owned by the scene, null until Build has run.
    AudioManager* audio = nullptr;
    LevelContainer* level = nullptr;
    CamShake* shake = nullptr;
    eng::GameObject* canvasGo = nullptr;
    AimMainUI* ui = nullptr;
    eng::GameObject* scope = nullptr;
    eng::GameObject* exitBtn = nullptr;
    eng::EventTrigger* exitTrigger = nullptr;
    eng::GameObject* shotWindows = nullptr;
    eng::GameObject* fire = nullptr;
    eng::Button* fireButton = nullptr;
    AimUIManager* screens = nullptr;
    eng::GameObject* cross = nullptr;
    eng::GameObject* op = nullptr;
    eng::GameObject* camGo = nullptr;
    eng::Camera* cam = nullptr;
    CameraControll* cc = nullptr;
    OperatorController* scopeRig = nullptr;
    Hero* hero = nullptr;
    HeroController* hc = nullptr;
    eng::GameObject* firePoint = nullptr;
    std::vector<Spawned> spawned;
    std::set<float> shakeStarts;

private:
    // Addresses used only to tell objects apart, never followed.
    std::set<const void*> seen_;
};

}  // namespace tg::test
