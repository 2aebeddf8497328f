/*
 * Registers the component with no fields or methods exposed.
 */
#include "services/SocialSdkManager.h"

namespace tg {

TG_REGISTER_COMPONENT(SocialSdkManager, k) {}

}  // namespace tg
