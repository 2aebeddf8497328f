#pragma once
// A shootable trap: its parts under "visualObject" fall, and its kill volume and
// safe area are armed. It fires once.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class TrapsActivation : public eng::Component {
    TG_COMPONENT(TrapsActivation)
public:
    void activateTrap();
    bool Fired() const { return _fired; }

private:
    bool _fired = false;
};

}  // namespace tg
