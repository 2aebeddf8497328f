#include "sniper/Human.h"

#include <algorithm>

#include "game/GameController.h"

namespace tg {

TG_REGISTER_COMPONENT(Human, k) {
    k.Field("humanBanditType", &Human::humanBanditType);
    k.Method("attemptStart", &Human::attemptStart);
}

bool Human::CountsAsKill() const {
    return humanBanditType == HumanBanditType::idleShot || humanBanditType == HumanBanditType::runNonStop ||
           humanBanditType == HumanBanditType::runAndStop;
}

void Human::attemptStart() { _isAttempt = true; }

void Human::addDamageExplosuv(bool skip) {
    if (_isDead) return;
    if (skip || humanBanditType != HumanBanditType::boss) {
        dead();
        return;
    }
    const GameController* gc = GameController::gameController;
    const long long hit = gc ? 2LL * std::max(gc->damageHero, 0) : 0;
    if (hit >= _currHP) {
        _currHP = 0;
        dead();
    } else {
        _currHP -= static_cast<int>(hit);
    }
}

void Human::dead() {
    if (_isDead) return;
    _isDead = true;
    GameController* gc = GameController::gameController;
    if (!gc) return;
    switch (humanBanditType) {
        case HumanBanditType::target:
        case HumanBanditType::boss: gc->targetIsDead(); break;
        case HumanBanditType::civil: gc->civilIsDead(); break;
        default: gc->enemyIsDead(); break;
    }
}

}  // namespace tg
