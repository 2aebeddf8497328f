#pragma once
// A prop that spins about one of its own axes, a fixed angle per frame.
#include "engine/core/ComponentRegistry.h"
#include "sniper/SpinningProp.h"

namespace tg {

class RotatObject : public SpinningProp {
    TG_COMPONENT(RotatObject)
};

}  // namespace tg
