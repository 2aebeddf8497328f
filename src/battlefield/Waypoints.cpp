/*
 * Registers the component and binds lineColor to its scene data.
 */
#include "battlefield/Waypoints.h"

namespace tg {
TG_REGISTER_COMPONENT(Waypoints, k) { k.Field("lineColor", &Waypoints::lineColor); }
}  // namespace tg
