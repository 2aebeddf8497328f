#pragma once
// A bottle that bursts once; scene events call it.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class BottleTrap : public eng::Component {
    TG_COMPONENT(BottleTrap)
public:
    void startEffect();
    void boom();

private:
    bool _start = false;
};

}  // namespace tg
