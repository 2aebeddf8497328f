#pragma once
// A safe area: once armed, alarmed bandits inside stop and shoot.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class SaveArea : public eng::Component {
    TG_COMPONENT(SaveArea)
public:
    bool start = false;

    void activation() { start = true; }
    void OnTriggerEnter(eng::Collider* other) override { Touch(other); }
    void OnTriggerStay(eng::Collider* other) override { Touch(other); }

private:
    void Touch(eng::Collider* other);
};

}  // namespace tg
