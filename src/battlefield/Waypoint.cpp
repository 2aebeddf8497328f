#include "battlefield/Waypoint.h"

namespace tg {
TG_REGISTER_COMPONENT(Waypoint, k) {}
}  // namespace tg
