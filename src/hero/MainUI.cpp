/*
 * Turns game events into changes on named child objects of the display and passes button presses
 * on to the game controller. Awake and Start look up some pieces ahead, other methods find theirs
 * when called, and a piece the scene lacks is skipped. A win runs in steps: winUI stores the
 * amounts and opens the claim, claimOn starts a frame count, RewardCount credits the money, and
 * closeUpdateWindows leaves the level, waiting if the count still runs. The flags _claimed,
 * _claimRunning and _nextAfterClaim carry that order between calls.
 */
#include "hero/MainUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Transform.h"
#include "game/GameController.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "screens/TweenTransforms.h"
#include "screens/UIManager.h"
#include "services/AnalyticsSend.h"
#include "sniper/CoinUi.h"

namespace tg {

TG_REGISTER_COMPONENT(MainUI, k) {
    k.Field("scope", &MainUI::scope);
    k.Field("shotWindows", &MainUI::shotWindows);
    k.Field("leftArrow", &MainUI::leftArrow);
    k.Field("RightArrow", &MainUI::RightArrow);
    k.Field("settingWindows", &MainUI::settingWindows);
    k.Field("reloadBar", &MainUI::reloadBar);
    k.Field("hitBarsGun", &MainUI::hitBarsGun);
    k.Field("moneyContainer", &MainUI::moneyContainer);
    k.Field("rate_window", &MainUI::rate_window);
    k.Field("lastChance", &MainUI::lastChance);
    k.Field("worldCont", &MainUI::worldCont);
    k.Method("blockRestart", &MainUI::blockRestart);
    k.Method("setTargetDeadUI", &MainUI::setTargetDeadUI);
    k.Method("clickStarRate", &MainUI::clickStarRate);
    k.Method("rateClick", &MainUI::rateClick);
    k.Method("LoseUI", &MainUI::LoseUI);
    k.Method("setBossUi", &MainUI::setBossUi);
    k.Method("claimOn", &MainUI::claimOn);
    k.Method("closeUpdateWindows", &MainUI::closeUpdateWindows);
    k.Method("blockButtonFilledConteyner", &MainUI::blockButtonFilledConteyner);
    k.Method("UnblockButtonFilledConteyner", &MainUI::UnblockButtonFilledConteyner);
    k.Method("showRestartWindows", &MainUI::showRestartWindows);
    k.Method("hideRestartWindows", &MainUI::hideRestartWindows);
    k.Method("RestartWindowsBtn", &MainUI::RestartWindowsBtn);
}

namespace {

constexpr int kStars = 5;

eng::Transform* Under(const eng::Ref<eng::GameObject>& root, std::string_view path) {
    return root ? root->transform()->Find(path) : nullptr;
}

eng::GameObject* ObjectUnder(const eng::Ref<eng::GameObject>& root, std::string_view path) {
    eng::Transform* t = Under(root, path);
    return t ? t->gameObject() : nullptr;
}

void EnableGraphic(eng::Transform* t) {
    if (!t) return;
    if (auto* g = t->gameObject()->GetComponent<eng::Graphic>()) g->SetEnabled(true);
}


}  // namespace

MainUI::HitCorner MainUI::HitCornerFor(const eng::Vector3& v) {
    if (!(v.z > 0.0f)) return HitCorner::None;
    if (v.x <= 0.4f) return v.y >= 0.5f ? HitCorner::LeftTop : HitCorner::LeftDown;
    if (v.x >= 0.6f) return v.y >= 0.5f ? HitCorner::RightTop : HitCorner::RightDown;
    if (v.y <= 0.4f) return v.x >= 0.5f ? HitCorner::RightDown : HitCorner::LeftDown;
    if (v.y >= 0.6f) return v.x >= 0.5f ? HitCorner::RightTop : HitCorner::LeftTop;
    return HitCorner::None;  // straight ahead
}

void MainUI::Awake() {
    _gc = GameController::gameController;
    if (reloadBar) _reloadAnim = reloadBar->GetComponent<eng::Animator>();
    if (eng::Transform* t = Under(scope, "Bullets_cont/b1")) _reloadTrans = t->gameObject()->GetComponent<eng::RectTransform>();
    if (eng::Transform* t = Under(shotWindows, "Targets_icons/Bandits_icon/Bandits_num"))
        _banditCountText = t->gameObject()->GetComponent<eng::Text>();
    if (reloadBar) reloadBar->SetActive(false);
}

void MainUI::Start() {
    _leftTop = ObjectUnder(scope, "Hit_bars/1");
    _rightTop = ObjectUnder(scope, "Hit_bars/2");
    _leftDown = ObjectUnder(scope, "Hit_bars/3");
    _rightDown = ObjectUnder(scope, "Hit_bars/4");
}

// The strip shows bullets by its width alone: 6 bullets make 360 units, and a negative count is
// drawn as 0.
void MainUI::SetStrip(int count) {
    if (_gc && _gc->IsBonusLevel) return;  // the sniper bonus levels keep no strip
    if (!_reloadTrans) return;
    _reloadTrans->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                            kBulletWidth * static_cast<float>(std::max(count, 0)));
}

