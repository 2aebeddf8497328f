#pragma once
// The music object of the sniper scenes: plays its own audio source when the sniper
// save's music switch is on, and stays across scene loads.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class DontDestroy : public eng::Component {
    TG_COMPONENT(DontDestroy)
public:
    void Awake() override;
    void Start() override;

private:
    bool _musicOn = true;
};

}  // namespace tg
