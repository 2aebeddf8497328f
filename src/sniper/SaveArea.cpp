/*
 * On enter and on every stay contact, an armed area calls stopAndShot() on living, alarmed people
 * other than civilians.
 */
#include "sniper/SaveArea.h"

#include "sniper/PersonOf.h"

namespace tg {

TG_REGISTER_COMPONENT(SaveArea, k) { k.Method("activation", &SaveArea::activation); }

void SaveArea::Touch(eng::Collider* other) {
    if (!start) return;
    Human* person = PersonOf(other);
    if (person && !person->IsDead() && person->IsAttempt() && person->humanBanditType != Human::HumanBanditType::civil)
        person->stopAndShot();
}

}  // namespace tg
