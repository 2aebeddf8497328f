#pragma once
// The jet-pack trooper.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class JetPack : public eng::Component {
    TG_COMPONENT(JetPack)
public:
    bool stopShoot = false;  // cease-fire after the hero tank was destroyed

    // Fires again after the defeat screen's continue.
    void ContinueShoot();
};

}  // namespace tg
