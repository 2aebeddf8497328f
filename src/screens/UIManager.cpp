/*
 * Decides which interface objects of a tank level are shown, mostly by switching them on and off
 * according to the static GameManager::gameState. Start settles the coin total, applies the state
 * once and may open the rating window; later, HideLobby and ShowLose set the state first and then
 * have UpdateUIForGameState apply it. Panels and windows share isOptionsOn and the global time
 * scale, so closing one that stopped time has to reset both. Many references may be empty, and a
 * missing hero, manager or object makes a step do nothing or fall back to a default.
 */
#include "screens/UIManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/SimpleTween.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/AudioManager.h"
#include "game/FpsCheck.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "hero/HeroTanks.h"
#include "hero/MainUI.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "screens/Fade.h"
#include "services/AdsUnit.h"
#include "screens/LobbyPreview.h"
#include "screens/Shop.h"
#include "screens/TankSelection.h"
#include "services/AnalyticsSend.h"

namespace tg {

TG_REGISTER_COMPONENT(UIManager, k) {
    k.Field("lose", &UIManager::lose);
    k.Field("winStandart", &UIManager::winStandart);
    k.Field("winBonus", &UIManager::winBonus);
    k.Field("winTank", &UIManager::winTank);
    k.Field("shop", &UIManager::shop);
    k.Field("lobby", &UIManager::lobby);
    k.Field("reloadBar", &UIManager::reloadBar);
    k.Field("moneyText", &UIManager::moneyText);
    k.Field("tanksLeftText", &UIManager::tanksLeftText);
    k.Field("moneyBar", &UIManager::moneyBar);
    k.Field("helperLayer", &UIManager::helperLayer);
    k.Field("shootHeader", &UIManager::shootHeader);
    k.Field("optionsButton", &UIManager::optionsButton);
    k.Field("reloadButton", &UIManager::reloadButton);
    k.Field("scopeLayer", &UIManager::scopeLayer);
    k.Field("shopButton", &UIManager::shopButton);
    k.Field("optionsLayer", &UIManager::optionsLayer);
    k.Field("reloadLayer", &UIManager::reloadLayer);
    k.Field("arrowContainer", &UIManager::arrowContainer);
    k.Field("attention", &UIManager::attention);
    k.Field("gdpr", &UIManager::gdpr);
    k.Field("rateUs", &UIManager::rateUs);
    k.Field("lastHP", &UIManager::lastHP);
    k.Field("cross", &UIManager::cross);
    k.Field("openByUserRate", &UIManager::openByUserRate);
    k.Method("UpdateUIForGameState", &UIManager::UpdateUIForGameState);
    k.Method("HideLobby", &UIManager::HideLobby);
    k.Method("HideForSlowMo", &UIManager::HideForSlowMo);
    k.Method("HideAll", &UIManager::HideAll);
    k.Method("ShowLose", &UIManager::ShowLose);
    k.Method("StartReload", &UIManager::StartReload);
    k.Method("SetRoloadButtonState", &UIManager::SetRoloadButtonState);
    k.Method("UpdateLastHpUi", &UIManager::UpdateLastHpUi);
    k.Method("UpdateLeftTanksText", &UIManager::UpdateLeftTanksText);
    k.Method("UpdateCoinsText", &UIManager::UpdateCoinsText);
    k.Method("SetActiveMoneyBar", &UIManager::SetActiveMoneyBar);
    k.Method("GoToNextLevel", &UIManager::GoToNextLevel);
    k.Method("UpdateAttention", &UIManager::UpdateAttention);
    k.Method("CloseShop", &UIManager::CloseShop);
    k.Method("UpdateLobbyStats", &UIManager::UpdateLobbyStats);
    k.Method("ShowAdsButton", &UIManager::ShowAdsButton);
    k.Method("HideAdsButton", &UIManager::HideAdsButton);
    k.Method("HideMoneyButton", &UIManager::HideMoneyButton);
    k.Method("OpenShop", &UIManager::OpenShop);
    k.Method("Restart", &UIManager::Restart);
    k.Method("GunGoToPlace", &UIManager::GunGoToPlace);
    k.Method("Hide", &UIManager::Hide);
    k.Method("HideCross", &UIManager::HideCross);
    k.Method("UpdateLevelText", &UIManager::UpdateLevelText);
    k.Method("SetTutorialState", &UIManager::SetTutorialState);
    k.Method("RestartLevelButton", &UIManager::RestartLevelButton);
    k.Method("SetMusicState", &UIManager::SetMusicState);
    k.Method("ShowRateUs", &UIManager::ShowRateUs);
    k.Method("CloseRateUs", &UIManager::CloseRateUs);
    k.Method("ShowGDPR", &UIManager::ShowGDPR);
    k.Method("AcceptGdpr", &UIManager::AcceptGdpr);
    k.Method("CloseGDPR", &UIManager::CloseGDPR);
    k.Method("OpenGdprLink", &UIManager::OpenGdprLink);
    k.Method("ShowOptions", &UIManager::ShowOptions);
    k.Method("ShowReload", &UIManager::ShowReload);
    k.Method("CloseOptionsNPause", &UIManager::CloseOptionsNPause);
    k.Method("HideReloadAndOptionsButton", &UIManager::HideReloadAndOptionsButton);
    k.Method("PauseGame", &UIManager::PauseGame);
    k.Method("ResumeGame", &UIManager::ResumeGame);
    k.Method("SetVibroState", &UIManager::SetVibroState);
}

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// A single dead robot may stay registered; it does not count here either way.
bool NoEnemyLeft() {
    return GameManager::tanks.empty() && GameManager::jeeps.empty() && GameManager::robot.empty() &&
           GameManager::soldiers.empty() && GameManager::airEnemies.empty();
}

// "TapToStart" is looked up among shown objects only, so once hidden it stays hidden.
void ShowTapToStart(bool on) {
    if (eng::GameObject* tap = eng::GameObject::Find("TapToStart")) tap->SetActive(on);
}

CameraControll* MainCameraControl() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->GetComponent<CameraControll>() : nullptr;
}

}  // namespace

