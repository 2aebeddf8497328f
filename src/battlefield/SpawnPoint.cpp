#include "battlefield/SpawnPoint.h"

namespace tg {
TG_REGISTER_COMPONENT(SpawnPoint, k) {}
}  // namespace tg
