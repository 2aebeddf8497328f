#pragma once
// A small tank-mode level for hero tests: main camera with a spy aiming camera,
// spy screens, the display on "Canvas" (scope strip and corners, shooting panel
// with the health bar, reload bar, rate-us stars) and the hero with its container.
// The spies' kinds are registered in tests/hero/HeroSpyKinds.cpp.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "hero/HeroHealBar.h"
#include "hero/MainUI.h"
#include "screens/UIManager.h"

namespace tg::test {

class SpyCam : public CameraControll {
public:
    int places = 0;
    void gunGoToPlace() override { ++places; }
};

// Screens that count what the hero asks of them by name; the defeat sets Lose as the real one does.
class SpyScreens : public UIManager {
    TG_COMPONENT(SpyScreens)
public:
    int showLose = 0;
    int lastHp = 0;
    int startReload = 0;
    std::vector<int> closeRateUs;
    void ShowLose() override {
        ++showLose;
        GameManager::gameState = GameManager::GameState::Lose;
    }
    void UpdateLastHpUi() override { ++lastHp; }
    void StartReload() override { ++startReload; }
    void CloseRateUs(bool rated) override { closeRateUs.push_back(rated); }
};

class SpyUI : public MainUI {
public:
    int corners = 0;
    int refills = 0;
    std::vector<int> shown;
    void setDamageHeroUI(eng::Ref<eng::Transform> tr) override {
        ++corners;
        MainUI::setDamageHeroUI(tr);
    }
    void reloadAmoUi() override {
        ++refills;
        MainUI::reloadAmoUi();
    }
    void setAmoUI(int num) override {
        shown.push_back(num);
        MainUI::setAmoUI(num);
    }
};

// Counts restarts of a corner's fade.
class FlashSpy : public eng::Component {
    TG_COMPONENT(FlashSpy)
public:
    int begins = 0;
    void Begin() { ++begins; }
};

struct HeroRig {
    eng::GameObject* camera = nullptr;
    SpyCam* cam = nullptr;
    SpyScreens* screens = nullptr;
    SpyUI* ui = nullptr;
    eng::RectTransform* strip = nullptr;
    eng::GameObject* corners[5] = {};
    eng::Image* barImage = nullptr;
    eng::GameObject* stars[6] = {};
    Hero* hero = nullptr;
    eng::GameObject* container = nullptr;
    HeroController* hc = nullptr;

    static eng::GameObject* Child(eng::GameObject* parent, const std::string& name) {
        return eng::GameObject::Create(name, parent ? parent->transform() : nullptr);
    }

    // Built before the first frame; `withHero` false leaves out the hero.
    explicit HeroRig(bool withHero = true) {
        camera = eng::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<eng::Camera>();
        cam = camera->AddComponent<SpyCam>();
        screens = eng::GameObject::Create("Screens")->AddComponent<SpyScreens>();

        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        eng::GameObject* scope = Child(canvas, "Scope");
        eng::GameObject* bullets = Child(Child(scope, "Bullets_cont"), "b1");
        strip = bullets->AddComponent<eng::RectTransform>();
        strip->SetSizeDelta({60.0f, 40.0f});
        eng::GameObject* hitBars = Child(scope, "Hit_bars");
        for (int i = 1; i <= 4; ++i) {
            corners[i] = Child(hitBars, std::to_string(i));
            corners[i]->AddComponent<FlashSpy>();
            corners[i]->SetActive(false);
        }
        eng::GameObject* shot = Child(canvas, "Shot_windows");
        eng::GameObject* health = Child(shot, "Health");
        barImage = Child(health, "bar_base")->AddComponent<eng::Image>();
        health->AddComponent<HeroHealBar>();
        eng::GameObject* reload = Child(canvas, "Reload_bar");
        eng::GameObject* rate = Child(canvas, "Rate_window");
        eng::GameObject* starButtons = Child(Child(rate, "Window"), "Star_buttons");
        for (int i = 1; i <= 5; ++i) stars[i] = Child(starButtons, "Star_" + std::to_string(i));

        // Fields first, as the scene loader does, then creation.
        canvas->SetActive(false);
        ui = canvas->AddComponent<SpyUI>();
        ui->scope = scope;
        ui->shotWindows = shot;
        ui->reloadBar = reload;
        ui->rate_window = rate;
        canvas->SetActive(true);

        if (!withHero) return;
        eng::GameObject* heroObject = eng::GameObject::Create("Hero");
        container = Child(heroObject, "tankContainer");
        container->SetTag("Player");
        container->AddComponent<eng::Animator>();
        heroObject->SetActive(false);
        hero = heroObject->AddComponent<Hero>();
        hero->tankContainer = container;
        hc = container->AddComponent<HeroController>();
        heroObject->SetActive(true);
    }

    int Lit() const {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += stars[i]->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace tg::test
