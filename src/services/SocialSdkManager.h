#pragma once
// The social-service wrapper beside the scene hub; it sends nothing.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class SocialSdkManager : public eng::Component {
    TG_COMPONENT(SocialSdkManager)
};

}  // namespace tg
