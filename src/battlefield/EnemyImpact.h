#pragma once
// What every enemy projectile does when it strikes: effects under the level
// container, the camera shakes, impact sounds on the hero tank, and the hero
// it hurts.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/AudioManager.h"

namespace tg {

class HeroController;

class EnemyImpact {
public:
    static constexpr const char* kTankShoot = "Vfx/TankShoot";
    static constexpr const char* kBoomHit = "Vfx/Boom_effect_hit";
    static constexpr float kEffectSeconds = 2.0f;

    // The effect under the level container, removed after 2 s; nothing when it is missing.
    static eng::GameObject* Effect(std::string_view path, const eng::Vector3& at, const eng::Quaternion& rotation);
    static void HeroHitShake();
    static void OtherHitShake();
    // A new source of the kind on the hero tank's object, removed after playing.
    static void Sound(AudioManager::SoundTypes kind);
    static void Vibrate();
    // The hero the scene hub holds, and the hero of both modes.
    static HeroController* HubHero();
    static HeroController* Hero();
    static bool HeroInCover();
    static int EnemyDamage();
    // Every projectile test leaves out this layer.
    static int ShotMask();
};

}  // namespace tg
