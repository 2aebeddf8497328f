#pragma once
// The level's dust emitter: a puff wherever fragments appear.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"

namespace tg {

class DustParticle : public eng::Component {
    TG_COMPONENT(DustParticle)
public:
    // The first live one.
    static inline eng::Ref<DustParticle> Instance;
    eng::Ref<eng::ParticleSystem> system;

    // One particle at a world point.
    void Emmit(eng::Vector3 point);
    static eng::Vector3 ConvertWorldPointToSimulationSpace(const eng::ParticleSystem& system, eng::Vector3 point);

    void Awake() override;
    void Start() override;

    static void ResetStaticsForTest() { Instance = nullptr; }
};

}  // namespace tg
