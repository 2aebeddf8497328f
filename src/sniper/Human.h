#pragma once
// A person of a sniper level: bandit, civilian, contract target or boss. It stands
// calm until the alarm, then runs its attack route or opens fire; its animation
// controller calls back at each shot, shot end and reload end. It takes the
// revolver's hits (headshots, a hat that flies off, a wobble, a damage number),
// trap and explosion kills, dies into its ragdoll and reports once to the hub.
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "sniper/HealthBar.h"

namespace tg {

class GameController;
class HealthBar;
class HeroController;

class Human : public eng::Component {
    TG_COMPONENT(Human)
public:
    enum class HumanType { idle = 0, walkNonStop = 1, walkAndStop = 2 };
    enum class HumanBanditType { idleShot = 0, runNonStop = 1, runAndStop = 2, civil = 3, target = 4, boss = 5 };

    // Hit cooldown and the seconds a hit keeps the health bar up.
    static constexpr float kHitCooldown = 0.2f;
    static constexpr int kMaxHealth = 1000;

    // --- set in the scene ---
    HumanType humanType = HumanType::idle;
    float speed = 0.0f;
    float stayWaitSecond = 2.0f;
    std::vector<eng::Ref<eng::GameObject>> wayPoints;
    HumanBanditType humanBanditType = HumanBanditType::idleShot;
    float speedWhenGoToShot = 0.0f;
    float stayWaitSecondBandit = 2.0f;
    float shotWait = 1.0f;
    std::vector<eng::Ref<eng::GameObject>> wayPointsBandit;
    eng::Ref<eng::GameObject> hatObj;
    eng::Ref<eng::ParticleSystem> effectShot;

    eng::Ref<eng::GameObject> hatToThrow;
    eng::Ref<eng::Animator> anim;

    void Start() override;
    void Update() override;

    // The alarm.
    virtual void attemptStart();
    virtual void stopAndShot();
    // Animation event at the end of a shot: the next shot after `shotWait`.
    virtual void shotEnd();
    // Animation event at the firing moment: one bullet at an aim point near the hero.
    void effectShotPlay();
    // Animation event at the end of a reload.
    void continueShot();
    // A revolver hit (or a boss's blast through an empty hit).
    void addDamage(const eng::RaycastHit& rc, const eng::Vector3& gunPos, int damage);
    // A trap, an explosion or a skipped level: a boss without skip takes twice the
    // hero's damage, everyone else dies.
    virtual void addDamageExplosuv(bool skip);
    // Death bookkeeping and the one kill report to the scene hub.
    void dead();
    void devEscape();
    void setLoseEscape() {}
    void lookAt();
    bool checkPause();
    void setMesh();
    // The hat and the body's skinned renderer.
    std::pair<eng::GameObject*, eng::SkinnedMeshRenderer*> getTargetMeshData() const;

    // Plain bandits: the people whose death counts as a kill.
    bool CountsAsKill() const;
    bool IsDead() const { return _isDead; }
    void IsDead(bool v) { _isDead = v; }
    bool IsAttempt() const { return _isAttempt; }
    void IsAttempt(bool v) { _isAttempt = v; }
    int CurrHP() const { return _currHP; }
    void CurrHP(int v) { _currHP = v; }
    int MaxHP() const { return _maxHP; }
    void MaxHP(int v) { _maxHP = v; }
    bool IsShotting() const { return _isShotting; }
    int BossShotCount() const { return _bossShotCount; }
    HealthBar* Healbar() const { return _healbar.get(); }

protected:
    // The per-frame step of a living person; Update calls it.
    virtual void Step();
    virtual void SetTrigger(const char* name);
    GameController* Hub() const;
    int HeroDamage() const;

    bool _isDead = false;
    bool _isAttempt = false;
    bool _isShotting = false;
    bool _isSetDamage = false;
    int _maxHP = 100;
    int _currHP = 1;
    float _power = 10.0f;
    eng::Ref<HealthBar> _healbar;
    eng::Ref<eng::GameObject> _targetForShotContayner;
    std::vector<int> _idForShot;
    eng::Ref<eng::Transform> _targetForShot;
    eng::Ref<HeroController> _hero;
    eng::Ref<GameController> _gc;
    int _shotToReloadRifl = 4;
    int _shotToReloadRiflInner = 0;
    int _bossShotCount = 0;
    bool _pausedEnabled = false;

private:
    void NextShotTrigger();
    void ThrowHat(bool push);
    eng::Routine NextShotAfterWait();
    eng::Routine HitCooldown();
    eng::Routine Wobble();
    eng::Routine LookAgainNextFrame();
};

}  // namespace tg
