#pragma once
// How a particle system on the same object would be drawn: a mode, a material
// (from Renderer) and, for mesh particles, a mesh.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

enum class ParticleSystemRenderMode {
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3,
    Mesh = 4,
    None = 5
};

class ParticleSystemRenderer : public Renderer {
    TG_COMPONENT(ParticleSystemRenderer)
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    std::shared_ptr<Mesh> mesh;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;

protected:
    // Something to draw while the system on this object has particles.
    bool HasGeometry() const override;
};

}  // namespace eng
