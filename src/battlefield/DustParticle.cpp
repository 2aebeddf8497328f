/*
 * Emits single dust particles at world points. Awake claims Instance if no live emitter holds it,
 * Start caches the particle system, and Emmit converts the point into the space the system
 * simulates in.
 */
#include "battlefield/DustParticle.h"

#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(DustParticle, k) {}

void DustParticle::Awake() {
    if (!Instance) Instance = this;
}

void DustParticle::Start() { system = GetComponent<eng::ParticleSystem>(); }

eng::Vector3 DustParticle::ConvertWorldPointToSimulationSpace(const eng::ParticleSystem& ps, eng::Vector3 point) {
    switch (ps.main.simulationSpace) {
        case eng::ParticleSystemSimulationSpace::World: return point;
        case eng::ParticleSystemSimulationSpace::Custom:
            // A custom space with no transform set is treated as world space.
            if (eng::Transform* space = ps.main.customSimulationSpace.get()) return space->InverseTransformPoint(point);
            return point;
        case eng::ParticleSystemSimulationSpace::Local: break;
    }
    return ps.transform()->InverseTransformPoint(point);
}

void DustParticle::Emmit(eng::Vector3 point) {
    // Covers a call that comes before Start.
    if (!system) system = GetComponent<eng::ParticleSystem>();
    eng::ParticleSystem* ps = system.get();
    if (!ps) return;
    eng::ParticleSystem::EmitParams p;
    p.SetPosition(ConvertWorldPointToSimulationSpace(*ps, point));
    ps->Emit(p, 1);
}

}  // namespace tg
