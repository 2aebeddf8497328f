#pragma once
// The social-service wrapper beside the scene hub; it sends nothing.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class SocialSdkManager : public eng::Component {
    TG_COMPONENT(SocialSdkManager)
};

}  // namespace tg