void UIManager::Awake() {
    // NewestWins lets the manager of a newly loaded scene take over Instance from an earlier one.
    eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins);
    if (!(GameManager::Instance && GameManager::Instance->noShadows))
        eng::QualitySettings::SetShadows(eng::ShadowQuality::HardOnly);
}

void UIManager::Start() {
    // A scene without a frame-rate guard just keeps its shadows.
    if (FpsCheck::Instance) FpsCheck::Instance->StartFpsCheck();
    Show(lose, false);
    Show(lobby, false);
    if (MainValues::mv) {
        MainValues& mv = *MainValues::mv;
        // Coins are only raised here: 50 with a coinsCheck of 80 becomes 80, while 100 stays 100.
        // Clearing coinsCheck keeps the same amount from being applied again, and the total is
        // settled before the text is drawn from it.
        if (mv.coins < mv.coinsCheck) mv.coins = mv.coinsCheck;
        mv.coinsCheck = 0;
    }
    UpdateCoinsText();
    if (Fade::Instance) Fade::Instance->CameraFadeOut();
    // Hidden first, as the SlowMo and PreWin states leave the bar alone; Win and Lobby show it
    // again.
    SetActiveMoneyBar(false);
    UpdateUIForGameState();
    // Counted before the rule runs, so the rule's minimum of 2 includes this scene.
    if (GameManager::Instance) ++GameManager::Instance->lvlCountForRateUs;
    ApplyRateUsRule();
    if (MainValues::mv) SetMusicState(MainValues::mv->isAudioIsOn);
}

// Each case sets only the objects it names and leaves the rest as they were, so a state relies on
// what earlier ones left behind. An object added to one state must also be hidden in the others
// that should not show it.
void UIManager::UpdateUIForGameState() {
    using S = GameManager::GameState;
    switch (GameManager::gameState) {
        case S::InGame: {
            Show(lobby, false), Show(lose, false), Show(moneyBar, false);
            Show(helperLayer, true), Show(optionsButton, true), Show(reloadButton, true);
            if (MainUI* hud = GetComponent<MainUI>()) Show(hud->shotWindows, true);
            break;
        }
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
            ShowTapToStart(true);
            Show(shopButton, true);
            Show(shootHeader, false), Show(reloadButton, false);
            if (GameManager::Instance) GameManager::Instance->EventMainWindow();
            UpdateAttention();
            break;
        // These states keep the current screen; HideForSlowMo does the hiding for slow motion.
        case S::SlowMo:
        case S::PreWin:
            break;
    }
}

// Picks one victory screen by global level, taken as 1 when there is no MainValues. Up to level 24
// two lists decide, and the tank list wins when a level is in both. After that a cycle of nine
// applies: level 25 (k = 1), 28 and 31 give the bonus screen, 33 (k = 0) the tank screen, and 26
// the standard one.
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

