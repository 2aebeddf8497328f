#pragma once
// The in-level heads-up display on the object "Canvas", for both game modes: the
// bullet strip, the hit-direction corners, the shooting panel with the hero's
// health bar, the reload bar, the settings-window test for the aiming camera and
// the rate-us window's stars and submit; plus the sniper mode's small operations.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace tg {

class GameController;

class MainUI : public eng::Component {
    TG_COMPONENT(MainUI)
public:
    // Interface units of strip width per bullet.
    static constexpr float kBulletWidth = 60.0f;

    // The corners of "Hit_bars", by their names.
    enum class HitCorner { None = 0, LeftTop = 1, RightTop = 2, LeftDown = 3, RightDown = 4 };
    // The corner for a source at this viewport point (z: depth in front of the camera).
    // A source behind the camera would project mirrored, so it lights none.
    static HitCorner HitCornerFor(const eng::Vector3& viewport);

    eng::Ref<eng::GameObject> scope;
    eng::Ref<eng::GameObject> shotWindows;  // holds "Health" and "Targets_icons"
    eng::Ref<eng::GameObject> leftArrow;
    eng::Ref<eng::GameObject> RightArrow;
    eng::Ref<eng::GameObject> settingWindows;
    eng::Ref<eng::GameObject> reloadBar;
    eng::Ref<eng::GameObject> hitBarsGun;  // nothing reads it
    eng::Ref<eng::GameObject> moneyContainer;
    eng::Ref<eng::GameObject> rate_window;
    eng::Ref<eng::GameObject> lastChance;  // hidden by the sniper win and escape paths
    std::vector<eng::Ref<eng::GameObject>> worldCont;  // nothing reads it

    int PistolBullCount() const { return _pistolBullCount; }

    void Awake() override;
    void Start() override;

    // Tank mode.
    virtual void SetAmmo();
    virtual void setAmoUI(int num);
    virtual void reloadAmoUi();
    // Flashes the corner that points at the hit's source; a source already gone flashes none.
    virtual void setDamageHeroUI(eng::Ref<eng::Transform> tr);
    virtual void enableReloadBar();
    virtual void disableBar();
    bool getSettingEnable() const;
    // Shows the sniper restart window where the display holds one.
    virtual void LoseUI();
    void clickStarRate(int star);
    void rateClick();

    // Sniper mode.
    // Killed over total bandits; the done mark when all are down.
    virtual void setEnemyTextUI(int enemyInLevel, int killEnemyCount);
    virtual void setTargetDeadUI();
    // Removes the child "RELOAD_Button" when it exists.
    virtual void blockRestart();
    virtual void spendMoneyUI(int count);
    virtual void setMoneyGiftAds(int count);
    virtual void claimOnX3Ads(int moneyLevel, int moneyHeadShot);
    // Keeps the won level's amounts for the claim and shows "VICTORY_window".
    virtual void winUI(int moneyLevel, int moneyHeadShot);
    // The boss marks of the wanted poster and the targets panel.
    virtual void setBossUi();
    // Credits the kept amounts once per win after a 90-frame count, starting the
    // coins' glide; removes the victory window's claim buttons.
    virtual void claimOn();
    // Leaves the won level; waits for a running claim count to land first.
    virtual void closeUpdateWindows();
    // The level's claim buttons off while a filled box's prize is offered, then on again.
    virtual void blockButtonFilledConteyner();
    virtual void UnblockButtonFilledConteyner();
    virtual void showRestartWindows();
    virtual void hideRestartWindows();
    virtual void RestartWindowsBtn();
    bool ClaimRunning() const { return _claimRunning; }
    bool Claimed() const { return _claimed; }
    // Offers the sniper rate window whose buttons lead on to GameController.rate,
    // rateClose or doNotStartTrue. False when there is no such window to show, so
    // the caller goes on by itself.
    virtual bool showStartWindows();

protected:
    eng::Ref<GameController> _gc;
    int _pistolBullCount = 0;
    eng::Ref<eng::GameObject> _leftTop;
    eng::Ref<eng::GameObject> _rightTop;
    eng::Ref<eng::GameObject> _leftDown;
    eng::Ref<eng::GameObject> _rightDown;
    eng::Ref<eng::Text> _banditCountText;
    eng::Ref<eng::RectTransform> _reloadTrans;
    bool _blokedAdsButton = false;
    eng::Ref<eng::Animator> _reloadAnim;
    int _moneyLeevl = 0;
    int _moneyHeadShot = 0;
    eng::Ref<eng::GameObject> _claimNoAds;
    eng::Ref<eng::GameObject> _claimAds;
    bool _claimed = true;  // nothing to claim before a win
    bool _claimRunning = false;
    bool _nextAfterClaim = false;

private:
    GameController* Hub() const;
    void SetClaimButtons(bool interactable);
    eng::Routine CoinSequence();
    eng::Routine RewardCount();
    void SetStrip(int count);
    eng::GameObject* Corner(HitCorner c) const;
    eng::GameObject* Star(int i) const;
};

}  // namespace tg
