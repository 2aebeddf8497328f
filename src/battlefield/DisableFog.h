#pragma once
// Renders its camera without fog: fog goes off just before that camera's view
// and back to what it was just after it.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace tg {

class DisableFog : public eng::Component {
    TG_COMPONENT(DisableFog)
public:
    ~DisableFog() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PreRender(eng::Camera* cam);
    void PostRender(eng::Camera* cam);
    void Unsubscribe();
    bool inView_ = false;
    bool fogBefore_ = false;
};

}  // namespace tg
