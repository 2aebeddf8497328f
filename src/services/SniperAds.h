#pragma once
// The sniper mode's advertising component on the main camera. It shows no
// advertisements: no rewarded one is ever ready, every interstitial counts as shown.
// It keeps the sniper privacy window and the developer's advertisement-off switch,
// which in a developer build hands out the rewards an advertisement would have.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class GameController;

class SniperAds : public eng::Component {
    TG_COMPONENT(SniperAds)
public:
    int retryAttempt = 0;  // nothing reads it

    void Start() override;

    bool getIsLoadRevard() const { return false; }
    bool showInterstitial(const std::string&) { return true; }
    void setOff(bool off);
    void showGDPR();
    void acceptGDPR();
    void showAdsXXMoney(int x3_or_x5);
    void showAdsFreeMoney();
    void showAdsSkipLevel();
    void showAdsBundle() {}
    void showAdsContinue() {}
    void showBanner() {}
    void hideBaner() {}
    void LoadInterstationAds() {}
    void LoadRewardAds() {}

    bool Off() const { return _off; }

private:
    // Developer rewards need a developer build and the switch on.
    bool DevRewards() const;
    static void PrivacyWindow(bool show);

    eng::Ref<GameController> _gc;
    bool _off = false;
};

}  // namespace tg
