/*
 * Start books ExplosText by its registered name, so the string there and the one in the
 * registration must stay the same.
 */
#include "battlefield/ExplTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(ExplTest, k) { k.Method("ExplosText", &ExplTest::ExplosText); }

void ExplTest::Start() { Invoke("ExplosText", kDelay); }

void ExplTest::ExplosText() {
    if (!Hero::Instance) {
        eng::Log::Warning("ExplTest on '" + gameObject()->name() + "': no hero tank to take the damage from; no blast");
        return;
    }
    // The damage is read when the charge goes off, not when it was set, and any fraction is cut
    // off.
    ExplosionHelper::ExplosionHit(kRadius, transform()->position(), static_cast<int>(Hero::Instance->heroTankMaxDamage));
}

}  // namespace tg