// The controller gets the full count even on a bonus level, because the bonus test sits in
// SetStrip and stops only the drawing. Without a hero both see 0.
void MainUI::SetAmmo() {
    const int max = Hero::Instance ? Hero::Instance->bulletsMax : 0;
    if (_gc) _gc->CountAmo(max);
    SetStrip(max);
}

void MainUI::setAmoUI(int num) { SetStrip(num); }

void MainUI::reloadAmoUi() { SetStrip(Hero::Instance ? Hero::Instance->bulletsMax : 0); }

eng::GameObject* MainUI::Corner(HitCorner c) const {
    switch (c) {
        case HitCorner::LeftTop: return _leftTop.get();
        case HitCorner::RightTop: return _rightTop.get();
        case HitCorner::LeftDown: return _leftDown.get();
        case HitCorner::RightDown: return _rightDown.get();
        case HitCorner::None: break;
    }
    return nullptr;
}

void MainUI::setDamageHeroUI(eng::Ref<eng::Transform> tr) {
    eng::Transform* source = tr.get();
    eng::Camera* cam = eng::Camera::main();
    // The reference may have emptied since the shot was fired, so it is tested before its position
    // is read.
    if (!source || !cam) return;
    eng::GameObject* corner = Corner(HitCornerFor(cam->WorldToViewportPoint(source->position())));
    if (!corner) return;
    corner->SetActive(true);
    // The corner's fade tween starts over from its beginning.
    for (const auto& c : corner->components())
        if (c->HasNamed("Begin")) c->SendNamed("Begin");
}

void MainUI::enableReloadBar() {
    if (UIManager* ui = UIManager::Instance) ui->StartReload();
}

void MainUI::disableBar() {
    if (reloadBar) reloadBar->SetActive(false);
}

bool MainUI::getSettingEnable() const { return settingWindows && settingWindows->activeSelf(); }

eng::GameObject* MainUI::Star(int i) const {
    return ObjectUnder(rate_window, "Window/Star_buttons/Star_" + std::to_string(i));
}

// The stars' active flags are the only record of the choice: a click on star 3 leaves 1 to 3 on
// and 4 and 5 off, and rateClick later counts the active ones.
void MainUI::clickStarRate(int star) {
    for (int i = 1; i <= kStars; ++i)
        if (eng::GameObject* s = Star(i)) s->SetActive(i <= star);
}

void MainUI::rateClick() {
    int rating = 0;
    for (int i = 1; i <= kStars; ++i)
        if (eng::GameObject* s = Star(i); s && s->activeSelf()) ++rating;
    // The reasons are ranked: a window the player opened reports "open_by_user" even at level 10,
    // and "repeated_show" is what remains when neither test holds.
    std::string reason = "repeated_show";
    if (UIManager::Instance && UIManager::Instance->openByUserRate) reason = "open_by_user";
    else if (MainValues::mv && MainValues::mv->globalLevel == 10) reason = "new_player";
    if (AnalyticsSend::analytics)
        AnalyticsSend::analytics->SendEvent("rate_us", {{"show_reason", reason}, {"rate_result", rating}});
    // Only a full five stars leads to the store page, but the rated mark below is stored for every
    // result.
    if (rating == kStars) eng::Device::OpenStorePage();
    eng::PlayerPrefs::SetInt("IsRated", 1);
    if (UIManager* ui = UIManager::Instance) ui->CloseRateUs(true);
}

void MainUI::setEnemyTextUI(int enemyInLevel, int killEnemyCount) {
    // The upper bound is raised to at least 0 because std::clamp needs its low end not above its
    // high end. A count of 7 kills among 5 bandits is shown as "5/5".
    const int shown = std::clamp(killEnemyCount, 0, std::max(enemyInLevel, 0));
    if (_banditCountText) _banditCountText->text = std::to_string(shown) + "/" + std::to_string(enemyInLevel);
    if (killEnemyCount == enemyInLevel) EnableGraphic(Under(shotWindows, "Targets_icons/Bandits_icon/Done_2"));
}

void MainUI::setTargetDeadUI() { EnableGraphic(Under(shotWindows, "Targets_icons/Target_icon/Done_1")); }

void MainUI::blockRestart() {
    if (eng::Transform* t = transform()->Find("RELOAD_Button")) eng::Object::Destroy(t->gameObject());
}

// The money pulse and the gift and claim counters have no visible effect yet.
void MainUI::spendMoneyUI(int) {
    // The money icon pulses from 1.5 back to its size.
    eng::Transform* icon = transform()->Find("MONEY_count/Image_end");
    TweenTransforms* pulse = icon ? icon->gameObject()->GetComponent<TweenTransforms>() : nullptr;
    if (!pulse) return;
    pulse->startingVector = eng::Vector3(1.5f, 1.5f, 1.5f);
    pulse->endVector = eng::Vector3(1, 1, 1);
    pulse->Begin();
}
void MainUI::setMoneyGiftAds(int) {}
void MainUI::claimOnX3Ads(int, int) {}