void UIManager::HideLobby() {
    ShowTapToStart(false);
    // Leaving the lobby by the first aim must not take a locked tank into play.
    ConfirmOrRevertSelection();
    // The state is set before the refresh, which reads it. The refresh goes to Instance, which
    // need not be this object.
    GameManager::gameState = GameManager::GameState::InGame;
    if (Instance) Instance->UpdateUIForGameState();
}

void UIManager::HideForSlowMo() {
    Show(helperLayer, false), Show(optionsButton, false), Show(scopeLayer, false);
    Show(reloadButton, false), Show(cross, false);
}

void UIManager::HideAll() { eng::Log::Info("Hide all"); }

// The state turns to Lose at once, but its screen waits two seconds in LosePause.
// UpdateUIForGameState then reads the state afresh, so a change made during the pause decides what
// is shown.
void UIManager::ShowLose() {
    GameManager::StopShoot.Raise();
    GameManager::gameState = GameManager::GameState::Lose;
    if (Hero::Instance) Hero::Instance->DestroyHeroTank();
    StartCoroutine(LosePause());
}

eng::Routine UIManager::LosePause() {
    co_await eng::WaitForSeconds(2.0);
    UpdateUIForGameState();
}

// Runs the bar from empty to full over the hero's heroTankMaxReload, or 0 without a hero. The
// completion of the tween, not a separate timer, calls reloadEnd on the main camera's control, so
// the end of the reload depends on this tween finishing.
void UIManager::StartReload() {
    if (NoEnemyLeft() || !reloadBar) return;
    reloadBar->SetActive(true);
    eng::Transform* child = reloadBar->transform()->GetChild(1);
    eng::Image* fill = child ? child->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (!fill) return;
    fill->SetFillAmount(0.0f);
    const float duration = Hero::Instance ? Hero::Instance->heroTankMaxReload : 0.0f;
    // The callbacks hold this copy instead of the manager, so they touch none of its members.
    eng::Ref<eng::GameObject> bar = reloadBar;
    eng::Tweens::Fill(fill, 1.0f, duration)
        .OnUpdate([bar] {
            // Once the last enemy is gone the bar is hidden, and the completion below then skips
            // reloadEnd.
            if (bar && NoEnemyLeft()) bar->SetActive(false);
        })
        .OnComplete([] {
            if (NoEnemyLeft()) return;
            CameraControll* cc = MainCameraControl();
            if (cc) cc->reloadEnd();
        });
}

void UIManager::SetRoloadButtonState(bool state) { Show(reloadButton, state); }

void UIManager::UpdateLastHpUi() {
    if (!Hero::Instance || !lastHP) return;
    const float h = Hero::Instance->health;
    const float quarter = 0.25f * Hero::Instance->heroTankMaxHealth;
    // Shown at a quarter of full health or less, but not at zero. With a maximum of 200 the limit
    // is 50: health 51 hides the warning and 50 shows it.
    if (quarter < h || h == 0.0f) {
        lastHP->SetActive(false);
        return;
    }
    if (!lastHP->activeSelf()) lastHP->SetActive(true);
    if (!lastHpAnim) {
        eng::Transform* child = lastHP->transform()->GetChild(0);
        if (child) lastHpAnim = child->gameObject()->GetComponent<eng::Animation>();
    }
    if (!lastHpAnim) return;
    lastHpAnim->Play();
    if (lastHpAnim->HasClip("health")) {
        // The clip stands at the share of the last quarter of health that is left.
        eng::AnimationState& state = (*lastHpAnim)["health"];
        // With health 25 and a quarter of 50 the clip stands at half its length. Zero speed holds
        // that frame, so each change in health needs a new call.
        state.time = (h * 100.0f / quarter) * 0.01f * state.length;
        state.speed = 0.0f;
    }
}

void UIManager::UpdateLeftTanksText() {
    if (!tanksLeftText) return;
    const int killed = Hero::Instance ? Hero::Instance->killedEnemys : 0;
    const int max = GameManager::Instance ? GameManager::Instance->maxEnemysOnLevel : 0;
    tanksLeftText->text = std::to_string(killed) + "/" + std::to_string(max);
}

void UIManager::UpdateCoinsText() {
    if (moneyText && MainValues::mv) moneyText->text = std::to_string(MainValues::mv->coins);
}

