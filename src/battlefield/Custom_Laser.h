#pragma once
// The line of a shot: in trail mode a line from a start object to an end object
// (an enemy bullet's tracer); in beam mode a ray forward that ends the line at
// what it strikes and puts the hit effect there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Transform.h"

namespace tg {

class Custom_Laser : public eng::Component {
    TG_COMPONENT(Custom_Laser)
public:
    eng::Ref<eng::GameObject> HitEffect;
    eng::Ref<eng::GameObject> startPointPos;
    float HitOffset = 0;
    bool useLaserRotation = false;
    float MaxLength = 0;
    eng::Ref<eng::LineRenderer> Laser;
    float MainTextureLength = 1;
    float NoiseTextureLength = 1;
    eng::Vector4 Length{1, 1, 1, 1};
    bool LaserSaver = false;
    bool UpdateSaver = false;
    std::vector<eng::Ref<eng::ParticleSystem>> Effects;
    std::vector<eng::Ref<eng::ParticleSystem>> Hit;
    bool _oldLaserSystem = true;

    void Start() override;
    void Update() override;
    void DisablePrepare();
};

}  // namespace tg
