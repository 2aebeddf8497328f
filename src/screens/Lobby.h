#pragma once
// The panel every level scene opens with. Play confirms the selected tank and
// reports the level's start; play itself begins with the first press of fire.
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"

namespace tg {

class Lobby : public eng::Component {
    TG_COMPONENT(Lobby)
public:
    eng::Ref<eng::Button> playButton;
    eng::Ref<eng::Button> adsButton;

    void OnEnable() override;

    void Play();

private:
    eng::Routine PlaySequence();
};

}  // namespace tg