// Falls back to the global controller when Awake ran before one was set, so callers still have to
// test for null.
GameController* MainUI::Hub() const { return _gc ? _gc.get() : GameController::gameController.get(); }

// The game pauses only if the window is there to be seen; hideRestartWindows is what lifts the
// pause again.
void MainUI::LoseUI() {
    if (eng::Transform* t = transform()->Find("RESTART_window")) {
        t->gameObject()->SetActive(true);
        if (GameController* gc = Hub()) gc->pause = true;
    }
}

// Amounts and flags are set before the window is looked up, so claimOn can pay out even on a
// display without a victory window. Clearing _claimed is what allows one new claim for this win.
void MainUI::winUI(int moneyLevel, int moneyHeadShot) {
    _moneyLeevl = moneyLevel;
    _moneyHeadShot = moneyHeadShot;
    _claimed = false;
    eng::Transform* window = transform()->Find("VICTORY_window");
    if (!window) return;
    window->gameObject()->SetActive(true);
    if (eng::Transform* b = window->Find("CLAIM_Button")) _claimNoAds = b->gameObject();
    if (eng::Transform* b = window->Find("CLAIM_ADS_Button")) _claimAds = b->gameObject();
}

void MainUI::setBossUi() {
    if (eng::Transform* t = transform()->Find("WANTED_window/Boss")) t->gameObject()->SetActive(true);
    if (eng::Transform* t = Under(shotWindows, "Targets_icons/Target_icon/Boss")) t->gameObject()->SetActive(true);
}

void MainUI::claimOn() {
    if (_claimed) return;
    // Both flags are raised before the coroutines start, so a second press is ignored and
    // closeUpdateWindows already knows that it has to wait.
    _claimed = true;
    _claimRunning = true;
    StartCoroutine(CoinSequence());
    StartCoroutine(RewardCount());
    if (_claimNoAds) eng::Object::Destroy(_claimNoAds.get());
    if (_claimAds) eng::Object::Destroy(_claimAds.get());
}

eng::Routine MainUI::CoinSequence() {
    if (!moneyContainer) co_return;
    // The coins are held as references because the loop sleeps between them and a coin may be
    // destroyed meanwhile; each is tested again on its turn. Ten coins take about a second to set
    // off.
    std::vector<eng::Ref<CoinUi>> coins;
    for (CoinUi* c : moneyContainer->GetComponentsInChildren<CoinUi>()) coins.emplace_back(c);
    for (const auto& c : coins) {
        if (c) c->setPoint();
        co_await eng::WaitForSeconds(0.1);
    }
}

eng::Routine MainUI::RewardCount() {
    // The wait is counted in frames, not seconds: 90 frames last 1.5 seconds at 60 frames per
    // second and longer on a slower device.
    for (int frame = 0; frame < 90; ++frame) co_await eng::NextFrame();
    // This must be cleared before closeUpdateWindows is called below, or that call would only
    // postpone itself again.
    _claimRunning = false;
    if (GameController* gc = Hub()) {
        // The sum is made in 64 bits and then clamped, so a large balance stops at the int limit
        // instead of overflowing. With 100 in hand, 50 for the level and 20 for head shots, the
        // new balance is 170.
        gc->Money(static_cast<int>(std::clamp<long long>(
            static_cast<long long>(gc->Money()) + _moneyLeevl + _moneyHeadShot, std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max())));
        gc->saveGame();
    }
    if (_nextAfterClaim) {
        _nextAfterClaim = false;
        closeUpdateWindows();
    }
}

// A press during the count is remembered, and RewardCount repeats the call once the money is
// credited and saved. Leaving at once would end the level before the reward is in the save.
void MainUI::closeUpdateWindows() {
    if (_claimRunning) {
        _nextAfterClaim = true;
        return;
    }
    if (GameController* gc = Hub()) gc->winBtn();
}

void MainUI::SetClaimButtons(bool interactable) {
    _blokedAdsButton = !interactable;
    for (const auto& b : {_claimNoAds, _claimAds})
        if (b)
            if (auto* button = b->GetComponent<eng::Button>()) button->SetInteractable(interactable);
}

void MainUI::blockButtonFilledConteyner() { SetClaimButtons(false); }

void MainUI::UnblockButtonFilledConteyner() { SetClaimButtons(true); }

void MainUI::showRestartWindows() {
    if (GameController* gc = Hub()) gc->pause = true;
}

void MainUI::hideRestartWindows() {
    if (GameController* gc = Hub()) gc->pause = false;
}

void MainUI::RestartWindowsBtn() {
    if (GameController* gc = Hub()) gc->restart();
}

// False tells the caller to carry on without a rate window; a derived display that has one can
// override this.
bool MainUI::showStartWindows() { return false; }

}  // namespace tg
