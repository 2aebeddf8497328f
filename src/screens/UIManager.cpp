#include "screens/UIManager.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/QualitySettings.h"
#include "engine/Singleton.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(UIManager, k) {
    k.Field("lose", &UIManager::lose);
    k.Field("winStandart", &UIManager::winStandart);
    k.Field("winBonus", &UIManager::winBonus);
    k.Field("winTank", &UIManager::winTank);
    k.Field("lobby", &UIManager::lobby);
    k.Field("tanksLeftText", &UIManager::tanksLeftText);
    k.Field("moneyBar", &UIManager::moneyBar);
    k.Field("helperLayer", &UIManager::helperLayer);
    k.Field("shootHeader", &UIManager::shootHeader);
    k.Field("optionsButton", &UIManager::optionsButton);
    k.Field("reloadButton", &UIManager::reloadButton);
    k.Field("scopeLayer", &UIManager::scopeLayer);
    k.Field("shopButton", &UIManager::shopButton);
    k.Field("cross", &UIManager::cross);
    k.Method("UpdateUIForGameState", &UIManager::UpdateUIForGameState);
    k.Method("HideForSlowMo", &UIManager::HideForSlowMo);
    k.Method("HideAll", &UIManager::HideAll);
}

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

void UIManager::Awake() {
    eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins);
    if (!(GameManager::Instance && GameManager::Instance->noShadows))
        eng::QualitySettings::SetShadows(eng::ShadowQuality::HardOnly);
}

void UIManager::UpdateUIForGameState() {
    using S = GameManager::GameState;
    switch (GameManager::gameState) {
        case S::InGame:
            Show(lobby, false), Show(lose, false), Show(moneyBar, false);
            Show(helperLayer, true), Show(optionsButton, true), Show(reloadButton, true);
            break;
        case S::Win:
            Show(shootHeader, false), Show(helperLayer, false), Show(optionsButton, false);
            Show(reloadButton, false), Show(scopeLayer, false);
            ShowWin();
            Show(moneyBar, true);
            break;
        case S::Lose:
            Show(shootHeader, false), Show(helperLayer, false), Show(optionsButton, false);
            Show(reloadButton, false), Show(moneyBar, false), Show(scopeLayer, false);
            Show(lose, true);
            break;
        case S::Lobby:
            Show(lobby, true), Show(helperLayer, true), Show(optionsButton, true), Show(moneyBar, true);
            if (eng::GameObject* tap = eng::GameObject::Find("TapToStart")) tap->SetActive(true);
            Show(shopButton, true);
            Show(shootHeader, false), Show(reloadButton, false);
            if (GameManager::Instance) GameManager::Instance->EventMainWindow();
            break;
        case S::SlowMo:
        case S::PreWin:
            break;
    }
}

void UIManager::ShowWin() {
    const int L = MainValues::mv ? MainValues::mv->globalLevel : 1;
    eng::Ref<eng::GameObject> screen = winStandart;
    if (L <= 24) {
        if (MainValues::mv && Contains(MainValues::mv->fillBoxOpenOnLevels, L)) screen = winTank;
        else if (GameManager::Instance && Contains(GameManager::Instance->bonusLevels, L)) screen = winBonus;
    } else {
        const int k = (L - 24) % 9;
        if (k == 0) screen = winTank;
        else if (k == 1 || k == 4 || k == 7) screen = winBonus;
    }
    Show(screen, true);
}

void UIManager::HideForSlowMo() {
    Show(helperLayer, false), Show(optionsButton, false), Show(scopeLayer, false);
    Show(reloadButton, false), Show(cross, false);
}

void UIManager::HideAll() { eng::Log::Info("Hide all"); }

void UIManager::UpdateLeftTanksText() {
    if (!tanksLeftText) return;
    const int killed = Hero::Instance ? Hero::Instance->killedEnemys : 0;
    const int max = GameManager::Instance ? GameManager::Instance->maxEnemysOnLevel : 0;
    tanksLeftText->text = std::to_string(killed) + "/" + std::to_string(max);
}

}  // namespace tg
