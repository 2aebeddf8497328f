#pragma once
// A throw-away tank placed out of view: at its first frame it takes a hit hole
// and then its crash material and debris bodies once, so the first real hit of
// the level does not pay for making those materials and bodies.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace tg {

class PreloadTank : public eng::Component {
    TG_COMPONENT(PreloadTank)
public:
    static constexpr int kMaxHoles = 2;
    static constexpr float kHoleOffset = 0.3f;  // towards the camera
    static constexpr float kDestroyDelay = 1.0f;
    static constexpr float kPartMass = 30;
    static constexpr float kPartDrag = 0.5f;

    std::shared_ptr<eng::Material> crashTankMaterial;
    std::shared_ptr<eng::Material> mainMat;
    eng::Ref<eng::GameObject> body;
    eng::Ref<eng::Renderer> matRender;
    std::shared_ptr<eng::Material> crashMat;
    std::shared_ptr<eng::Material> tankMat;
    eng::Ref<eng::Rigidbody> rb;
    std::vector<eng::Ref<eng::GameObject>> holes;
    int holeId = 1;

    void Start() override;
    void FixedUpdate() override;
    void Hit();
    void DestroyTank();

private:
    bool CanFeedHoles() const { return mainMat && tankMat && matRender; }
};

}  // namespace tg
