#pragma once
// The contract every enemy unit keeps with the rest of the game, as calls the
// unit classes make instead of each carrying its own copy: registration, the
// alarm and its delay, stop and continue, aim points on the hero, the
// line-of-fire test, one hit per frame and the kill report.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace tg {

class EnemyUnitProtocol {
public:
    using Registry = std::vector<eng::Ref<eng::GameObject>>;

    static constexpr float kLineOfFireRadius = 0.2f;
    static constexpr float kLineOfFireRange = 100.0f;

    // Registration at the unit's first frame: into `list` (only when absent if
    // asked), one more enemy on the level when `counted`, and the counter redrawn.
    static void Register(eng::GameObject* unit, Registry& list, bool onlyWhenAbsent = false, bool counted = true);
    // The kill report: out of `list` (first entry), one more kill for the hero, and
    // the win test.
    static void KillReport(eng::GameObject* unit, Registry& list);

    // Subscribes the unit's alarm and stop handlers to the level events (on enable).
    static void SubscribeAlarm(eng::Component* unit, std::function<void()> firstShoot, std::function<void()> stopShoot);
    static void UnsubscribeAlarm(eng::Component* unit);
    // An alarm handler's usual body: unless already alarmed, the attack starts
    // after `delay` through the unit's named call "LateStart". Every alarm that
    // comes during the delay schedules one more call.
    static void ScheduleLateStart(eng::Component* unit, bool alreadyAlarmed, float delay);
    static constexpr const char* kLateStart = "LateStart";

    // The damage gate: false when the unit has no health left or was already hit
    // at this game time; otherwise the hit time is stored.
    static bool AcceptHit(int health, float& hitTime);

    // Copies of the hero's aim point containers, taken at the unit's first frame.
    static void TakeHeroAimPoints(eng::Ref<eng::GameObject>& targetContainer, eng::Ref<eng::GameObject>& missContainer);
    static bool HeroInCover();
    // A random direct child of the miss container while the hero hides, else of
    // the target container; null when the container is missing or empty (the
    // shot is skipped).
    static eng::Transform* PickAimPoint(const eng::GameObject* targetContainer, const eng::GameObject* missContainer,
                                        bool& isTankTarget);
    // Just before a shot: picks again when the hero hid after a target point was picked.
    static eng::Transform* AimPointForShot(eng::Transform* current, const eng::GameObject* targetContainer,
                                           const eng::GameObject* missContainer, bool& isTankTarget);

    // May the unit fire from `muzzle` at `aim`? Nothing in the way, or the first
    // thing struck is the hero tank, the ground or a miss point.
    static bool CheckIfCanShoot(const eng::Vector3& muzzle, const eng::Transform* aim);
    static int LineOfFireMask(bool heroInCover);
};

}  // namespace tg
