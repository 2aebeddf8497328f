#include "hero/Hero.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/HeroController.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(Hero, k) {
    k.Field("heroTankMaxHealth", &Hero::heroTankMaxHealth);
    k.Field("heroTankMaxReload", &Hero::heroTankMaxReload);
    k.Field("bulletsMax", &Hero::bulletsMax);
    k.Field("health", &Hero::health);
    k.Field("bullets", &Hero::bullets);
    k.Field("heroTankMaxDamage", &Hero::heroTankMaxDamage);
    k.Field("explosionRadius", &Hero::explosionRadius);
    k.Field("tankContainer", &Hero::tankContainer);
    k.Field("killedEnemys", &Hero::killedEnemys);
    k.Field("heroBulletType", &Hero::heroBulletType);
    k.Method("ReloadStats", &Hero::ReloadStats);
    k.Method("DestroyHeroTank", &Hero::DestroyHeroTank);
    k.Method("EnableAnimator", &Hero::EnableAnimator);
    k.Method("FindFirePoint", &Hero::FindFirePoint);
}

namespace {

constexpr float kModelBindDelay = 0.2f;
constexpr float kBoomLifetime = 7.0f;
constexpr float kWreckMass = 30.0f;
constexpr float kWreckDrag = 0.5f;

std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

void FindLast(eng::GameObject* obj, std::string_view name, eng::GameObject*& found) {
    if (!obj || !obj->activeInHierarchy() || obj->destroyScheduled()) return;
    if (obj->name() == name) found = obj;
    for (eng::Transform* child : obj->transform()->children()) FindLast(child->gameObject(), name, found);
}

}  // namespace

Hero::Stats Hero::ComputeStats(const HeroTanks* tank, const MainValues& mv) {
    const int h = tank ? tank->GetHealthPerksNumber() : 0;
    const int d = tank ? tank->GetDamagePerksNumber() : 0;
    const int r = tank ? tank->GetReloadPerksNumber() : 0;
    const int b = tank ? tank->GetBulletPerksNumber() : 0;
    Stats s;
    // Single precision in written order, then half to even.
    s.maxHealth = eng::Mathf::Round(static_cast<float>(mv.healthPerkBonus) * 15.0f * static_cast<float>(h) + 1500.0f);
    s.maxDamage = eng::Mathf::Round(static_cast<float>(mv.damagePerkBonus) * 5.6f * static_cast<float>(d) + 560.0f);
    const float reload = static_cast<float>(mv.reloadPerkBonus) * -0.0189f * static_cast<float>(r) + 1.89f;
    // Many Reload perks would otherwise give a zero or negative reload.
    s.maxReload = std::max(reload, kMinReload);
    const std::int64_t magazine = std::int64_t{mv.startBullets} + b;
    if (magazine < 1) eng::Log::Warning("Hero: magazine of " + std::to_string(magazine) + " raised to 1");
    s.bulletsMax = static_cast<int>(std::clamp<std::int64_t>(magazine, 1, INT_MAX));
    return s;
}

void Hero::Awake() {
    eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins);
    // The scene is heard from the hero, not from the camera.
    if (eng::Camera* cam = eng::Camera::main()) {
        if (auto* listener = cam->GetComponent<eng::AudioListener>()) {
            eng::Object::Destroy(listener);
            if (!GetComponent<eng::AudioListener>()) gameObject()->AddComponent<eng::AudioListener>();
        }
    }
}

void Hero::Start() {
    ReloadStats();
    if (MainValues::mv)
        if (const HeroTanks* t = ActiveTank()) MainValues::mv->selectedTankIdSaved = t->id;
}

HeroTanks* Hero::ActiveTank() const {
    GameManager* gm = GameManager::Instance;
    if (!gm) return nullptr;
    if (HeroTanks* t = gm->GetActiveTank()) return t;
    for (const auto& model : gm->heroTanks) {
        if (!model) continue;
        if (auto* t = model->GetComponent<HeroTanks>()) {
            eng::Log::Warning("Hero: no hero tank with id " +
                              std::to_string(MainValues::mv ? MainValues::mv->selectedTankId : 0) +
                              ", using tank " + std::to_string(t->id));
            return t;
        }
    }
    return nullptr;
}

void Hero::ReloadStats() {
    heroTankMaxDamage = 560;
    heroTankMaxHealth = 1500;
    heroTankMaxReload = 1.89f;
    health = 1500;
    const HeroTanks* tank = ActiveTank();
    const MainValues defaults;
    const Stats s = ComputeStats(tank, MainValues::mv ? *MainValues::mv : defaults);
    health = heroTankMaxHealth = s.maxHealth;
    heroTankMaxDamage = s.maxDamage;
    heroTankMaxReload = s.maxReload;
    bulletsMax = bullets = s.bulletsMax;
    ChangeTankModel();
    if (tankContainer)
        if (auto* hc = tankContainer->GetComponent<HeroController>()) hc->SetAmmo(bullets);
}

