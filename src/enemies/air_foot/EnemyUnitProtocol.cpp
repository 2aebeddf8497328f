/*
 * Carries the steps enemy units share: joining a level list, hearing the alarm and cease-fire,
 * taking hits, aiming and reporting death. The caller passes in its own list, hit time and aim
 * flag, and the functions update them in place; the rest comes from the game's singletons, which
 * are checked for null before use. For a shot, AimPointForShot yields a point and CheckIfCanShoot
 * then tests the way to it.
 */
#include "enemies/air_foot/EnemyUnitProtocol.h"

#include <algorithm>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "screens/UIManager.h"

namespace tg {

void EnemyUnitProtocol::Register(eng::GameObject* unit, Registry& list, bool onlyWhenAbsent, bool counted) {
    if (!unit) return;
    const bool present = std::find(list.begin(), list.end(), eng::Ref<eng::GameObject>(unit)) != list.end();
    // With onlyWhenAbsent false, a listed unit gets a second entry, while KillReport erases one
    // entry per call.
    if (!onlyWhenAbsent || !present) list.emplace_back(unit);
    if (counted && GameManager::Instance) GameManager::Instance->maxEnemysOnLevel += 1;
    if (UIManager::Instance) UIManager::Instance->UpdateLeftTanksText();
}

void EnemyUnitProtocol::KillReport(eng::GameObject* unit, Registry& list) {
    auto it = std::find(list.begin(), list.end(), eng::Ref<eng::GameObject>(unit));
    if (it != list.end()) list.erase(it);
    // Call once per death: the kill counts even when the unit was not in the list.
    if (Hero::Instance) Hero::Instance->killedEnemys += 1;
    if (GameManager::Instance) GameManager::Instance->CheckLeftEnemys();
}

void EnemyUnitProtocol::SubscribeAlarm(eng::Component* unit, std::function<void()> firstShoot,
                                       std::function<void()> stopShoot) {
    GameManager::FirstShoot.Subscribe(unit, [fn = std::move(firstShoot)] { fn(); });
    GameManager::StopShoot.Subscribe(unit, [fn = std::move(stopShoot)] { fn(); });
}

void EnemyUnitProtocol::UnsubscribeAlarm(eng::Component* unit) {
    // Handlers are found by owner, so pass the same component that subscribed.
    GameManager::FirstShoot.UnsubscribeOwner(unit);
    GameManager::StopShoot.UnsubscribeOwner(unit);
}

void EnemyUnitProtocol::ScheduleLateStart(eng::Component* unit, bool alreadyAlarmed, float delay) {
    if (!unit || alreadyAlarmed) return;
    unit->Invoke(kLateStart, delay);
}

bool EnemyUnitProtocol::AcceptHit(int health, float& hitTime) {
    if (health <= 0) return false;
    const float now = eng::Time::time();
    // One hit per game time: if two bullets land at 12.5, the first stores 12.5 and the second is
    // refused.
    if (hitTime == now) return false;
    hitTime = now;
    return true;
}

void EnemyUnitProtocol::TakeHeroAimPoints(eng::Ref<eng::GameObject>& targetContainer,
                                          eng::Ref<eng::GameObject>& missContainer) {
    if (!HeroController::Instance) return;
    targetContainer = HeroController::Instance->targetPoints;
    missContainer = HeroController::Instance->missPoints;
}

bool EnemyUnitProtocol::HeroInCover() {
    return HeroController::Instance && HeroController::Instance->isInCover;
}

eng::Transform* EnemyUnitProtocol::PickAimPoint(const eng::GameObject* targetContainer,
                                                const eng::GameObject* missContainer, bool& isTankTarget) {
    const bool cover = HeroInCover();
    const eng::GameObject* box = cover ? missContainer : targetContainer;
    // Set even when no point is found, so the flag can change although the result is null.
    isTankTarget = !cover;
    if (!box || box->transform()->childCount() == 0) return nullptr;
    return box->transform()->GetChild(eng::Random::Range(0, box->transform()->childCount()));
}

eng::Transform* EnemyUnitProtocol::AimPointForShot(eng::Transform* current, const eng::GameObject* targetContainer,
                                                   const eng::GameObject* missContainer, bool& isTankTarget) {
    // A tank point is dropped once the hero takes cover, but a miss point is kept after he leaves
    // it.
    if (current && !(HeroInCover() && isTankTarget)) return current;
    return PickAimPoint(targetContainer, missContainer, isTankTarget);
}

int EnemyUnitProtocol::LineOfFireMask(bool heroInCover) {
    // The MissCollider layer stops the cast only while the hero is in cover.
    return heroInCover ? eng::LayerMask::AllBut({"ForNotBULLET"}) : eng::LayerMask::AllBut({"ForNotBULLET", "MissCollider"});
}

bool EnemyUnitProtocol::CheckIfCanShoot(const eng::Vector3& muzzle, const eng::Transform* aim) {
    if (!aim) return false;
    const eng::Vector3 to = aim->position() - muzzle;
    const eng::Vector3 dir = to.magnitude() < 0.00001f ? eng::Vector3::zero() : to.normalized();
    eng::RaycastHit hit;
    // The cast runs for kLineOfFireRange, not just up to the aim point, so an object behind the
    // point can also decide the result.
    if (!eng::Physics::SphereCast(muzzle, kLineOfFireRadius, dir, hit, kLineOfFireRange, LineOfFireMask(HeroInCover())))
        return true;
    const eng::GameObject* struck = hit.gameObject();
    if (!struck) return true;
    return struck->CompareTag("Hero tank") || struck->CompareTag("Ground") || struck->CompareTag("MissPoint");
}

}  // namespace tg
