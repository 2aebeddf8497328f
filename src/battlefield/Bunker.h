#pragma once
// A simple prop that switches to its broken model when told and loosens the
// pieces lying at the hit point.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace tg {

class Bunker : public eng::Component {
    TG_COMPONENT(Bunker)
public:
    eng::Ref<eng::GameObject> objct;      // intact model
    eng::Ref<eng::GameObject> brknObjct;  // broken model
    bool isbrkn = false;
    eng::Vector3 hitPoint;

    void HitBunker(eng::Vector3 point);
    void Start() override;

    static constexpr float kShrink = 0.6f;
    static constexpr float kLoosenRadius = 0.5f;

private:
    eng::Routine Loosen(eng::Vector3 point);
};

}  // namespace tg
