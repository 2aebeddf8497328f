/*
 * Gives the vehicle classes static helpers for firing, hit shake, wreckage and sound, with no
 * state of their own. A shot is judged by CoverMatchedFire or OpenFire before it is spawned, and
 * ArmBullet then sets it up. At a death, the material from MakeCrashMaterial goes to
 * ApplyCrashMaterial or BurnParts, MakeDebris gives the parts their bodies, and Explode pushes
 * those bodies, so it has to follow MakeDebris. The debris lists are static members of
 * LevelContainer, shared by the whole level.
 */
#include "enemies/vehicles_naval/VehicleMechanics.h"

#include <algorithm>
#include <functional>

#include "battlefield/EnemyBullet.h"
#include "enemies/air_foot/EnemyUnitProtocol.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Resources.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "game/CamShake.h"
#include "game/GameController.h"
#include "game/LevelContainer.h"
#include "hero/HeroController.h"

namespace tg {

// W is tested first, so a name holding both letters, such as "SW1", means Wait. A name with
// neither is a plain Move; Unknown is never returned.
VehicleMechanics::NextPointType VehicleMechanics::WaypointCode(std::string_view name) {
    if (HasCode(name, 'W')) return NextPointType::Wait;
    if (HasCode(name, 'S')) return NextPointType::Stop;
    return NextPointType::Move;
}

// Takes the mask from the cover state of this moment, so the mask and the verdict agree.
bool VehicleMechanics::CoverMatchedFire(const eng::Vector3& muzzle, const eng::Transform* aim) {
    return CoverMatchedFire(muzzle, aim, EnemyUnitProtocol::LineOfFireMask(EnemyUnitProtocol::HeroInCover()));
}

bool VehicleMechanics::CoverMatchedFire(const eng::Vector3& muzzle, const eng::Transform* aim, int mask) {
    if (!aim) return false;
    const bool cover = EnemyUnitProtocol::HeroInCover();
    const eng::Vector3 to = aim->position() - muzzle;
    // A muzzle right on the aim point has no direction to normalize, so the cast gets a zero
    // vector instead.
    const eng::Vector3 dir = to.magnitude() <= 0.00001f ? eng::Vector3::zero() : to.normalized();
    eng::RaycastHit hit;
    const bool met = eng::Physics::SphereCast(muzzle, EnemyUnitProtocol::kLineOfFireRadius, dir, hit,
                                              EnemyUnitProtocol::kLineOfFireRange, mask);
    const eng::GameObject* struck = met ? hit.gameObject() : nullptr;
    // Open air counts as a miss, so it passes only in cover. The tags below split the same way,
    // and anything else that is struck, such as a wall, blocks the shot in both states.
    if (!struck) return cover;
    if (struck->CompareTag("Hero tank")) return !cover;
    if (struck->CompareTag("MissPoint")) return cover;
    return false;
}

bool VehicleMechanics::OpenFire(const eng::Vector3& muzzle, const eng::Transform* aim) {
    return EnemyUnitProtocol::CheckIfCanShoot(muzzle, aim);
}

// At 50 units the share is 0.5, giving 3 - 1.25 = 1.75. Without the cap the line would go on
// falling past 100 units and turn negative beyond 120.
float VehicleMechanics::ShakeStrength(float distance) { return 3.0f - 2.5f * std::min(0.01f * distance, 1.0f); }

void VehicleMechanics::DistanceShake(float distance) {
    if (!CamShake::Instance) return;
    // The strength goes half to x and y and in full to z: (1.5, 1.5, 3) beside the hero, (0.25,
    // 0.25, 0.5) from 100 units on.
    const float k = ShakeStrength(distance);
    CamShake::Instance->ShakeShoot(eng::Vector3::zero(), eng::Vector3::zero(), eng::Vector3::zero(),
                                   eng::Vector3(0.5f * k, 0.5f * k, k), eng::Vector3(20, 20, 20),
                                   eng::Vector3(0.3f, 0.3f, 0.6f));
}

// The game controller's hero comes first, the HeroController instance is the fallback. With
// neither the result is 0, the same as standing right beside the hero.
float VehicleMechanics::DistanceToHero(const eng::Vector3& from) {
    const eng::GameObject* hero = nullptr;
    if (GameController::gameController && GameController::gameController->hero)
        hero = GameController::gameController->hero.get();
    else if (HeroController::Instance)
        hero = HeroController::Instance->gameObject();
    return hero ? eng::Vector3::Distance(from, hero->transform()->position()) : 0.0f;
}

// Walks depth first, parent before children, and lets each later match replace the earlier one. An
// inactive object ends its branch, so nothing below it can be found.
eng::GameObject* VehicleMechanics::FindLastNamed(eng::GameObject* root, std::string_view name) {
    eng::GameObject* found = nullptr;
    std::function<void(eng::Transform*)> walk = [&](eng::Transform* t) {
        if (!t->gameObject()->activeInHierarchy()) return;
        if (t->gameObject()->name() == name) found = t->gameObject();
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    if (root) walk(root->transform());
    return found;
}

std::shared_ptr<eng::Material> VehicleMechanics::MakeCrashMaterial(const eng::Material* source) {
    if (!source) return nullptr;
    // Only the shader is taken over here; ApplyCrashMaterial sets the textures when a part burns.
    return eng::Material::Create(source->shaderName);
}

void VehicleMechanics::ApplyCrashMaterial(eng::GameObject* part, const std::shared_ptr<eng::Material>& crashMat,
                                          const eng::Material* source) {
    auto* renderer = part ? part->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer || !crashMat) return;
    // The part's present texture has to be read before the swap at the end takes its material
    // away.
    const auto own = renderer->sharedMaterial();
    crashMat->SetTexture("_MainTex", own ? own->mainTexture() : nullptr);
    crashMat->SetTexture("_CrashTex", source ? source->GetTexture("_CrashTex") : nullptr);
    renderer->SetSharedMaterial(crashMat);
}

void VehicleMechanics::MakeDebris(eng::GameObject* part, float mass, float drag, bool addBox, bool recordForce) {
    if (!part) return;
    if (addBox && !part->GetComponent<eng::BoxCollider>()) part->AddComponent<eng::BoxCollider>();
    auto* rb = part->GetComponent<eng::Rigidbody>();
    // A body already on the part is reused, and its mass is overwritten all the same. Zenitka::Die
    // reads the Rigidbody back right after this call, so it must exist on return.
    if (!rb) rb = part->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    if (drag >= 0) rb->SetDrag(drag);
    LevelContainer::partsList.push_back(BrokenPart{eng::Ref<eng::GameObject>(part), eng::Time::time()});
    if (recordForce)
        LevelContainer::lastAddForce.push_back(LevelContainer::LastAddForce{eng::Time::time(), eng::Ref<eng::Rigidbody>(rb)});
    // Leaving the vehicle's hierarchy lets the debris outlast the vehicle's own destruction.
    // Without a container the part becomes a root object.
    if (LevelContainer::Instance && LevelContainer::Instance->partsContainer)
        part->transform()->SetParent(LevelContainer::Instance->partsContainer->transform());
    else
        part->transform()->SetParent(nullptr);
}

void VehicleMechanics::Explode(const std::vector<eng::Ref<eng::Rigidbody>>& bodies, float force,
                               const eng::Vector3& centre, float radius, float upwardsModifier) {
    // Each reference is tested because a body may be gone by the time of the push; Zenitka, for
    // one, waits for the end of the frame between collecting and pushing.
    for (const auto& rb : bodies)
        if (rb) rb->AddExplosionForce(force, centre, radius, upwardsModifier, eng::ForceMode::Impulse);
}

void VehicleMechanics::SetKinematic(bool newValue, eng::GameObject* figure) {
    if (!figure) return;
    std::function<void(eng::Transform*)> walk = [&](eng::Transform* t) {
        for (int i = 0; i < t->childCount(); ++i) {
            eng::Transform* c = t->GetChild(i);
            eng::GameObject* go = c->gameObject();
            if (auto* rb = go->GetComponent<eng::Rigidbody>()) rb->SetKinematic(newValue);
            auto* sphere = go->GetComponent<eng::SphereCollider>();
            auto* box = go->GetComponent<eng::BoxCollider>();
            if (newValue) {
                // The test finds "Head" anywhere in the name and minds capitals: "Bone_Head" keeps
                // its sphere, "head" loses it.
                if (sphere && go->name().find("Head") == std::string::npos) sphere->SetEnabled(false);
                if (box) box->SetEnabled(false);
            } else {
                if (sphere) sphere->SetEnabled(true);
                if (box) box->SetEnabled(true);
                // Capsules are only ever switched on here; posing a figure leaves them as they
                // are.
                if (auto* capsule = go->GetComponent<eng::CapsuleCollider>()) capsule->SetEnabled(true);
            }
            walk(c);
        }
    };
    walk(figure->transform());
}

void VehicleMechanics::ReleaseFigure(eng::GameObject* figure) {
    if (!figure) return;
    // The animator stops first, since it would otherwise go on posing the bones that physics is
    // about to move.
    if (auto* anim = figure->GetComponent<eng::Animator>()) anim->SetEnabled(false);
    SetKinematic(false, figure);
    eng::Transform* s = figure->transform();
    // The ragdoll's root is expected two levels down, as the first child's first child. A
    // shallower figure is still released but not listed as debris.
    if (s->childCount() > 0 && s->GetChild(0)->childCount() > 0)
        LevelContainer::partsList.push_back(
            BrokenPart{eng::Ref<eng::GameObject>(s->GetChild(0)->GetChild(0)->gameObject()), eng::Time::time()});
}

void VehicleMechanics::BoomEffect(const eng::Vector3& at, eng::Transform* parent, bool scaleInSlowMo) {
    auto fx = eng::Resources::LoadTemplate("Vfx/Boom_effect");
    if (!fx) return;
    eng::GameObject* boom = eng::Instantiate(fx, at, eng::Quaternion::identity(), parent);
    if (!boom) return;
    if (scaleInSlowMo && GameManager::gameState == GameManager::GameState::SlowMo)
        boom->transform()->SetLocalScale(boom->transform()->localScale() * 1.3f);
    eng::Object::Destroy(boom, 7);
}

std::vector<eng::GameObject*> VehicleMechanics::BurnParts(eng::GameObject* root,
                                                          const std::shared_ptr<eng::Material>& crashMat,
                                                          const eng::Material* source) {
    std::vector<eng::GameObject*> parts;
    if (!root) return parts;
    // The argument true takes in meshes on inactive objects, so hidden parts burn and are returned
    // too.
    for (eng::MeshRenderer* r : root->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        eng::GameObject* part = r->gameObject();
        if (part->name().find("Shadow") != std::string::npos) {
            // Callers may still hold shapes of this frame: the part goes at its end.
            part->SetActive(false);
            eng::Object::Destroy(part);
            continue;
        }
        ApplyCrashMaterial(part, crashMat, source);
        parts.push_back(part);
    }
    return parts;
}

// A null bullet is ignored, so a failed spawn simply means no shot. Cover is read at this moment,
// so the call belongs where the shot leaves the muzzle, not at the start of a burst.
void VehicleMechanics::ArmBullet(EnemyBullet* bullet, const eng::Transform* target, eng::GameObject* unit, int damage) {
    if (!bullet) return;
    if (target) bullet->setVector(target->gameObject());
    bullet->enemyTank = unit;
    bullet->bulletTypes = EnemyTank::EnemyBulletTypes::Standart;
    bullet->damageValue = damage;
    bullet->isShootInTank = !EnemyUnitProtocol::HeroInCover();
}

void VehicleMechanics::PlaySound(eng::GameObject* on, int soundKind) {
    if (!AudioManager::Instance || !on) return;
    // The kind arrives as an int and is cast straight back, so callers must pass a SoundTypes
    // value.
    if (eng::AudioSource* s =
            AudioManager::Instance->GetAudioSourceByType(static_cast<AudioManager::SoundTypes>(soundKind), on, true))
        s->Play();
}

}  // namespace tg
