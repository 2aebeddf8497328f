/*
 * Registers the particle renderer's settings and decides whether there is something to draw. That
 * depends on the ParticleSystem of the same object, so the answer can change as particles are born
 * and die.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/scene/Assets.h"
#include "engine/core/NamedEnum.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

TG_REGISTER_COMPONENT(ParticleSystemRenderer, k) {
    k.Base("Renderer");
    // Uses a custom reader because the mode is written as a name and has to be mapped to its enum
    // value.
    k.FieldFn("renderMode", [](ParticleSystemRenderer& r, const nlohmann::json& j, FieldContext&) {
        return ReadNamedEnum(
            j, r.renderMode,
            {{"Billboard", ParticleSystemRenderMode::Billboard},
             {"Stretch", ParticleSystemRenderMode::Stretch},
             {"HorizontalBillboard", ParticleSystemRenderMode::HorizontalBillboard},
             {"VerticalBillboard", ParticleSystemRenderMode::VerticalBillboard},
             {"Mesh", ParticleSystemRenderMode::Mesh},
             {"None", ParticleSystemRenderMode::None}});
    });
    k.Field("mesh", &ParticleSystemRenderer::mesh);
    k.Field("lengthScale", &ParticleSystemRenderer::lengthScale);
    k.Field("velocityScale", &ParticleSystemRenderer::velocityScale);
}

// A playing system still gives no geometry until a particle is born, and a stopped one keeps it
// until the last dies.
bool ParticleSystemRenderer::HasGeometry() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    return ps && ps->particleCount() > 0 && sharedMaterial() &&
           renderMode != ParticleSystemRenderMode::None;
}

}  // namespace eng
