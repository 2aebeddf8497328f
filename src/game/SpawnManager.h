#pragma once
// A marker the level scenes carry; it has no behaviour.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class SpawnManager : public eng::Component {
    TG_COMPONENT(SpawnManager)
};

}  // namespace tg
