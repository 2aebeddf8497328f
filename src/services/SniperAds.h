#pragma once
// The sniper mode's advertising component on the main camera. The scene hub keeps a
// reference to it; its privacy window and developer switch come with its own work.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class SniperAds : public eng::Component {
    TG_COMPONENT(SniperAds)
};

}  // namespace tg
