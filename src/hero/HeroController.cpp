#include "hero/HeroController.h"

#include "engine/ComponentRegistry.h"
#include "engine/Singleton.h"

namespace tg {

TG_REGISTER_COMPONENT(HeroController, k) { k.Method("goToCoverSlowMo", &HeroController::goToCoverSlowMo); }

void HeroController::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins); }

void HeroController::goToCoverSlowMo() { isInCover = true; }

}  // namespace tg