void UIManager::SetActiveMoneyBar(bool state) { Show(moneyBar, state); }

void UIManager::GoToNextLevel() {
    if (GameManager::Instance) GameManager::Instance->GoToNextLevel();
}

void UIManager::UpdateAttention() {
    if (!attention) return;
    bool on = false;
    if (GameManager* gm = GameManager::Instance) {
        // One tank waiting for an ad is enough, and the loop is then skipped. Otherwise it looks
        // for a tank sold for money whose price the coins cover; a price equal to the coins
        // counts.
        on = !gm->needToWatchAdsTanksID.empty();
        const int coins = MainValues::mv ? MainValues::mv->coins : 0;
        for (size_t i = 0; !on && i < gm->heroTanks.size(); ++i) {
            const eng::Ref<eng::GameObject>& entry = gm->heroTanks[i];
            HeroTanks* tank = entry ? entry->GetComponent<HeroTanks>() : nullptr;
            if (tank && Contains(gm->tanksForMoneyID, tank->id) && tank->price <= coins) on = true;
        }
    }
    attention->SetActive(on);
}

void UIManager::OpenShop() {
    isOptionsOn = true;
    Show(shop, true);
    Show(optionsButton, false);
    ShowTapToStart(false);
}

void UIManager::CloseShop() {
    isOptionsOn = false;
    Show(shop, false);
    Show(optionsButton, true);
    if (LobbyPreview::Instance) Show(LobbyPreview::Instance->lobbyCamera, false);
    // The coins or the tank lists may have changed in the shop, so the mark is worked out again.
    UpdateAttention();
}

// The panel is looked up on each call; without a shop or its component the forwarders below do
// nothing.
Shop* UIManager::ShopPanel() const { return shop ? shop->GetComponent<Shop>() : nullptr; }

void UIManager::UpdateLobbyStats() {
    if (Shop* s = ShopPanel()) s->UpdateLobbyStats();
}

void UIManager::ShowAdsButton() {
    if (Shop* s = ShopPanel()) s->ShowAdsButton();
}

void UIManager::HideAdsButton() {
    if (Shop* s = ShopPanel()) s->HideAdsButton();
}

void UIManager::ShowMoneyButton(bool isActive, int price) {
    if (Shop* s = ShopPanel()) s->ShowMoneyButton(isActive, price);
}

void UIManager::HideMoneyButton() {
    if (Shop* s = ShopPanel()) s->HideMoneyButton();
}

void UIManager::Restart() {
    if (GameManager::Instance) GameManager::Instance->RestartLevel();
}

void UIManager::GunGoToPlace() {
    if (CameraControll* cc = MainCameraControl()) cc->gunGoToPlace();
}

void UIManager::Hide() { Show(lose, false); }

void UIManager::RestartLevelButton() {
    // An open pause panel holds the time scale at 0, so it goes back to 1 before the restart. Both
    // tween systems are then emptied, which also ends a reload bar still filling.
    eng::Time::SetTimeScale(1.0f);
    isOptionsOn = false;
    eng::Tweens::KillAll(false);
    eng::SimpleTween::cancelAll(false);
    if (GameManager::Instance) GameManager::Instance->RestartLevelNoAds();
}

void UIManager::SetMusicState(bool state) {
    if (!MainValues::mv) return;
    MainValues::mv->isAudioIsOn = state;
    if (AudioManager::Instance) AudioManager::Instance->SetVolume(state);
    LoadSave::ls->SaveGame();
}

// --- rate-us window ---

std::string UIManager::TodayDay() {
    using namespace std::chrono;
    const std::int64_t ticks = eng::Device::NowTicks();
    // The quotient is whole days since the first calendar day, shifted to count from 1970: 719176
    // leaves 14, which falls on the fifteenth of a month and gives "15". Single-digit days get a
    // leading zero, so the text always has two digits.
    const std::int64_t ticksPerDay = eng::Device::kTicksPerSecond * 86400;
    constexpr std::int64_t kDaysTo1970 = 719162;  // from 0001-01-01
    const year_month_day date{sys_days{days{ticks / ticksPerDay - kDaysTo1970}}};
    char text[8];
    std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(date.day()));
    return text;
}

