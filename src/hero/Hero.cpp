#include "hero/Hero.h"

#include "engine/ComponentRegistry.h"
#include "engine/Singleton.h"

namespace tg {

TG_REGISTER_COMPONENT(Hero, k) { k.Field("killedEnemys", &Hero::killedEnemys); }

void Hero::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins); }

}  // namespace tg
