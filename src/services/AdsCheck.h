#pragma once
// Sits on a rewarded-advertisement button: polls readiness twice a second,
// switches between the online and offline looks, and locks the button for 4 s
// after a press so that one press cannot start two requests.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class AdsCheck : public eng::Component {
    TG_COMPONENT(AdsCheck)
public:
    static constexpr float kCheckEvery = 0.5f;
    static constexpr float kLockSeconds = 4.0f;

    eng::Ref<eng::GameObject> online;
    eng::Ref<eng::GameObject> offline;
    bool isOn = true;
    bool isClicked = false;
    float clickedTime = 0;
    float lastCheck = -2;

    void Start() override;
    void Update() override;
    // The press handler.
    void IsClicked();
};

}  // namespace tg
