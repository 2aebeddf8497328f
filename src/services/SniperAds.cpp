/*
 * Connects the sniper scene's privacy window and the advertisement-off switch to the game
 * controller, which holds and saves both settings. Start finds the controller, copies its switch
 * and opens the window if consent is not yet stored. The reward methods ask DevRewards first and
 * then pay out through the controller.
 */
#include "services/SniperAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameController.h"
#include "sniper/StaticSetting.h"

namespace tg {

TG_REGISTER_COMPONENT(SniperAds, k) {
    k.Field("retryAttempt", &SniperAds::retryAttempt);
    k.Method("setOff", &SniperAds::setOff);
    k.Method("showGDPR", &SniperAds::showGDPR);
    k.Method("acceptGDPR", &SniperAds::acceptGDPR);
    k.Method("showAdsXXMoney", &SniperAds::showAdsXXMoney);
    k.Method("showAdsFreeMoney", &SniperAds::showAdsFreeMoney);
    k.Method("showAdsSkipLevel", &SniperAds::showAdsSkipLevel);
}

void SniperAds::Start() {
    eng::Camera* cam = eng::Camera::main();
    _gc = cam ? cam->gameObject()->GetComponent<GameController>() : nullptr;
    if (!_gc) _gc = GameController::gameController;
    if (!_gc) return;
    _off = _gc->adsOff;
    if (!_gc->setGDPR) showGDPR();
}

void SniperAds::setOff(bool off) {
    _off = off;
    // Without a controller the switch changes only in this component and is not saved.
    if (!_gc) return;
    _gc->adsOff = off;
    _gc->saveGame();
}

void SniperAds::PrivacyWindow(bool show) {
    eng::GameObject* canvas = eng::GameObject::Find("Canvas");
    eng::Transform* window = canvas ? canvas->transform()->Find("PRIVACY_window") : nullptr;
    if (window) window->gameObject()->SetActive(show);
}

void SniperAds::showGDPR() { PrivacyWindow(true); }

void SniperAds::acceptGDPR() {
    // The window closes even without a controller, but then the consent is not stored.
    if (_gc) {
        _gc->setGDPR = true;
        _gc->saveGame();
    }
    PrivacyWindow(false);
}

// Includes the controller check, so the three reward methods may use _gc without testing it again.
bool SniperAds::DevRewards() const { return StaticSetting::DevMenuEnable && _off && _gc; }

void SniperAds::showAdsXXMoney(int x3_or_x5) {
    if (DevRewards()) _gc->setXXMoney(x3_or_x5);
}

void SniperAds::showAdsFreeMoney() {
    if (DevRewards()) _gc->setAdsMoney();
}

void SniperAds::showAdsSkipLevel() {
    if (DevRewards()) _gc->skipLevelRewards();
}

}  // namespace tg
