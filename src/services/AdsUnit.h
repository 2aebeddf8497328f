#pragma once
// The advertising front end: the consent layer that releases the held boot
// scene, and the interstitial step of the level flows.
#include <functional>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class AdsUnit : public eng::Component {
    TG_COMPONENT(AdsUnit)
public:
    static inline eng::Ref<AdsUnit> Instance;

    eng::Ref<eng::GameObject> gdprLayer;  // the consent layer, hidden until needed
    bool otherStarted = false;            // "InitOtherAds" is scheduled for this run

    void Awake() override;

    // Releases the boot load at once when consent was given in an earlier run,
    // otherwise shows the consent layer.
    void CheckGDPR();
    void ShowGDPR();
    // The consent layer's accept button.
    void AcceptGdpr();
    void StartLoadAds(float pause);
    void InitOtherAds();
    // The interstitial step: completes at once.
    void ShowInterstitial(const std::function<void(bool)>& onComplete);

    static void ResetStaticsForTest() { Instance = nullptr; }
};

}  // namespace tg
