/*
 * Registers itself among the air enemies on start with its tracker on the idle circuit; the alarm
 * handler then schedules a late start, which moves the tracker to the attack circuit. Hits pass a
 * shared acceptance check before they lower health, and the hit that ends the unit reports the
 * kill to the same list it registered in.
 */
#pragma once
// A bare enemy unit that keeps the enemy unit protocol through the shared kit and
// nothing more, with counters for what the tests watch. Include from one test file.
#include "battlefield/RouteProgressTracker.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/air_foot/TrailingHealthBar.h"
#include "enemies/air_foot/WaypointBraking.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"

namespace tg::test {

class FakeEnemyUnit : public eng::Component {
    TG_COMPONENT(FakeEnemyUnit)
public:
    int health = 100;
    float hitTime = 0;
    bool isAlarm = false;
    bool stopShoot = false;
    bool isDead = false;
    float timeOutAfterAlarm = 0;
    eng::Ref<WaypointCircuit> circuitIdle, circuitAtack;
    RouteProgressTracker tracker;
    TrailingHealthBar bar;
    eng::Ref<eng::GameObject> targetContainer, missContainer;
    int lateStarts = 0;
    int hitsTaken = 0;

    void OnEnable() override {
        EnemyUnitProtocol::SubscribeAlarm(this, [this] { FirstShoot(); }, [this] { StopShoot(); });
    }
    void OnDisable() override { EnemyUnitProtocol::UnsubscribeAlarm(this); }
    void Start() override {
        EnemyUnitProtocol::Register(gameObject(), GameManager::airEnemies);
        tracker.EnsureTarget(*gameObject());
        tracker.circuit = circuitIdle;
        tracker.Reset();
        EnemyUnitProtocol::TakeHeroAimPoints(targetContainer, missContainer);
        bar.Prepare(nullptr, health);
    }
    void FirstShoot() { EnemyUnitProtocol::ScheduleLateStart(this, isAlarm, timeOutAfterAlarm); }
    void LateStart() {
        ++lateStarts;
        isAlarm = true;
        tracker.circuit = circuitAtack;
        // With one circuit for both phases the tracker is not reset, so the alarm does not restart
        // the route.
        if (circuitIdle != circuitAtack) tracker.Reset();
    }
    void StopShoot() { stopShoot = true; }
    void ContinueShoot() { stopShoot = false; }
    void HitByBullet(int damage) {
        // isDead is tested first, so a dead unit never reaches AcceptHit and cannot report its
        // kill twice.
        if (isDead || !EnemyUnitProtocol::AcceptHit(health, hitTime)) return;
        ++hitsTaken;
        health -= damage;
        bar.OnDamage(health);
        // Zero counts as dead: from 100, a hit of 30 leaves 70 and the unit lives, while 130
        // leaves -30, since health is not clamped.
        if (health <= 0 && !isDead) {
            isDead = true;
            EnemyUnitProtocol::KillReport(gameObject(), GameManager::airEnemies);
        }
    }
};

TG_REGISTER_COMPONENT(FakeEnemyUnit, k) { k.Method("LateStart", &FakeEnemyUnit::LateStart); }

}  // namespace tg::test
