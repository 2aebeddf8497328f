#pragma once
// The panel every level scene opens with. Play confirms the selected tank and
// reports the level's start; play itself begins with the first press of fire.
#include "engine/ui/Button.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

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
