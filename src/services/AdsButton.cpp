#include "services/AdsButton.h"

#include "engine/ui/Button.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(AdsButton, k) { k.Field("isAdsOnButton", &AdsButton::isAdsOnButton); }

void AdsButton::Update() {
    if (!isAdsOnButton || !AdsUnit::Instance) return;
    eng::Button* button = GetComponent<eng::Button>();
    if (button && !button->interactable() && AdsUnit::Instance->IsRewardedAdReady()) button->SetInteractable(true);
}

// Stays off until something offers an advertisement on this button again.
void AdsButton::OnDisable() { isAdsOnButton = false; }

}  // namespace tg
