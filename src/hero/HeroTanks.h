#pragma once
// A hero tank's catalogue entry, carried by each tank template of "HeroTanks":
// id, price, weapon kind, perks, and the model and animator the hero builds from.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/render/Sprite.h"

namespace tg {

class HeroTanks : public eng::Component {
    TG_COMPONENT(HeroTanks)
public:
    enum class HeroBulletTypes { Standart = 0, ThreeShoots = 1, Fire = 2, Rocket = 3, Laser = 4 };
    enum class Perks { Bullet = 0, Health = 1, Damage = 2, Reload = 3 };

    struct TankPerks {
        std::string name;  // descriptive only
        Perks perk = Perks::Bullet;
        int count = 0;
    };

    int id = 0;
    int filBoxOnLevel = 0;
    int price = 0;
    bool isOpen = false;    // no game logic reads it
    bool isActive = false;  // no game logic reads it
    std::vector<TankPerks> tankPerks;
    std::shared_ptr<const eng::Template> gameTank;
    std::shared_ptr<eng::AnimatorController> animationController;
    std::shared_ptr<eng::Sprite> tankIco;
    HeroBulletTypes heroBulletType = HeroBulletTypes::Standart;

    int Id() const { return id; }
    int FilBoxOnLevel() const { return filBoxOnLevel; }
    int Price() const { return price; }
    bool IsOpen() const { return isOpen; }
    void IsOpen(bool v) { isOpen = v; }
    bool IsActive() const { return isActive; }
    void IsActive(bool v) { isActive = v; }
    const std::shared_ptr<const eng::Template>& GameTank() const { return gameTank; }
    const std::shared_ptr<eng::AnimatorController>& AnimationController() const { return animationController; }
    const std::shared_ptr<eng::Sprite>& TankIco() const { return tankIco; }
    HeroBulletTypes HeroBulletType() const { return heroBulletType; }
    void HeroBulletType(HeroBulletTypes v) { heroBulletType = v; }

    // The count of the last entry of the kind (entries replace, never add); 0 when none.
    static int PerkCount(const std::vector<TankPerks>& perks, Perks kind);
    int GetHealthPerksNumber() const { return PerkCount(tankPerks, Perks::Health); }
    int GetBulletPerksNumber() const { return PerkCount(tankPerks, Perks::Bullet); }
    int GetDamagePerksNumber() const { return PerkCount(tankPerks, Perks::Damage); }
    int GetReloadPerksNumber() const { return PerkCount(tankPerks, Perks::Reload); }
    int GetCountTankPerksList() const { return static_cast<int>(tankPerks.size()); }
};

}  // namespace tg
