#include "hero/HeroTanks.h"

#include "engine/ComponentRegistry.h"

namespace tg {

TG_REGISTER_COMPONENT(HeroTanks, k) { k.Field("id", &HeroTanks::id); }

}  // namespace tg
