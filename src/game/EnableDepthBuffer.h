#pragma once
// Lets a camera render a depth texture for the water shader. Water scenery adds
// it at run time with isAddByWater set; a copy put on a camera by hand complains
// every frame until it is removed.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace tg {

class EnableDepthBuffer : public eng::Component {
    TG_COMPONENT(EnableDepthBuffer)
public:
    static constexpr const char* kPlacedByHand = "Необходимо удалить скрипт EnableDepthBuffer с камеры";

    bool isAddByWater = false;
    eng::Ref<eng::Camera> cam;
    bool IsAddByWater() const { return isAddByWater; }
    void SetIsAddByWater(bool on) { isAddByWater = on; }

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace tg
