#pragma once
// Where a contract target that gets away loses the level: after `waitToLose`
// seconds the camera rig flies to the zone's "pointToGo".
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

namespace tg {

class GameController;

class EscapeZone : public eng::Component {
    TG_COMPONENT(EscapeZone)
public:
    float waitToLose = 2.0f;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override { Touch(other); }
    void OnTriggerStay(eng::Collider* other) override { Touch(other); }
    // Developer path: the target is put in the zone and the level is lost.
    void DevEscapeLose();

    bool Fired() const { return _end; }

private:
    void Touch(eng::Collider* other);
    eng::Routine Escape();

    bool _end = false;
    eng::Ref<eng::GameObject> _tar;
    eng::Ref<GameController> _gc;
};

}  // namespace tg
