#pragma once
// The revolver's reload sounds on the first-person hands, raised by the reload
// animation; only bonus levels play them.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class ReloadPistolsound : public eng::Component {
    TG_COMPONENT(ReloadPistolsound)
public:
    void startReloadSound();
    void stopReloadSound();

private:
    eng::Ref<eng::AudioSource> _as;
};

}  // namespace tg
