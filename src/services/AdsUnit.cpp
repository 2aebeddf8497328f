#include "services/AdsUnit.h"

#include "engine/ComponentRegistry.h"
#include "engine/Singleton.h"
#include "game/LoadSave.h"
#include "platform/AdMediation.h"
#include "platform/Prefs.h"

namespace tg {

TG_REGISTER_COMPONENT(AdsUnit, k) {
    k.Field("gdprLayer", &AdsUnit::gdprLayer);
    k.Method("AcceptGdpr", &AdsUnit::AcceptGdpr);
    k.Method("InitOtherAds", &AdsUnit::InitOtherAds);
}

void AdsUnit::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent); }

void AdsUnit::CheckGDPR() {
    if (eng::PlayerPrefs::HasKey("IsGDPRShown") && eng::PlayerPrefs::GetInt("IsGDPRShown") != 0) StartLoadAds(1.0f);
    else ShowGDPR();
}

void AdsUnit::ShowGDPR() {
    if (gdprLayer) gdprLayer->SetActive(true);
}

void AdsUnit::AcceptGdpr() {
    if (!eng::PlayerPrefs::HasKey("IsGDPRShown") || eng::PlayerPrefs::GetInt("IsGDPRShown") == 0) {
        eng::PlayerPrefs::SetInt("IsGDPRShown", 1);
        eng::AdMediation::Instance().SetHasUserConsent(true);
        eng::AdMediation::Instance().SetIsAgeRestrictedUser(false);
    }
    if (gdprLayer) gdprLayer->SetActive(false);
    StartLoadAds(5.0f);
}

void AdsUnit::StartLoadAds(float pause) {
    LoadSave::ls->PauseLoad(false);
    if (!otherStarted) {
        Invoke("InitOtherAds", pause);
        otherStarted = true;
    }
}

void AdsUnit::InitOtherAds() {}

void AdsUnit::ShowInterstitial(const std::function<void(bool)>& onComplete) {
    if (onComplete) onComplete(true);
}

}  // namespace tg