void Hero::ChangeTankModel() {
    if (!tankContainer) {
        eng::Log::Warning("Hero '" + gameObject()->name() + "': no tankContainer, no model built");
        return;
    }
    auto* animator = tankContainer->GetComponent<eng::Animator>();
    if (animator && !animator->enabled()) animator->SetEnabled(true);
    for (eng::Transform* child : std::vector<eng::Transform*>(tankContainer->transform()->children())) {
        eng::GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || go->destroyScheduled()) continue;
        // Hidden at once so lookups this frame see only the new model.
        go->SetActive(false);
        eng::Object::Destroy(go);
    }
    const HeroTanks* tank = ActiveTank();
    if (!tank) {
        eng::Log::Warning("Hero: no hero tank in the catalogue, no model built");
        return;
    }
    if (tank->gameTank) {
        if (eng::GameObject* model = eng::Instantiate(tank->gameTank, tankContainer->transform()))
            model->SetName(WithoutClone(model->name()));
    }
    heroBulletType = tank->heroBulletType;
    if (animator) animator->SetController(tank->animationController);
    if (bindRoutine_) StopCoroutine(bindRoutine_);
    bindRoutine_ = StartCoroutine(BindModelLater());
}

eng::Routine Hero::BindModelLater() {
    co_await eng::WaitForSeconds(kModelBindDelay);
    if (tankContainer)
        if (auto* animator = tankContainer->GetComponent<eng::Animator>()) {
            animator->Rebind();
            animator->Update(0.0f);
        }
    FindFirePoint();
}

eng::GameObject* Hero::FindChild(eng::GameObject* obj, std::string_view name) {
    eng::GameObject* found = nullptr;
    FindLast(obj, name, found);
    return found;
}

void Hero::FindFirePoint() { firePoint = FindChild(tankContainer.get(), "FirePoint"); }

void Hero::EnableAnimator() {
    if (!tankContainer) return;
    if (auto* animator = tankContainer->GetComponent<eng::Animator>()) animator->SetEnabled(true);
}

void Hero::DestroyHeroTank() {
    eng::Transform* parent = transform()->parent();
    const eng::Vector3 at = tankContainer ? tankContainer->transform()->position() : transform()->position();
    if (auto boom = eng::Resources::LoadTemplate("Vfx/Boom_effect"))
        if (eng::GameObject* fx = eng::Instantiate(boom, at, eng::Quaternion::identity(), parent))
            eng::Object::Destroy(fx, kBoomLifetime);
    if (GameManager::Instance) GameManager::Instance->Vibrate(false);
    if (AudioManager::Instance)
        if (eng::AudioSource* s =
                AudioManager::Instance->GetAudioSourceByType(AudioManager::SoundTypes::HeroExplosion, gameObject(), true))
            s->Play();
    if (tankContainer) {
        if (auto* animator = tankContainer->GetComponent<eng::Animator>()) animator->SetEnabled(false);
        for (eng::MeshRenderer* r : tankContainer->GetComponentsInChildren<eng::MeshRenderer>()) {
            eng::GameObject* part = r->gameObject();
            auto* collider = part->GetComponent<eng::MeshCollider>();
            if (!collider) {
                collider = part->AddComponent<eng::MeshCollider>();
                if (auto* filter = part->GetComponent<eng::MeshFilter>()) collider->SetMesh(filter->sharedMesh);
            }
            collider->SetConvex(true);
            auto* body = part->GetComponent<eng::Rigidbody>();
            if (!body) body = part->AddComponent<eng::Rigidbody>();
            body->SetMass(kWreckMass);
            body->SetDrag(kWreckDrag);
        }
    }
    // One crash material shared by every part, over the first part's texture.
    auto crash = eng::Assets::Load<eng::Material>("Materials/TankCrush");
    if (!crash) return;
    auto wreck = eng::Material::Create(crash->shaderName, "TankCrush (wreck)");
    bool first = true;
    for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
        if (first) {
            if (auto current = r->sharedMaterial()) wreck->SetTexture("_MainTex", current->mainTexture());
            wreck->SetTexture("_CrashTex", crash->GetTexture("_CrashTex"));
            first = false;
        }
        r->SetSharedMaterial(wreck);
    }
}

}  // namespace tg
