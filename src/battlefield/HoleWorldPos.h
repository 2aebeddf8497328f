#pragma once
// Feeds the world positions of two markers to its renderer's shared material
// every frame ("_positionsHole1", "_positionsHole2"), so every object drawn
// with that material shows the two holes; the last writer of a frame wins.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace tg {

class HoleWorldPos : public eng::Component {
    TG_COMPONENT(HoleWorldPos)
public:
    eng::Ref<eng::Renderer> myRenderer;
    eng::MaterialPropertyBlock materialProperty;
    eng::Ref<eng::Transform> _hole1Pos;
    eng::Ref<eng::Transform> _hole2Pos;

    void Start() override;
    void Update() override;
};

}  // namespace tg