// On level 10 the window opens if no day is stored yet. From level 11 it opens when the stored day
// differs from today and at least two scenes were counted. Having opened on the 5th, it stores
// "05" and stays shut for the rest of that day.
void UIManager::ApplyRateUsRule() {
    if (eng::PlayerPrefs::HasKey("IsRated")) return;
    const int L = MainValues::mv ? MainValues::mv->globalLevel : 1;
    const int started = GameManager::Instance ? GameManager::Instance->lvlCountForRateUs : 0;
    const std::string today = TodayDay();
    const bool firstTime = !eng::PlayerPrefs::HasKey("RateUsShownDate") && L == 10;
    const bool newDay = eng::PlayerPrefs::GetString("RateUsShownDate", "") != today && L >= 11 && started >= 2;
    if (!firstTime && !newDay) return;
    ShowRateUs(false);
    // An opening by the player never reaches this line, so it does not count as the day's showing.
    eng::PlayerPrefs::SetString("RateUsShownDate", today);
}

void UIManager::CloseSettingsPanel() {
    // Without an open panel nothing is touched; otherwise the options button would appear on
    // screens that hide it, such as Win and Lose.
    const bool shown = (optionsLayer && optionsLayer->activeSelf()) || (reloadLayer && reloadLayer->activeSelf());
    if (!shown) return;
    // isOptionsOn and the time scale are left alone: the callers open their own window next, and
    // closing that window resets both.
    Show(reloadLayer, false);
    Show(optionsLayer, false);
    Show(optionsButton, true);
    if (GameManager::gameState == GameManager::GameState::InGame) Show(reloadButton, true);
}

void UIManager::ShowRateUs(bool byUser) {
    CloseSettingsPanel();
    isOptionsOn = true;
    Show(rateUs, true);
    // A call with false leaves an earlier true in place; CloseRateUs clears it.
    if (byUser) openByUserRate = true;
}

void UIManager::CloseRateUs(bool isRated) {
    // Only a close without a rating is reported. The reason depends on openByUserRate, so the
    // event has to come before the reset below.
    if (!isRated && AnalyticsSend::analytics) {
        const int L = MainValues::mv ? MainValues::mv->globalLevel : 1;
        const std::string reason = openByUserRate ? "open_by_user" : L == 10 ? "new_player" : "repeated_show";
        AnalyticsSend::analytics->SendEvent("rate_us", {{"show_reason", reason}, {"rate_result", 0}});
    }
    isOptionsOn = false;
    Show(rateUs, false);
    eng::Time::SetTimeScale(1.0f);
    openByUserRate = false;
}

// --- consent window ---

void UIManager::ShowGDPR() {
    CloseSettingsPanel();
    isOptionsOn = true;
    Show(gdpr, true);
}

void UIManager::AcceptGdpr() {
    AdsUnit::StoreConsent();
    CloseGDPR();
}

void UIManager::CloseGDPR() {
    Show(gdpr, false);
    isOptionsOn = false;
    // The window may have been opened over a pause panel that stopped time.
    eng::Time::SetTimeScale(1.0f);
}

void UIManager::OpenGdprLink(bool privacy) { AdsUnit::OpenLegalLink(privacy); }

// --- settings and pause panels ---

void UIManager::ShowOptions() {
    HideReloadAndOptionsButton();
    eng::Time::SetTimeScale(0.0f);
    Show(optionsLayer, true);
    isOptionsOn = true;
}

void UIManager::ShowReload() {
    HideReloadAndOptionsButton();
    eng::Time::SetTimeScale(0.0f);
    Show(reloadLayer, true);
    isOptionsOn = true;
}

void UIManager::CloseOptionsNPause() {
    eng::Time::SetTimeScale(1.0f);
    Show(reloadLayer, false);
    Show(optionsLayer, false);
    isOptionsOn = false;
    Show(optionsButton, true);
    // The options can also be opened from the lobby, where the reload button must stay hidden.
    if (GameManager::gameState == GameManager::GameState::InGame) Show(reloadButton, true);
}

void UIManager::HideReloadAndOptionsButton() {
    Show(reloadButton, false);
    Show(optionsButton, false);
}

// Touches only the time scale: isOptionsOn keeps its value and no panel is shown.
void UIManager::PauseGame() { eng::Time::SetTimeScale(0.0f); }

void UIManager::ResumeGame() { eng::Time::SetTimeScale(1.0f); }

void UIManager::SetVibroState(bool state) {
    if (!MainValues::mv) return;
    MainValues::mv->IsVibroOn = state;
    LoadSave::ls->SaveGame();
}

}  // namespace tg
