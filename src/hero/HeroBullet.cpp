/*
 * Moves a shot one physics step at a time, sweeps a sphere along the step and turns the first
 * stopping hit into damage and effects. Start takes damage and explosion radius from the Hero
 * singleton and sets isStart, without which FixedUpdate does nothing. Impact clears isStart, which
 * ends the sweeps, then runs Dispatch for the direct hit, ImpactEffect for the visual and
 * ExplosionHelper for the splash. What Dispatch struck travels to the splash through tanks_ and
 * demolitionUsed_.
 */
#include "hero/HeroBullet.h"

#include <algorithm>
#include <cmath>

#include "battlefield/Barrel_explosiv.h"
#include "battlefield/DestructibleObject.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/Tank.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/LevelContainer.h"
#include "hero/ExplosionHelper.h"
#include "hero/Hero.h"
#include "hero/IExplosion.h"

namespace tg {

TG_REGISTER_COMPONENT(HeroBullet, k) {
    k.Field("CameraDirection", &HeroBullet::CameraDirection);
    k.Method("ShowTrail", &HeroBullet::ShowTrail);
    k.Method("HideLaser", &HeroBullet::HideLaser);
}

namespace {

using BT = HeroTanks::HeroBulletTypes;

// Null in gives null out, so Dispatch can test a hit's objects without checking them first.
template <class T> T* UpFrom(eng::GameObject* go) { return go ? go->GetComponentInParent<T>() : nullptr; }

// Gives the grandparent's object, or the transform's own when it sits less than two levels deep; a
// bullet with only a parent yields itself, not that parent.
eng::GameObject* RootOf(eng::Transform* t) {
    eng::Transform* p = t->parent();
    if (p && p->parent()) return p->parent()->gameObject();
    return t->gameObject();
}

}  // namespace

// Read from the hero on every call, not stored, so a change of heroBulletType also reaches shots
// already in flight.
HeroTanks::HeroBulletTypes HeroBullet::BulletType() const {
    return Hero::Instance ? Hero::Instance->heroBulletType : BT::Standart;
}

void HeroBullet::setVector(eng::GameObject* target) {
    isStart = true;
    _target = target;
    if (target) _targetForEffect = target->transform()->position();
}

void HeroBullet::setVector(eng::Vector3 /*target*/, eng::Vector3 direction) {
    CameraDirection = direction;
    isStart = true;
    eng::Object::Destroy(RootOf(transform()), kLifeTime);
}

void HeroBullet::Start() {
    // Random rates give each rocket its own wobble in Update: with freq 1, p1 lies between 3.55
    // and 10.65 and p2 between -5.85 and 5.85, where the sign reverses the swing.
    p1 = eng::Random::Range(0.5f, 1.5f) * 7.1f * freq;
    p2 = eng::Random::Range(-1.5f, 1.5f) * 3.9f * freq;
    p3 = eng::Random::Range(0.5f, 1.5f) * freq;
    _rb = GetComponent<eng::Rigidbody>();
    // Impact does not destroy the shot, so this timer is what removes it, hit or miss.
    eng::Object::Destroy(RootOf(transform()), kLifeTime);
    layerMask = eng::LayerMask::AllBut({"ForNotBULLET"});
    const BT type = BulletType();
    if (type == BT::Laser) {
        // The beam's line sits on the object of the laser component above us.
        for (eng::Transform* t = transform(); t && !lineMat; t = t->parent()) {
            bool isLaser = false;
            for (eng::Component* c : t->gameObject()->GetComponents<eng::Component>())
                if (std::string_view(c->KindName()) == "Custom_Laser") isLaser = true;
            if (!isLaser) continue;
            if (auto* lr = t->gameObject()->GetComponent<eng::LineRenderer>()) {
                lineMat = lr->material();
                lr->SetSharedMaterial(lineMat);
                if (lineMat) lineMat->SetFloat("_Emission", 2);
            }
            // The first object with the laser component ends the search even if it has no line;
            // lineMat then stays null and the emission tweens do nothing.
            break;
        }
    }
    isStart = true;
    // Compares squared lengths, so a direction shorter than 0.00001 counts as unset and the
    // camera's forward replaces it.
    if (CameraDirection.sqrMagnitude() < 1e-5f * 1e-5f)
        if (eng::Camera* cam = eng::Camera::main()) CameraDirection = cam->transform()->forward();
    if (type == BT::Laser) {
        // From the default 100 this gives 500, and the sweep in FixedUpdate lengthens with it.
        Speed *= 5;
        // ShowTrail brings the emission to 2 within 0.1 seconds, ahead of HideLaser at 0.2, which
        // acts only on that value. Both are started by their registered names.
        Invoke("ShowTrail", 0);
        Invoke("HideLaser", 0.2f);
    }
    damage = Hero::Instance ? static_cast<int>(Hero::Instance->heroTankMaxDamage) : 0;
    // The cast drops the fraction: a maximum of 75 becomes 37 for each such shot, and Impact
    // halves that again to 18 for the splash.
    if (type == BT::ThreeShoots || type == BT::Rocket) damage = static_cast<int>(static_cast<float>(damage) * 0.5f);
    if (Hero::Instance) explosionRadius = Hero::Instance->explosionRadius;
}

void HeroBullet::Update() {
    if (BulletType() != BT::Rocket) return;
    lifeTime += eng::Time::fixedDeltaTime();
    // The rotation set here steers the rocket, since FixedUpdate moves it along its own forward.
    // With amplitude 1 the first two angles swing by up to 1 around the direction's components and
    // the third by up to 5.
    const eng::Vector3 d = CameraDirection;
    transform()->SetLocalEulerAngles({d.x + amplitude * std::sin(lifeTime * p1),
                                      d.y + amplitude * std::sin(lifeTime * p2),
                                      d.z + amplitude * 5 * std::cos(lifeTime * p3)});
}

void HeroBullet::FixedUpdate() {
    if (!isStart) return;
    const float dt = eng::Time::fixedDeltaTime();
    const BT type = BulletType();
    eng::Transform* t = transform();
    const eng::Vector3 before = t->position();
    if (type == BT::Rocket) {
        t->SetPosition(before + t->forward() * Speed * dt);
    } else if (_rb) {
        _rb->MovePosition(before + CameraDirection * Speed * dt);
    } else {
        t->SetPosition(before + CameraDirection * Speed * dt);
    }
    // Holds raw pointers for the impact of a single step only, so none from an earlier step is
    // compared in Dispatch.
    tanks_.clear();
    // A body's move lands at the next simulation update, so its sweep starts
    // where this step's move begins.
    const eng::Vector3 origin = type == BT::Rocket ? t->position() : before;
    const eng::Vector3 dir = CameraDirection.normalized();
    // Equals the distance moved in one step: with a unit direction, speed 100 and a step of 0.02
    // seconds it is 2 units, so fast shots leave no gaps between sweeps.
    const float length = (CameraDirection * Speed * dt).magnitude();
    eng::RaycastHit hit;
    if (!eng::Physics::SphereCast(origin, kSweepRadius, dir, hit, length, layerMask)) return;
    eng::GameObject* hitObject = hit.hitObject();
    // Debris does not stop the shot; the step ends without an impact and the flight goes on.
    if (hitObject->CompareTag("BrknParts")) return;
    if (type != BT::Laser) {
        // A soldier on foot takes the damage here and does not stop the shot alone. The second
        // sweep looks at everything along this step: three soldiers in a row let it fly on, while
        // a soldier with a wall close behind leads to Impact.
        if (auto* soldier = UpFrom<Soldier>(hitObject); soldier && !soldier->isOnJeep) {
            if (auto* unit = UpFrom<IExplosion>(hitObject)) unit->HitByBullet(hit, damage);
            auto all = eng::Physics::SphereCastAll(origin, kSweepRadius, dir, length, layerMask);
            bool onlySoldiers = std::all_of(all.begin(), all.end(), [](const eng::RaycastHit& h) {
                return UpFrom<Soldier>(h.hitObject()) != nullptr;
            });
            if (onlySoldiers) return;
        }
    }
    Impact(hit);
}

void HeroBullet::TweenEmission(float from, float to, float duration) {
    if (!lineMat) return;
    // The tween may outlive the shot, so it captures neither this nor a strong pointer; once the
    // material is gone the callback does nothing.
    std::weak_ptr<eng::Material> weak = lineMat;
    eng::Tweens::Float(from, to, duration, [weak](float v) {
        if (auto m = weak.lock()) m->SetFloat("_Emission", v);
    });
}

void HeroBullet::ShowTrail() {
    if (eng::Transform* p = transform()->parent())
        if (auto* lr = p->gameObject()->GetComponent<eng::LineRenderer>()) lr->SetEnabled(true);
    TweenEmission(0, 2, 0.1f);
}

void HeroBullet::HideLaser() {
    // Fades only from the exact value at which ShowTrail ends. If an impact has already begun to
    // dim the beam, the value is below 2 and no second tween competes with the first.
    if (!lineMat || lineMat->GetFloat("_Emission") != 2.0f) return;
    TweenEmission(lineMat->GetFloat("_Emission"), 0, 0.7f);
}

void HeroBullet::Impact(const eng::RaycastHit& hit) {
    isStart = false;
    const BT type = BulletType();
    if (CamShake::Instance) {
        float d = Hero::Instance ? eng::Vector3::Distance(hit.point, Hero::Instance->transform()->position()) : 0;
        eng::Vector3 z;
        // The last component of the shake weakens with distance from the hero: 4 at 0 units, 2.25
        // at 50 and 0.5 from 100 on. Without a hero the distance counts as 0.
        CamShake::Instance->ShakeShoot(z, z, z, {0, 0, 4 - 3.5f * std::min(0.01f * d, 1.0f)}, {0, 0, 15},
                                       {0, 0, 0.3f});
    }
    if (AudioManager::Instance)
        if (auto* src = AudioManager::Instance->GetAudioSourceByType(AudioManager::SoundTypes::HeroBulletExplosionImpact,
                                                                     gameObject(), true))
            src->Play();
    if (lineMat) TweenEmission(2, 0, 1);
    if (type != BT::Laser && transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    // Must run before the halving and the splash below: it deals the full damage and fills tanks_
    // and demolitionUsed_, which the splash receives.
    Dispatch(hit);
    ImpactEffect(hit);

    damage = static_cast<int>(static_cast<float>(damage) * 0.5f);
    ExplosionHelper::Splash s;
    s.centre = hit.point;
    s.radius = explosionRadius;
    s.record = hit;
    s.damage = damage;
    s.tankDamage = damage;
    s.floatingNumbers = true;
    s.numberPosition = transform()->position();
    s.tanks = &tanks_;
    s.demolitionUsed = &demolitionUsed_;
    const eng::Vector3 point = hit.point;
    const eng::Vector3 forward = transform()->forward();
    // The hit data is copied, but this is a plain pointer, so the callback must not be kept beyond
    // the life of the shot.
    s.demolitionImpact = [this, hit, point, forward](eng::DemolitionRigid* r) { ImpactHit(r, hit, point, forward); };
    ExplosionHelper::SplashDamage(s);
}

void HeroBullet::Dispatch(const eng::RaycastHit& hit) {
    eng::GameObject* hitObject = hit.hitObject();
    eng::GameObject* colliderObject = hit.gameObject();
    // The two tank checks stand apart from the chain below and do not end it. In the chain only
    // the first match takes the hit, so the order of its branches matters.
    if (auto* tank = UpFrom<EnemyTank>(hitObject);
        tank && std::find(tanks_.begin(), tanks_.end(), tank) == tanks_.end()) {
        tank->Hit(damage, hit);
        tanks_.push_back(tank);
        ExplosionHelper::ShowHitText(damage, hit.point, transform()->position());
    }
    // The patrol tank takes the full damage of each impact itself; splashes pass it by.
    if (auto* patrol = UpFrom<Tank>(hitObject)) patrol->Hit();
    const BT type = BulletType();
    // A handler on the struck collider's own object goes before one further up, so a part can
    // answer for itself.
    if (auto* unit = colliderObject ? colliderObject->GetComponent<IExplosion>() : nullptr) {
        unit->HitByBullet(hit, damage);
    } else if (auto* up = UpFrom<IExplosion>(colliderObject)) {
        up->HitByBullet(hit, damage);
    } else if (auto* soldier = type == BT::Laser ? UpFrom<Soldier>(hitObject) : nullptr) {
        // Reached by the laser only; other kinds meet soldiers in FixedUpdate.
        soldier->HitByBullet(hit, damage);
    } else if (auto* barrel = hitObject ? hitObject->GetComponent<Barrel_explosiv>() : nullptr) {
        barrel->startExolosiv();
    } else if (auto* dest = UpFrom<DestructibleObject>(hitObject)) {
        dest->HitObject(damage, true, 200);
    } else if (auto* jet = UpFrom<JetPack>(hitObject)) {
        jet->HitByBullet(damage);
    } else if (auto* robot = hitObject && hitObject->CompareTag("Robot") ? UpFrom<Robot>(hitObject) : nullptr) {
        robot->HitByBullet(hit, damage);
    } else if (auto* f = UpFrom<eng::FractureOptions>(hitObject)) {
        // Already broken or not meant to break: the chain ends here.
        if (!f->isHit && f->gameObject()->CompareTag(eng::Fracture::kFracturableTag)) {
            UpdateFragmentCrushMaterial(f);
            eng::Fracture::Get().FractureObject(f->gameObject());
            // Keeps a later hit from fracturing the same object twice.
            f->isHit = true;
        }
    } else if (auto* r = ExplosionHelper::RigidOf(hit.collider)) {
        demolitionUsed_ = true;
        ImpactHit(r, hit, hit.point, transform()->forward());
    }
}

void HeroBullet::ImpactEffect(const eng::RaycastHit& hit) {
    const std::string name = hit.collider ? hit.collider->gameObject()->name() : std::string();
    // Water is told by the collider's name and outranks the weapon kind: a laser on water shows
    // the water effect, turned to the surface normal, while elsewhere its effect stays unrotated.
    const bool water = name == "waterLayer" || name == "Water";
    const bool laser = BulletType() == BT::Laser;
    const char* path = water ? "Vfx/Boom_effect_hit_water" : laser ? "Vfx/Boom_effect_laser_hit" : "Vfx/Boom_effect_hit";
    auto tpl = eng::Resources::LoadTemplate(path);
    if (!tpl) return;
    eng::Quaternion rot = !water && laser ? eng::Quaternion::identity()
                                          : eng::Quaternion::FromToRotation(eng::Vector3::up(), hit.normal);
    eng::Transform* parent = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    eng::GameObject* fx = eng::Instantiate(tpl, hit.point, rot, parent);
    eng::Object::Destroy(fx, 2);
}

void HeroBullet::ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& /*hit*/, eng::Vector3 point,
                           eng::Vector3 direction) {
    ExplosionHelper::DemolitionImpact(rigid, point, point, direction);
}

void HeroBullet::UpdateFragmentCrushMaterial(eng::FractureOptions* options) {
    ExplosionHelper::UpdateFragmentCrushMaterial(options);
}

}  // namespace tg
