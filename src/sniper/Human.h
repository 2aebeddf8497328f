#pragma once
// A person of a sniper level: bandit, civilian, contract target or boss. This holds
// what the scene hub relies on (the kind, the alarm start, the lethal blast and the
// death report); routes, shooting, hits and skins come with the sniper people's own work.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Human : public eng::Component {
    TG_COMPONENT(Human)
public:
    enum class HumanBanditType { idleShot = 0, runNonStop = 1, runAndStop = 2, civil = 3, target = 4, boss = 5 };

    HumanBanditType humanBanditType = HumanBanditType::idleShot;

    // The alarm.
    virtual void attemptStart();
    // A trap, an explosion or a skipped level: a boss without skip takes twice the
    // hero's damage, everyone else dies.
    virtual void addDamageExplosuv(bool skip);
    // Death bookkeeping and the one kill report to the scene hub.
    void dead();

    // Plain bandits: the people whose death counts as a kill.
    bool CountsAsKill() const;
    bool IsDead() const { return _isDead; }
    bool IsAttempt() const { return _isAttempt; }

protected:
    bool _isDead = false;
    bool _isAttempt = false;
    int _currHP = 1;  // until the person's own health set-up
};

}  // namespace tg
