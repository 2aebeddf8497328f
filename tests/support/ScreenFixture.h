#pragma once
// A level's interface for screen tests: game manager, analytics, advertising
// front end, an inactive hero, and a screen manager on a 1080 x 1920 canvas.
// Buttons are bound by name as scene data binds them and pressed through the
// input layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/input/InputInjector.h"
#include "engine/core/PlatformBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "platform/AdMediation.h"
#include "platform/Device.h"
#include "platform/MobileAnalytics.h"
#include "platform/Settings.h"
#include "screens/Fade.h"
#include "screens/MoneySpawn.h"
#include "support/GameFixture.h"

namespace tg::test {

class ScreenFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetScreenStatics();
        eng::Settings::Mutable().adSdkKey = "k3y-0123456789";
        eng::Settings::Mutable().rewardedUnitId = "0123456789abcdef";
        eng::Device::SetResolution(1080, 1920);
        world.Service<eng::PlatformBridge>();  // ads tick with the frames
        MainValues::mv = std::make_unique<MainValues>();
        gm = MakeGameManager();
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsSend>();
        ads = eng::GameObject::Create("Ads")->AddComponent<AdsUnit>();
        auto* heroGo = eng::GameObject::Create("Hero");
        heroGo->SetActive(false);  // stats are set by hand, not from a tank
        hero = heroGo->AddComponent<Hero>();
        Hero::Instance = hero;
        canvas = eng::GameObject::Create("Canvas");
        canvas->SetLayer(5);
        canvas->AddComponent<eng::Canvas>();
        ui = canvas->AddComponent<UIManager>();
        ui->moneyText = Label("Money", canvas);
        ui->shootHeader = eng::GameObject::Create("ShootHeader", canvas->transform());
        ui->shootHeader->SetActive(false);
    }

    void TearDown() override {
        ResetScreenStatics();
        GameFixture::TearDown();
    }
    static void ResetScreenStatics() {
        Fade::ResetStaticsForTest();
        MoneySpawn::ResetStaticsForTest();
        eng::Time::SetTimeScale(1.0f);
    }

    eng::GameObject* Element(const std::string& name, eng::GameObject* parent, eng::Vector2 pos = {}) {
        auto* go = eng::GameObject::Create(name, parent->transform());
        go->SetLayer(5);
        auto* r = go->AddComponent<eng::RectTransform>();
        r->SetSizeDelta(eng::Vector2(100, 100));
        r->SetAnchoredPosition(pos);
        return go;
    }
    eng::Text* Label(const std::string& name, eng::GameObject* parent) {
        return Element(name, parent)->AddComponent<eng::Text>();
    }
    // A button at `pos` (canvas units from the centre) that calls `method` of `kind` on `target`.
    eng::Button* ButtonTo(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::GameObject* target,
                          const std::string& kind, const std::string& method) {
        auto* go = Element(name, parent, pos);
        go->AddComponent<eng::Image>();
        auto* b = go->AddComponent<eng::Button>();
        b->onClick.AddPersistentListener(eng::PersistentListener{target, target->name(), kind, method, {}});
        return b;
    }
    // The cover a victory screen fades in on its way out.
    Fade* FadeCover() {
        auto* cover = Element("Fade", canvas);
        auto* group = cover->AddComponent<eng::CanvasGroup>();
        auto* fade = cover->AddComponent<Fade>();
        fade->canvasGroup = group;
        return fade;
    }
    // A pool of `coins` hidden coins that money flies from.
    MoneySpawn* CoinPool(int coins) {
        auto* pool = Element("Coins", canvas);
        for (int i = 0; i < coins; ++i) Element("Coin" + std::to_string(i), pool)->SetActive(false);
        return pool->AddComponent<MoneySpawn>();
    }
    void Tap(eng::Vector2 pos) {
        eng::InputInjector::Tap(eng::Vector2(540, 960) + pos);
        world.RunFrames(2);
    }
    // Loads a rewarded advertisement through the simulated network.
    void MakeAdReady() {
        world.RunSeconds(0.1);
        ads->InitOtherAds();
        world.RunSeconds(1.5);
        ASSERT_TRUE(ads->IsRewardedAdReady());
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : eng::MobileAnalytics::Instance().Sent()) out.push_back(r.event);
        return out;
    }
    static std::string TextParam(const eng::AnalyticsRecord& r, const char* key) {
        const auto* v = r.params.Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
    }
    static int IntParam(const eng::AnalyticsRecord& r, const char* key) {
        const auto* v = r.params.Find(key);
        return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : Events()) n += e == event;
        return n;
    }

    GameManager* gm = nullptr;
    AdsUnit* ads = nullptr;
    Hero* hero = nullptr;
    eng::GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace tg::test
