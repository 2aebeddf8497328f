/*
 * Gathers what a striking enemy projectile needs from the game's singletons and resources:
 * effects, shakes, sounds, vibration, damage and the hero to hurt. The functions keep no state of
 * their own, so a projectile may call them in whatever order suits its strike. A missing singleton
 * is not an error here: the effect loses its parent, the action is skipped, or a fallback such as
 * null, false or 1 comes back.
 */
#include "battlefield/EnemyImpact.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "game/CamShake.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"

namespace tg {

using eng::Vector3;

eng::GameObject* EnemyImpact::Effect(std::string_view path, const Vector3& at, const eng::Quaternion& rotation) {
    auto tmpl = eng::Resources::LoadTemplate(path);
    if (!tmpl) return nullptr;
    // Without a level container the effect is still created, only with no parent.
    eng::Transform* parent = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    eng::GameObject* fx = eng::Instantiate(tmpl, at, rotation, parent);
    eng::Object::Destroy(fx, kEffectSeconds);
    return fx;
}

void EnemyImpact::HeroHitShake() {
    if (CamShake::Instance)
        CamShake::Instance->ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), {0.5f, 0.5f, 0},
                                       {20, 20, 0}, {0.5f, 0.5f, 0});
}

// Each non-zero value is half of its counterpart in HeroHitShake.
void EnemyImpact::OtherHitShake() {
    if (CamShake::Instance)
        CamShake::Instance->ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), {0.25f, 0.25f, 0},
                                       {10, 10, 0}, {0.25f, 0.25f, 0});
}

void EnemyImpact::Sound(AudioManager::SoundTypes kind) {
    // Hero needs its namespace here, because inside this class the bare name means the member
    // function Hero().
    if (!AudioManager::Instance || !tg::Hero::Instance) return;
    if (eng::AudioSource* src = AudioManager::Instance->GetAudioSourceByType(kind, tg::Hero::Instance->gameObject(), true))
        src->Play();
}

void EnemyImpact::Vibrate() {
    if (GameManager::Instance) GameManager::Instance->Vibrate(false);
}

// Null when the hub, its hero object or the controller on it is missing, so callers test the
// result before dealing damage.
HeroController* EnemyImpact::HubHero() {
    GameController* gc = GameController::gameController.get();
    if (!gc || !gc->hero) return nullptr;
    return gc->hero->GetComponent<HeroController>();
}

HeroController* EnemyImpact::Hero() { return HeroController::Instance.get(); }

bool EnemyImpact::HeroInCover() { return HeroController::Instance && HeroController::Instance->isInCover; }

int EnemyImpact::EnemyDamage() {
    return GameManager::Instance ? GameManager::Instance->GetEnemyTankDamagePower() : 1;
}

int EnemyImpact::ShotMask() { return eng::LayerMask::AllBut({"ForNotBULLET"}); }

}  // namespace tg
