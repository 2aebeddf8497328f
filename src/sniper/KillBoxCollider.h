#pragma once
// A kill volume: once armed, every person touching it dies (a boss takes twice the
// hero's damage per contact); it removes itself `destroyTime` seconds after.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class KillBoxCollider : public eng::Component {
    TG_COMPONENT(KillBoxCollider)
public:
    float destroyTime = 5.0f;

    void activation() { _start = true; }
    bool Armed() const { return _start; }
    void OnTriggerEnter(eng::Collider* other) override { Touch(other); }
    void OnTriggerStay(eng::Collider* other) override { Touch(other); }

private:
    void Touch(eng::Collider* other);
    bool _start = false;
};

}  // namespace tg
