#pragma once
// The in-level heads-up display on the object "Canvas". This holds the parts the
// scene hub and the camera controllers call; the tank-mode strip, corners, health
// bar and rate-us window come with the display's own work.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Text.h"

namespace tg {

class GameController;

class MainUI : public eng::Component {
    TG_COMPONENT(MainUI)
public:
    eng::Ref<eng::GameObject> shotWindows;  // holds "Targets_icons" (the sniper targets panel)
    eng::Ref<eng::GameObject> rate_window;
    eng::Ref<eng::GameObject> lastChance;   // hidden by the sniper win and escape paths

    void Awake() override;

    // Killed over total bandits; the done mark when all are down.
    virtual void setEnemyTextUI(int enemyInLevel, int killEnemyCount);
    virtual void setTargetDeadUI();
    // Removes the child "RELOAD_Button" when it exists.
    virtual void blockRestart();
    virtual void spendMoneyUI(int count);
    virtual void setMoneyGiftAds(int count);
    virtual void claimOnX3Ads(int moneyLevel, int moneyHeadShot);
    virtual void winUI(int moneyLevel, int moneyHeadShot);
    // Offers the sniper rate window whose buttons lead on to GameController.rate,
    // rateClose or doNotStartTrue. False when there is no such window to show, so
    // the caller goes on by itself.
    virtual bool showStartWindows();

protected:
    eng::Ref<GameController> _gc;
    eng::Ref<eng::Text> _banditCountText;
};

}  // namespace tg
