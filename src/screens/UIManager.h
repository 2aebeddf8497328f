#pragma once
// The tank mode's screen manager of a level scene: shows the screens of the
// current game state, chooses the victory screen, runs the lose pause, the
// reload bar, the low-health warning, the enemies counter, the coin text, the
// shop's opening and the rate-us window.
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace tg {

class Shop;

class UIManager : public eng::Component {
    TG_COMPONENT(UIManager)
public:
    static inline eng::Ref<UIManager> Instance;

    eng::Ref<eng::GameObject> lose;
    eng::Ref<eng::GameObject> winStandart;
    eng::Ref<eng::GameObject> winBonus;
    eng::Ref<eng::GameObject> winTank;
    eng::Ref<eng::GameObject> shop;
    eng::Ref<eng::GameObject> lobby;
    eng::Ref<eng::GameObject> reloadBar;  // child 1 carries the fill image
    eng::Ref<eng::Text> moneyText;
    eng::Ref<eng::Text> tanksLeftText;
    eng::Ref<eng::GameObject> moneyBar;  // may be absent
    eng::Ref<eng::GameObject> helperLayer;
    eng::Ref<eng::GameObject> shootHeader;
    eng::Ref<eng::GameObject> optionsButton;
    eng::Ref<eng::GameObject> reloadButton;
    eng::Ref<eng::GameObject> scopeLayer;
    eng::Ref<eng::GameObject> shopButton;
    eng::Ref<eng::GameObject> optionsLayer;
    eng::Ref<eng::GameObject> reloadLayer;
    eng::Ref<eng::GameObject> arrowContainer;
    eng::Ref<eng::GameObject> attention;
    eng::Ref<eng::GameObject> gdpr;
    eng::Ref<eng::GameObject> rateUs;
    eng::Ref<eng::GameObject> lastHP;  // child 0 carries the "health" clip
    eng::Ref<eng::GameObject> cross;

    eng::Ref<eng::Animation> lastHpAnim;
    bool isOptionsOn = false;  // a menu panel, the shop or a window is open
    bool openByUserRate = false;

    eng::GameObject* HelperLayer() const { return helperLayer.get(); }
    eng::GameObject* OptionsButton() const { return optionsButton.get(); }
    eng::GameObject* ShootHeader() const { return shootHeader.get(); }
    eng::GameObject* ReloadButton() const { return reloadButton.get(); }
    bool IsOptionsOn() const { return isOptionsOn; }
    eng::GameObject* ArrowContainer() const { return arrowContainer.get(); }
    void ArrowContainer(eng::GameObject* container) { arrowContainer = container; }

    void Awake() override;
    void Start() override;

    // --- for the game flow, the hero and the enemies ---
    void UpdateUIForGameState();
    virtual void HideLobby();
    void HideForSlowMo();
    void HideAll();
    virtual void ShowLose();
    virtual void StartReload();
    virtual void SetRoloadButtonState(bool state);
    virtual void UpdateLastHpUi();
    void UpdateLeftTanksText();

    // --- for the screens ---
    void UpdateCoinsText();
    void SetActiveMoneyBar(bool state);
    void GoToNextLevel();
    void UpdateAttention();
    void CloseShop();
    // Forwarded to the shop's panel, also while it is hidden.
    void UpdateLobbyStats();
    void ShowAdsButton();
    void HideAdsButton();
    void ShowMoneyButton(bool isActive, int price);
    void HideMoneyButton();

    // --- bound to buttons of the scene ---
    void OpenShop();
    void Restart();
    void GunGoToPlace();
    void Hide();
    void HideCross() {}
    void UpdateLevelText() {}
    void SetTutorialState(bool) {}
    void RestartLevelButton();
    void SetMusicState(bool state);

    // --- rate-us window ---
    void ShowRateUs(bool byUser);
    virtual void CloseRateUs(bool isRated);
    // Opens the window by itself when the player has not rated: on global level 10
    // the first time, or from level 11 on at most once a day from the second level
    // scene of a run.
    void ApplyRateUsRule();
    // Today's day of the month, two digits, from the device clock.
    static std::string TodayDay();

    // --- consent window: stores what the boot's consent layer stores, starts nothing ---
    void ShowGDPR();
    void AcceptGdpr();
    void CloseGDPR();
    void OpenGdprLink(bool privacy);

    // --- settings and pause panels: play stands still while one is open ---
    void ShowOptions();
    void ShowReload();
    void CloseOptionsNPause();
    void HideReloadAndOptionsButton();
    void PauseGame();
    void ResumeGame();
    void SetVibroState(bool state);

    static void ResetStaticsForTest() { Instance = nullptr; }

    void Update() override;

private:
    static constexpr float kReloadRestartAfter = 1.0f;
    eng::Tween reloadTween_;
    float reloadStuckFor_ = 0;
    Shop* ShopPanel() const;
    void ShowWin();
    void CloseSettingsPanel();
    eng::Routine LosePause();
};

}  // namespace tg
