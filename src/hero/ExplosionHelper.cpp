#include "hero/ExplosionHelper.h"

#include <algorithm>

#include "battlefield/Barrel_explosiv.h"
#include "battlefield/DemolitionHooks.h"
#include "battlefield/DestructibleObject.h"
#include "battlefield/House.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/demolition/DemolitionRigid.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "game/CamShake.h"
#include "game/LevelContainer.h"
#include "hero/IExplosion.h"

namespace tg {

namespace {

constexpr float kForce = 100;
constexpr float kForceRadius = 2;
constexpr float kUpwards = 1;

template <class T> T* UpFrom(eng::GameObject* go) { return go ? go->GetComponentInParent<T>() : nullptr; }

// A kinematic part on the blast layer comes loose before it is pushed.
void LooseParts(eng::Collider* c, eng::Vector3 centre) {
    eng::GameObject* go = c->gameObject();
    if (auto* barrel = UpFrom<Barrel_explosiv>(go)) barrel->startExolosiv();
    auto* own = go->GetComponent<eng::Rigidbody>();
    if (own && own->isKinematic()) {
        if (auto* mesh = go->GetComponent<eng::MeshCollider>()) mesh->SetConvex(true);
        if (go->CompareTag("BrknParts")) {
            LevelContainer::partsList.push_back(BrokenPart{go, eng::Time::time()});
            own->SetMass(30);
            own->SetDrag(0.1f);
            if (LevelContainer::Instance && LevelContainer::Instance->PartsContainer())
                go->transform()->SetParent(LevelContainer::Instance->PartsContainer()->transform());
        }
        own->SetKinematic(false);
    }
    if (auto* rb = UpFrom<eng::Rigidbody>(go)) {
        // A body that just died still plays its own death push.
        if (auto* soldier = UpFrom<Soldier>(rb->gameObject());
            soldier && !(eng::Time::time() - soldier->timeOfDeath > 0.1f))
            return;
        rb->AddExplosionForce(kForce, centre, kForceRadius, kUpwards, eng::ForceMode::Impulse);
    }
}

}  // namespace

eng::DemolitionRigid* ExplosionHelper::RigidOf(eng::Collider* c) {
    if (!c) return nullptr;
    if (auto* r = c->gameObject()->GetComponent<eng::DemolitionRigid>()) return r;
    if (auto* rb = c->attachedRigidbody()) return rb->gameObject()->GetComponent<eng::DemolitionRigid>();
    return nullptr;
}

void ExplosionHelper::ShowHitText(int value, eng::Vector3 at, eng::Vector3 to) {
    auto tpl = eng::Resources::LoadTemplate("prebaf/VFX/HitText");
    if (!tpl) return;
    eng::Transform* parent = LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr;
    eng::GameObject* go = eng::Instantiate(tpl, at, eng::Quaternion::identity(), parent);
    go->transform()->SetPosition(to);
    // The number is the screens' own; it is reached by its named call.
    for (eng::Component* c : go->GetComponentsInChildren<eng::Component>())
        if (c->HasNamed("HitTextFly")) {
            c->SendNamed("HitTextFly", value);
            break;
        }
}

void ExplosionHelper::SplashDamage(const Splash& s) {
    const int blastLayer = eng::LayerMask::NameToLayer("Explosion interaction");
    const int debrisLayer = eng::LayerMask::NameToLayer("BrknParts");
    std::vector<eng::Ref<eng::Collider>> cols;
    for (eng::Collider* c : eng::Physics::OverlapSphere(s.centre, s.radius)) cols.emplace_back(c);
    for (auto& ref : cols) {
        eng::Collider* c = ref.get();
        if (!c) continue;  // gone with an earlier collider's blast
        eng::GameObject* go = c->gameObject();
        if (blastLayer >= 0 && go->layer() == blastLayer) LooseParts(c, s.centre);
        if (auto* d = UpFrom<DestructibleObject>(go)) d->HitObject(s.damage, true, 200);
        if (auto* unit = UpFrom<IExplosion>(go)) unit->HitByBullet(s.record, s.damage);
        if (auto* f = UpFrom<eng::FractureOptions>(go);
            f && f->gameObject()->layer() != debrisLayer && !f->isHit &&
            f->gameObject()->CompareTag(eng::Fracture::kFracturableTag)) {
            UpdateFragmentCrushMaterial(f);
            f->isHit = true;
            eng::Fracture::Get().FractureObject(f->gameObject());
        }
        if (auto* tank = UpFrom<EnemyTank>(go);
            tank && s.tanks && std::find(s.tanks->begin(), s.tanks->end(), tank) == s.tanks->end()) {
            s.tanks->push_back(tank);
            eng::RaycastHit empty;
            tank->Hit(s.tankDamage, empty);
            if (s.floatingNumbers) ShowHitText(s.tankDamage, s.centre, s.numberPosition);
        }
        if (auto* soldier = UpFrom<Soldier>(go)) soldier->HitByBullet(s.record, s.damage);
        if (s.demolitionUsed && !*s.demolitionUsed && s.demolitionImpact) {
            // The calls above may have removed the shape (a unit's death).
            if (auto* r = ref ? RigidOf(ref.get()) : nullptr) {
                *s.demolitionUsed = true;
                s.demolitionImpact(r);
            }
        }
    }
}

void ExplosionHelper::ExplosionHit(float exRadius, eng::Vector3 exPosition, int hitValue) {
    std::vector<EnemyTank*> tanks;
    bool used = false;
    Splash s;
    s.centre = exPosition;
    s.radius = exRadius;
    s.record.point = exPosition;
    s.damage = hitValue;
    s.tankDamage = static_cast<int>(static_cast<float>(hitValue) * 0.5f);
    s.tanks = &tanks;
    s.demolitionUsed = &used;
    s.demolitionImpact = [&](eng::DemolitionRigid* r) { ImpactHit(r, s.record, exPosition); };
    SplashDamage(s);
}

void ExplosionHelper::ImpactHit(eng::DemolitionRigid* rigid, const eng::RaycastHit& /*hit*/, eng::Vector3 exPosition) {
    DemolitionImpact(rigid, rigid->transform()->position(), exPosition, eng::Vector3::up());
}

void ExplosionHelper::DemolitionImpact(eng::DemolitionRigid* rigid, eng::Vector3 queryCentre, eng::Vector3 hitPoint,
                                       eng::Vector3 direction, float radius, bool houseReaction) {
    std::vector<eng::Collider*> cols = eng::Physics::OverlapSphere(queryCentre, radius);
    if (rigid->objectType == eng::DemolitionObjectType::ConnectedCluster) rigid->Demolish(cols);
    std::vector<eng::Ref<eng::DemolitionRigid>> parts;
    for (eng::Collider* c : cols) {
        eng::DemolitionRigid* r = RigidOf(c);
        if (r && std::none_of(parts.begin(), parts.end(), [r](auto& p) { return p.get() == r; }))
            parts.emplace_back(r);
    }
    for (auto& p : parts) {
        eng::DemolitionRigid* r = p.get();
        if (r && r->activateByImpact && (r->simulationType() == eng::DemolitionSimulationType::Inactive ||
                                         r->simulationType() == eng::DemolitionSimulationType::Kinematic))
            r->Activate();
    }
    House* house = nullptr;
    for (auto& p : parts) {
        eng::DemolitionRigid* r = p.get();
        if (!r || r->unyielding) continue;
        eng::GameObject* go = r->gameObject();
        if (go->name().find("Windows") != std::string::npos) continue;
        auto* f = go->AddComponent<eng::FractureOptions>();
        if (!house) house = UpFrom<House>(go);
        f->crossSectionUV = house ? house->CrossSectionUV() : DemolitionHooks::PartData{}.colorUV;
        f->hitPoint = hitPoint;
        f->direction = direction;
        f->noForce = true;
        f->dust = true;
        f->explosionForce = 100;
        f->localForce = true;
        if (houseReaction) {
            DemolitionHooks::ShakeHouse();
            if (house) house->PlayHouseFall();
        }
        eng::Fracture::Get().FractureObject(go);
    }
}

void ExplosionHelper::UpdateFragmentCrushMaterial(eng::FractureOptions* options) {
    if (!options || !options->CrushMaterial) return;
    auto m = eng::Material::Create(options->CrushMaterial->shaderName);
    if (auto* mr = options->gameObject()->GetComponent<eng::MeshRenderer>())
        if (auto own = mr->sharedMaterial()) m->SetTexture("_MainTex", own->mainTexture());
    m->SetTexture("_CrashTex", options->CrushMaterial->GetTexture("_CrashTex"));
    options->fragmentMaterial = m;
}

}  // namespace tg
