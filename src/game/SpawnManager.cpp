#include "game/SpawnManager.h"

namespace tg {

TG_REGISTER_COMPONENT(SpawnManager, k) {}

}  // namespace tg
