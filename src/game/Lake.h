#pragma once
// A lake authored as two animated meshes: at its first frame the current pose of
// the land and the water is baked into static scenery under the level container
// ("Land" with a mesh collider, "Water" as a water volume) and the lake itself
// goes away. The main camera renders a depth texture for the water shader.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace tg {

class Lake : public eng::Component {
    TG_COMPONENT(Lake)
public:
    static constexpr float kWaterDepthExtra = 10;  // the volume reaches this much further along local z
    static constexpr float kWaterCentreZ = -5;

    eng::Ref<eng::SkinnedMeshRenderer> water;
    eng::Ref<eng::SkinnedMeshRenderer> land;
    eng::Ref<eng::Camera> cam;

    void Awake() override;
    void Start() override;

private:
    eng::GameObject* Bake(const eng::SkinnedMeshRenderer& source, const char* name, const char* layer);
};

}  // namespace tg
