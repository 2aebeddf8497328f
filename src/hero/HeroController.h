#pragma once
// The hero state shared by both game modes: cover or exposed, shots left in the
// magazine and the refill, every hit enemies deal to the hero, the health bar, the
// defeat when health runs out, and the aim points enemies shoot at.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace tg {

class GameController;
class MainUI;
class HeroHealBar;
class CameraControll;
class CameraControllFps;
class HandControllerBonus;

class HeroController : public eng::Component {
    TG_COMPONENT(HeroController)
public:
    static inline eng::Ref<HeroController> Instance;

    // A second refill within this time of the last one is ignored.
    static constexpr float kRefillGuard = 1.5f;

    std::vector<eng::Ref<eng::GameObject>> bullets;  // nothing reads it
    eng::Ref<eng::GameObject> operatorController;
    eng::Ref<eng::GameObject> targetPoints;
    eng::Ref<eng::GameObject> missPoints;
    eng::Ref<eng::GameObject> robotPoints;
    eng::Ref<eng::Transform> targetForRobot;
    eng::Ref<eng::Transform> targetForHelicopter;
    eng::Ref<eng::Transform> hitLaserPoint;
    bool isInCover = true;

    eng::GameObject* TargetPoints() const { return targetPoints.get(); }
    eng::GameObject* MissPoints() const { return missPoints.get(); }
    bool IsInCover() const { return isInCover; }
    eng::GameObject* RobotPoints() const { return robotPoints.get(); }
    eng::Transform* TargetForRobot() const { return targetForRobot.get(); }
    eng::Transform* HitLaserPoint() const { return hitLaserPoint.get(); }
    eng::Transform* TargetForHelicopter() const { return targetForHelicopter.get(); }
    bool HeroDead() const { return _heroDead; }
    void HeroDead(bool v) { _heroDead = v; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // A hit from `tr` (a weak handle: the shooter may be gone by now). A hero in
    // cover takes none; 1 stands for the balance configuration's enemy damage.
    void setDamage(int dam, eng::Ref<eng::Transform> tr, bool playSound);
    // As setDamage with the amount taken as it is: a computed 1 deals 1.
    void setDamageExact(int dam, eng::Ref<eng::Transform> tr);
    // As setDamage, but it also hurts a hero in cover and leaves the low-health warning alone.
    void RocketDamage(int dam, eng::Ref<eng::Transform> tr);
    void SetAmmo(int value);
    void minusAmo();
    bool IsEmptyAmo() const { return _countAmo <= 0; }
    void reloadAmo();
    void startToSniper();
    void goToCover();
    // Back to cover at the end of a level, without zooming out.
    void goToCoverSlowMo();
    void ResetTriger();
    void UpdateHealthBar();
    void ContinueGame();

    // Sniper mode and members nothing calls.
    void heroResuraction();
    void TimeToDamagePlusKill() { _timerToDamageHeroInner += 2.0f; }
    int getDamage() const { return _damage; }
    void checkToReload() {}
    void playReload() {}
    void reloadEndAnim() {}

    static void ResetStaticsForTest() { Instance = nullptr; }

protected:
    eng::Ref<GameController> _gc;
    int _countAmo = 0;
    eng::Ref<MainUI> _mainUI;
    eng::Ref<eng::Animator> _an;
    eng::Ref<eng::Animator> _operAnim;
    // The scope zoom of the operator rig; reached by its named calls.
    eng::Ref<eng::Component> _operContr;
    int _damage = 80;
    int _maxHP = 0;
    int _currHP = 0;
    eng::Ref<HeroHealBar> _bar;
    eng::Ref<CameraControll> _cam;
    eng::Ref<CameraControllFps> _camFPS;
    eng::Ref<HandControllerBonus> _hand;
    float _timerToDamageHero = 5.0f;
    float _timerToDamageHeroInner = 0.0f;
    bool _timerToDamageStart = false;
    bool _heroDead = false;
    bool _reloadedStart = false;

private:
    enum class Intake { Shot, Rocket };
    void TakeDamage(Intake kind, int dam, const eng::Ref<eng::Transform>& tr, bool exact = false);
    void ResetDamageTimer() { _timerToDamageHeroInner = _timerToDamageHero; }
    MainUI* UI();
    HeroHealBar* FindBar();
    void DrawBar();
    void OperatorCall(const char* method);
    void Trigger(const char* name);
    eng::Routine ClearRefillGuard();
};

}  // namespace tg
