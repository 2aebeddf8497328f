#pragma once
// Sits on a button that offers a rewarded advertisement: hands the button back
// as soon as an advertisement is loaded.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class AdsButton : public eng::Component {
    TG_COMPONENT(AdsButton)
public:
    bool isAdsOnButton = false;  // this button offers an advertisement

    bool IsAdsOnButton() const { return isAdsOnButton; }
    void IsAdsOnButton(bool on) { isAdsOnButton = on; }

    void Update() override;
    void OnDisable() override;
};

}  // namespace tg
