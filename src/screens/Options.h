#pragma once
// The settings panel's view: each switch shows its saved state, and the rate
// button is offered until the player has rated.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class Options : public eng::Component {
    TG_COMPONENT(Options)
public:
    eng::Ref<eng::GameObject> soundOn;
    eng::Ref<eng::GameObject> soundOff;
    eng::Ref<eng::GameObject> vibroOn;
    eng::Ref<eng::GameObject> vibroOff;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The rate button: the panel's child 1, its child 6.
    eng::GameObject* RateButton() const;

private:
    void ShowSwitches();
};

}  // namespace tg
