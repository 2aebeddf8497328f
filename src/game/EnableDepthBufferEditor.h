#pragma once
// The editor's twin of the camera depth switch: data only, nothing happens in the game.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace tg {

class EnableDepthBufferEditor : public eng::Component {
    TG_COMPONENT(EnableDepthBufferEditor)
public:
    eng::Ref<eng::Camera> cam;
    bool depthBuffer = false;
};

}  // namespace tg
