#pragma once
// Units and scenery that write every hit they are offered to one shared log, so
// tests can see which entry a shell or blast reached and with what damage.
#include <string>
#include <vector>

#include "battlefield/Barrel_explosiv.h"
#include "battlefield/DestructibleObject.h"
#include "battlefield/House.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "hero/IExplosion.h"

namespace tg::test {

struct HitEntry {
    std::string who;
    int damage = 0;
    bool hasCollider = false;
    bool operator==(const HitEntry&) const = default;
};

struct HitLog {
    static inline std::vector<HitEntry> entries;
    static void Add(std::string who, int damage, bool hasCollider = false) {
        entries.push_back({std::move(who), damage, hasCollider});
    }
    static int Count(const std::string& who) {
        int n = 0;
        for (auto& e : entries) n += e.who == who;
        return n;
    }
};

// An IExplosion unit keeping the one-hit-per-game-time rule.
class FakeUnit : public eng::Component, public IExplosion {
public:
    std::string label = "Unit";
    int taken = 0;
    float last = -1;
    void HitByBullet(const eng::RaycastHit& hit, int damage) override {
        HitLog::Add(label, damage, hit.collider != nullptr);
        if (eng::Time::time() == last) return;
        last = eng::Time::time();
        taken += damage;
    }
};

class FakeSoldier : public Soldier {
public:
    void HitByBullet(const eng::RaycastHit& hit, int damage) override {
        HitLog::Add("Soldier", damage, hit.collider != nullptr);
        Soldier::HitByBullet(hit, damage);
    }
};

// Counts its ignitions and never blows, so every shot that reaches it counts.
class CountingBarrel : public Barrel_explosiv {
public:
    int ignitions = 0;
    void startExolosiv() override { ++ignitions; }
};

// Logs the ignition without the blast, so only the entry that reached it shows.
class FakeBarrel : public Barrel_explosiv {
public:
    void startExolosiv() override { HitLog::Add("Barrel", 0); }
};

class FakeDestructible : public DestructibleObject {
public:
    void HitObject(int damage, bool chain, float power) override {
        HitLog::Add(chain && power == 200 ? "Destructible" : "Destructible?", damage);
        DestructibleObject::HitObject(damage, chain, power);
    }
};

class FakeJetPack : public JetPack {
public:
    void HitByBullet(int damage) override {
        HitLog::Add("JetPack", damage);
        JetPack::HitByBullet(damage);
    }
};

class FakeRobot : public Robot {
public:
    void HitByBullet(const eng::RaycastHit& hit, int damage) override {
        HitLog::Add("Robot", damage, hit.collider != nullptr);
        Robot::HitByBullet(hit, damage);
    }
};

class FakeTank : public EnemyTank {
public:
    std::string label = "Tank";
    void Hit(int damage, const eng::RaycastHit& hit) override {
        HitLog::Add(label, damage, hit.collider != nullptr);
        EnemyTank::Hit(damage, hit);
    }
};

class FakeHouse : public House {
public:
    void PlayHouseFall() override {
        HitLog::Add("HouseFall", 0);
        House::PlayHouseFall();
    }
};

}  // namespace tg::test
