/*
 * Sets off an exploding barrel: it shows the effect, damages and pushes what lies within the
 * radius, shakes the camera and removes the barrel. startExolosiv is the way in and runs once,
 * guarded by _start; it takes the barrel's own body and box out of play, then calls Boom for the
 * sweep over nearby colliders. Another barrel found in the sweep is lit through startExolosivTime,
 * a delayed coroutine that ends in startExolosiv, so a group goes off in a chain and not by
 * recursion inside one sweep.
 */
#include "battlefield/Barrel_explosiv.h"

#include <algorithm>
#include <vector>

#include "battlefield/DestructibleObject.h"
#include "battlefield/SceneryEvents.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/LevelContainer.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"
#include "hero/IExplosion.h"

namespace tg {

TG_REGISTER_COMPONENT(Barrel_explosiv, k) {
    k.Field("radiusExplosiv", &Barrel_explosiv::radiusExplosiv);
    k.Field("power", &Barrel_explosiv::power);
    k.Field("upWards", &Barrel_explosiv::upWards);
    k.Field("damageMultiplier", &Barrel_explosiv::damageMultiplier);
    k.Method("startExolosiv", &Barrel_explosiv::startExolosiv);
    k.Method("Boom", &Barrel_explosiv::Boom);
}

namespace {

template <class T> T* UpFrom(eng::GameObject* go) { return go ? go->GetComponentInParent<T>() : nullptr; }

// Compares by pointer and looks at no time: a body counts as pushed for as long as its entry stays
// in the shared list.
bool RecentlyPushed(const eng::Rigidbody* rb) {
    return std::any_of(LevelContainer::lastAddForce.begin(), LevelContainer::lastAddForce.end(),
                       [rb](const LevelContainer::LastAddForce& e) { return e.rb.get() == rb; });
}

}  // namespace

// Truncates at each step, and for Fire the multiplier counts a second time: 100 with multiplier
// 1.5 gives 150, and for Fire 150 * 0.3 * 1.5 = 67.5, so 67.
int Barrel_explosiv::BlastDamage(float heroTankMaxDamage, HeroTanks::HeroBulletTypes bullet, float multiplier) {
    int d = static_cast<int>(heroTankMaxDamage * multiplier);
    if (bullet == HeroTanks::HeroBulletTypes::Fire) d = static_cast<int>(static_cast<float>(d) * 0.3f * multiplier);
    return d;
}

float Barrel_explosiv::RollPower(float distanceToHero) {
    const float r = eng::Mathf::Min(0.01f * distanceToHero, 1.0f);
    return 3.0f - 2.5f * r;
}

void Barrel_explosiv::startExolosiv() {
    if (_start) return;
    _start = true;
    eng::Transform* t = transform();
    if (t->childCount() > 0) eng::Object::Destroy(t->GetChild(0)->gameObject());
    if (auto tpl = eng::Resources::LoadTemplate("Vfx/Boom_effect_small")) {
        // The effect hangs under the level and not under the barrel, whose removal would take it
        // along.
        eng::Transform* parent = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
        eng::GameObject* fx = eng::Instantiate(tpl, t->position(), eng::Quaternion::identity(), parent);
        eng::Object::Destroy(fx, kEffectSeconds);
    }
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
    if (auto* box = GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    Boom();
}

void Barrel_explosiv::startExolosivTime(float delay) { StartCoroutine(IgniteLater(delay)); }

eng::Routine Barrel_explosiv::IgniteLater(float delay) {
    co_await eng::WaitForSeconds(delay);
    // Several blasts may have lit the same barrel; the first delay to run out sets it off and
    // later ones return at the _start check.
    startExolosiv();
}

void Barrel_explosiv::Boom() {
    if (AudioManager::Instance)
        if (auto* src = AudioManager::Instance->GetAudioSourceByType(AudioManager::SoundTypes::TankExplosion,
                                                                     gameObject(), true))
            src->Play();
    SceneryEvents::Report("blast", gameObject()->name());

    const eng::Vector3 pos = transform()->position();
    const eng::Vector3 forward = transform()->forward();
    // Held as Ref because the damage dealt in the loop can destroy objects further down the list.
    std::vector<eng::Ref<eng::Collider>> cols;
    for (eng::Collider* c : eng::Physics::OverlapSphere(pos, radiusExplosiv)) cols.emplace_back(c);
    // Without a hero tank the blast hurts nobody (and shakes nothing).
    const Hero* hero = Hero::Instance.get();
    const int d = hero ? BlastDamage(hero->heroTankMaxDamage, hero->heroBulletType, damageMultiplier) : 0;
    eng::RaycastHit record;
    record.point = pos;
    // A tank can have several colliders in range; remembering it here limits it to one Hit per
    // blast.
    std::vector<eng::Ref<EnemyTank>> tanks;
    bool demolitionUsed = false;
    const eng::Rigidbody* own = GetComponent<eng::Rigidbody>();
    const float now = eng::Time::time();

    for (const auto& ref : cols) {
        eng::Collider* c = ref.get();
        if (!c) continue;  // gone with an earlier collider's damage
        eng::GameObject* go = c->gameObject();
        if (auto* unit = UpFrom<IExplosion>(go)) unit->HitByBullet(record, d);
        if (auto* tank = UpFrom<EnemyTank>(go);
            tank && std::none_of(tanks.begin(), tanks.end(), [tank](const auto& t) { return t.get() == tank; })) {
            tanks.emplace_back(tank);
            eng::RaycastHit empty;
            tank->Hit(d, empty);
        }
        if (auto* soldier = UpFrom<Soldier>(go)) soldier->HitByBullet(record, d);
        if (auto* f = UpFrom<eng::FractureOptions>(go); f && !f->isHit) {
            // Marked before breaking, so a further collider of the same object does not break it
            // again. The crush material is set first because FractureObject makes the pieces.
            f->isHit = true;
            UpdateFragmentCrushMaterial(f);
            eng::Fracture::Get().FractureObject(f->gameObject());
        }
        if (auto* jeep = UpFrom<Jeep>(go)) {
            if (auto* hurt = dynamic_cast<IExplosion*>(jeep)) hurt->HitByBullet(record, d);
            // A jeep is done after its damage: no push, no DestructibleObject hit and no
            // demolition.
            continue;
        }
        // The hits above may have destroyed this collider, after which c and go must not be used.
        if (!ref) continue;
        if (auto* rb = go->GetComponent<eng::Rigidbody>(); rb && rb != own) {
            eng::GameObject* body = rb->gameObject();
            if (body->CompareTag("explosiv"))
                if (auto* other = body->GetComponent<Barrel_explosiv>()) other->startExolosivTime(kChainDelay);
            bool rest = false;
            // A negative timeOfDeath means still alive, so a living soldier is pushed; a dead one
            // is left alone for kDeadSoldierRest. Other bodies are skipped while RecentlyPushed
            // finds them.
            if (const auto* soldier = UpFrom<Soldier>(body))
                rest = soldier->timeOfDeath >= 0 && now - soldier->timeOfDeath <= kDeadSoldierRest;
            else
                rest = RecentlyPushed(rb);
            if (!rest) rb->AddExplosionForce(power, pos, radiusExplosiv, upWards, eng::ForceMode::Impulse);
        } else if (auto* dest = UpFrom<DestructibleObject>(go)) {
            dest->HitObject(d, true, 200);
        }
        // One demolition impact per blast, on the first collider that has a rigid. ref is tested
        // again since HitObject may have removed it.
        if (!demolitionUsed && ref)
            if (eng::DemolitionRigid* r = ExplosionHelper::RigidOf(c)) {
                demolitionUsed = true;
                ImpactHit(r, record, pos, forward);
            }
    }

    if (hero && CamShake::Instance) {
        const float roll = RollPower(eng::Vector3::Distance(pos, hero->transform()->position()));
        const eng::Vector3 z;
        CamShake::Instance->ShakeShoot(z, z, z, {0, 0, roll}, {0, 0, 20}, {0, 0, 0.4f});
    }
    eng::Object::Destroy(gameObject(), kRemoveAfter);
}

void Barrel_explosiv::ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& hit, eng::Vector3 point,
                                eng::Vector3 direction) {
    if (!rigid) return;
    // From Boom, point and hit.point are the same spot, the barrel's position.
    ExplosionHelper::DemolitionImpact(rigid, point, hit.point, direction, radiusExplosiv);
}

void Barrel_explosiv::UpdateFragmentCrushMaterial(eng::FractureOptions* options) {
    ExplosionHelper::UpdateFragmentCrushMaterial(options);
}

}  // namespace tg
