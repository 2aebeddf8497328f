#pragma once
// The active hero tank of a level scene: live stats of the selected tank (from its
// perks and the saved perk bonuses), the model under the container, the muzzle,
// the kill counter, and the wreck on defeat.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "hero/HeroTanks.h"

namespace tg {

struct MainValues;

class Hero : public eng::Component {
    TG_COMPONENT(Hero)
public:
    static inline eng::Ref<Hero> Instance;

    // Reload never drops below this, whatever the perks and bonus say.
    static constexpr float kMinReload = 0.1f;

    struct Stats {
        float maxHealth = 1500;
        float maxDamage = 560;
        float maxReload = 1.89f;
        int bulletsMax = 4;
    };
    // Stats of a tank (none: no perks) with the saved bonuses and start magazine.
    static Stats ComputeStats(const HeroTanks* tank, const MainValues& mv);

    float heroTankMaxHealth = 1500;
    float heroTankMaxReload = 1.89f;
    int bulletsMax = 4;
    float health = 1500;
    int bullets = 4;
    float heroTankMaxDamage = 560;
    float explosionRadius = 2;
    eng::Ref<eng::GameObject> tankContainer;
    int killedEnemys = 0;
    eng::Ref<eng::GameObject> firePoint;
    HeroTanks::HeroBulletTypes heroBulletType = HeroTanks::HeroBulletTypes::Standart;

    float Health() const { return health; }
    void Health(float v) { health = v; }
    float HeroTankDamage() const { return heroTankMaxDamage; }
    float HeroTankMaxHealth() const { return heroTankMaxHealth; }
    float HeroTankMaxReload() const { return heroTankMaxReload; }
    int BulletsMax() const { return bulletsMax; }
    int Bullets() const { return bullets; }
    void Bullets(int v) { bullets = v; }
    eng::GameObject* FirePoint() const { return firePoint.get(); }
    HeroTanks::HeroBulletTypes HeroBulletType() const { return heroBulletType; }
    void HeroBulletType(HeroTanks::HeroBulletTypes v) { heroBulletType = v; }
    float ExplosionRadius() const { return explosionRadius; }
    int KilledEnemys() const { return killedEnemys; }
    void KilledEnemys(int v) { killedEnemys = v; }

    void Awake() override;
    void Start() override;

    void ReloadStats();
    void ChangeTankModel();
    void FindFirePoint();
    // The last active object named `name`, depth first over `obj` and its descendants.
    static eng::GameObject* FindChild(eng::GameObject* obj, std::string_view name);
    void DestroyHeroTank();
    void EnableAnimator();

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    // The selected tank, or the first catalogue entry when the saved id is unknown.
    HeroTanks* ActiveTank() const;
    eng::Routine BindModelLater();
    eng::Coroutine bindRoutine_;
};

}  // namespace tg
