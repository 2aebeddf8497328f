/*
 * Runs a person from the first frame to death. Start sets health, looks, aim points and the health
 * bar; attemptStart raises the alarm, and the shooting then goes round through effectShotPlay,
 * shotEnd, a wait and the next "shot" trigger, with the methods registered by name as entry
 * points. Damage comes in through addDamage or addDamageExplosuv and ends in dead. _isDead is
 * never cleared here, and the routines test it again after their waits because a person can die
 * meanwhile.
 */
#include "sniper/Human.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "battlefield/EnemyBullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "hero/HeroController.h"
#include "hero/MainUI.h"
#include "sniper/CameraShake.h"
#include "sniper/HealthBar.h"
#include "sniper/MeshConteiner.h"
#include "sniper/RagdollController.h"
#include "sniper/SoundControll.h"

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(Human, k) {
    k.Field("humanType", &Human::humanType);
    k.Field("speed", &Human::speed);
    k.Field("stayWaitSecond", &Human::stayWaitSecond);
    k.Field("wayPoints", &Human::wayPoints);
    k.Field("humanBanditType", &Human::humanBanditType);
    k.Field("speedWhenGoToShot", &Human::speedWhenGoToShot);
    k.Field("stayWaitSecondBandit", &Human::stayWaitSecondBandit);
    k.Field("shotWait", &Human::shotWait);
    k.Field("wayPointsBandit", &Human::wayPointsBandit);
    k.Field("hatObj", &Human::hatObj);
    k.Field("effectShot", &Human::effectShot);
    k.Method("attemptStart", &Human::attemptStart);
    k.Method("stopAndShot", &Human::stopAndShot);
    k.Method("shotEnd", &Human::shotEnd);
    k.Method("effectShotPlay", &Human::effectShotPlay);
    k.Method("continueShot", &Human::continueShot);
    k.Method("devEscape", &Human::devEscape);
    k.Method("setLoseEscape", &Human::setLoseEscape);
    k.Method("lookAt", &Human::lookAt);
}

namespace {

// Converting a double outside the int range is undefined, so the value is clamped first; infinity
// and NaN give 0.
int ClampedInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

template <class T>
const T* Pick(const std::vector<T>& list) {
    // An empty list gives null, and the callers then keep the mesh or texture that is already
    // there.
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

eng::GameObject* Spawn(const char* path, const Vector3& position, const eng::Quaternion& rotation,
                       eng::Transform* parent) {
    auto tpl = eng::Resources::LoadTemplate(path);
    return tpl ? eng::Instantiate(tpl, position, rotation, parent) : nullptr;
}

}  // namespace

// Uses the controller kept by Start, or the global one when that reference is empty.
GameController* Human::Hub() const { return _gc ? _gc.get() : GameController::gameController.get(); }

int Human::HeroDamage() const {
    if (_hero) return _hero->getDamage();
    const GameController* gc = Hub();
    return gc ? gc->damageHero : 0;
}

// The target, the boss and civilians are left out.
bool Human::CountsAsKill() const {
    return humanBanditType == HumanBanditType::idleShot || humanBanditType == HumanBanditType::runNonStop ||
           humanBanditType == HumanBanditType::runAndStop;
}

void Human::SetTrigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

// --- first frame ---

void Human::Start() {
    _gc = GameController::gameController;
    if (_gc && _gc->hero) _hero = _gc->hero->GetComponent<HeroController>();

    if (_gc) {
        // Health follows the hero's damage, so an upgraded hero meets tougher people.
        const double damage = _gc->damageHero;
        // BossMaxHPEnemy is the health at a hero damage of 80, and every further 100 damage adds
        // the same amount again. With damage 130 and a base of 200 the boss gets 1.5 * 200 = 300.
        if (humanBanditType == HumanBanditType::boss)
            _maxHP = ClampedInt(static_cast<float>((damage - 80.0) / 100.0 + 1.0) * static_cast<float>(_gc->BossMaxHPEnemy));
        else if (_gc->IsBonusLevel)
            _maxHP = _gc->maxHPEnemy;
        else
            _maxHP = ClampedInt(static_cast<float>(damage) * 1.2f);
        // An ordinary person has 1.2 times the hero's damage: at damage 50 that is 60, so one body
        // hit leaves 10 and the second kills. Without a controller the health keeps its default.
        _currHP = _maxHP;
    }

    setMesh();
    if (!anim) anim = GetComponent<eng::Animator>();

    // Stores the child indexes of the usable aim points; children with "collider" in their name
    // are left out. effectShotPlay picks from this list.
    if (eng::GameObject* holder = eng::GameObject::Find("targetForShot")) {
        _targetForShotContayner = holder;
        const auto& children = holder->transform()->children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject()->name().find("collider") == std::string::npos)
                _idForShot.push_back(static_cast<int>(i));
    }

    if (humanType == HumanType::idle) SetTrigger("pointStay");

    if (eng::GameObject* bar = Spawn("prebaf/UI/HealthBar", transform()->position() + Vector3(0, 2.4f, 0),
                                     eng::Quaternion::identity(), transform())) {
        // The bar learns whom it measures before it is switched off, and stays hidden until the
        // first hit calls hideBegin.
        _healbar = bar->GetComponent<HealthBar>();
        if (_healbar) _healbar->setEnemy(this);
        bar->SetActive(false);
    }
}

void Human::setMesh() {
    MeshConteiner* meshes = MeshConteiner::meshCont;
    auto* body = gameObject()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
    if (meshes && body)
        if (const auto* m = Pick(meshes->meshBandits)) body->sharedMesh = *m;
    // Here hatObj is a holder of several hats: one child is picked, shown and remembered as the
    // hat that can fall off.
    auto randomHat = [this] {
        if (!hatObj || hatObj->transform()->childCount() == 0) return;
        const int i = eng::Random::Range(0, hatObj->transform()->childCount());
        hatToThrow = hatObj->transform()->GetChild(i)->gameObject();
        hatToThrow->SetActive(true);
    };
    switch (humanBanditType) {
        case HumanBanditType::target:
            randomHat();
            if (meshes && body)
                if (const auto* t = Pick(meshes->texureSkins))
                    if (auto mat = body->material()) mat->SetTexture("_MainTex", *t);
            break;
        case HumanBanditType::boss:
            randomHat();
            if (meshes && body && meshes->bossSkinn)
                if (auto mat = body->material()) mat->SetTexture("_MainTex", meshes->bossSkinn);
            if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
                if (auto* ui = canvas->GetComponent<MainUI>()) ui->setBossUi();
            break;
        default:
            // For the other types hatObj is itself the hat, and only its mesh is varied.
            hatToThrow = hatObj;
            if (meshes && hatObj)
                if (auto* filter = hatObj->GetComponent<eng::MeshFilter>())
                    if (const auto* m = Pick(meshes->meshBanditHeads)) filter->sharedMesh = *m;
            break;
    }
}

// Either half can be null: the hat when none was set, the renderer when no child has one.
std::pair<eng::GameObject*, eng::SkinnedMeshRenderer*> Human::getTargetMeshData() const {
    return {hatToThrow.get(), gameObject()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)};
}

// --- alarm and shooting ---

void Human::attemptStart() {
    if (_isAttempt || _isDead) return;
    const bool routed = !wayPointsBandit.empty();
    // A person with a route only gets the "attempt" trigger here and does not shoot yet;
    // stopAndShot can start the shooting later. The idleShot type shoots at once even with a
    // route.
    if (humanBanditType != HumanBanditType::idleShot && routed) {
        SetTrigger("attempt");
        _isAttempt = true;
        return;
    }
    // Without a route, runners and civilians are only marked as alarmed. Whoever is left, such as
    // a target or a boss, starts shooting on the spot.
    if (humanBanditType == HumanBanditType::runNonStop || humanBanditType == HumanBanditType::runAndStop ||
        humanBanditType == HumanBanditType::civil) {
        _isAttempt = true;
        return;
    }
    _isShotting = true;
    SetTrigger("shot");
    lookAt();
    _isAttempt = true;
}

void Human::stopAndShot() {
    // Someone already shooting is left alone, so the "shot" trigger is not set twice.
    if (_isShotting || _isDead) return;
    _isShotting = true;
    SetTrigger("shot");
    lookAt();
}

void Human::effectShotPlay() {
    if (_isDead) return;
    // A boss has the rifle sound whatever its name; others need "rifl" in the object's name.
    const bool rifle = humanBanditType == HumanBanditType::boss || gameObject()->name().find("rifl") != std::string::npos;
    const std::string sound = std::string(rifle ? "sound/Enemy_riffle/Enemy_rifle_" : "sound/Enemy_pistol/Enemy_revolver_") +
                              std::to_string(eng::Random::Range(1, 3));
    if (SoundControll* sc = SoundControll::sound) sc->playSound(sound, 1.0f, 0.0f, gameObject());
    if (effectShot) effectShot->Play();
    // Counted before the aim point is looked for, so a shot without a bullet still counts toward
    // the boss's limit in shotEnd.
    ++_bossShotCount;
    // Without an aim point there is nothing to fire at.
    if (_idForShot.empty() || !_targetForShotContayner) return;
    const int id = *Pick(_idForShot);
    eng::Transform* holder = _targetForShotContayner->transform();
    // The index dates from Start, and the holder may have fewer children by now.
    if (id >= holder->childCount()) return;
    _targetForShot = holder->GetChild(id);
    // The bullet starts at the muzzle effect, or at the person's own position without one.
    const Vector3 muzzle = effectShot ? effectShot->transform()->position() : transform()->position();
    if (eng::GameObject* bullet = Spawn("prebaf/VFX/Bullet", muzzle, transform()->rotation(), transform()->parent()))
        if (auto* eb = bullet->GetComponentInChildren<EnemyBullet>()) eb->setVector(_targetForShot->gameObject());
}

void Human::shotEnd() {
    if (_isDead) return;
    const GameController* gc = Hub();
    // After the boss's third shot no further one is scheduled here; continueShot can still trigger
    // one.
    if ((gc && gc->LevelEnd()) || (humanBanditType == HumanBanditType::boss && _bossShotCount > 2)) return;
    StartCoroutine(NextShotAfterWait());
}

eng::Routine Human::NextShotAfterWait() {
    co_await eng::WaitForSeconds(shotWait);
    if (!_isDead) NextShotTrigger();
}

void Human::NextShotTrigger() {
    // Follow-up shots are counted up to the limit. With a limit of 3, three calls shoot and the
    // fourth reloads and sets the count back to 0, provided the effect's object has "Riffle" in
    // its name. Other weapons go on shooting without a reload.
    if (_shotToReloadRiflInner < _shotToReloadRifl) {
        ++_shotToReloadRiflInner;
        SetTrigger("shot");
    } else if (effectShot && effectShot->gameObject()->name().find("Riffle") != std::string::npos) {
        SetTrigger("reload");
        _shotToReloadRiflInner = 0;
    } else {
        ++_shotToReloadRiflInner;
        SetTrigger("shot");
    }
}

void Human::continueShot() {
    if (_isDead) return;
    lookAt();
    NextShotTrigger();
    _isShotting = true;
}

void Human::devEscape() {
    // Marked as shooting so that stopAndShot does not interrupt the escape with a shot.
    _isShotting = true;
    SetTrigger("targetInEscape");
    SetTrigger("pointStay");
}

void Human::lookAt() {
    if (_isDead) return;
    const GameController* gc = Hub();
    if (!gc || !gc->hero) return;
    transform()->LookAt(gc->hero->transform()->position());
    // The turn is repeated one frame later, with the hero's position at that time.
    StartCoroutine(LookAgainNextFrame());
}

eng::Routine Human::LookAgainNextFrame() {
    co_await eng::NextFrame();
    const GameController* gc = Hub();
    if (!_isDead && gc && gc->hero) transform()->LookAt(gc->hero->transform()->position());
}

// _pausedEnabled remembers that a pause was seen, so the animator's speed is set back to 1 once,
// on the first call after it, and not on every frame.
bool Human::checkPause() {
    const GameController* gc = Hub();
    const bool paused = gc && gc->pause;
    if (paused) {
        _pausedEnabled = true;
    } else if (_pausedEnabled) {
        _pausedEnabled = false;
        if (anim) anim->speed = 1.0f;
    }
    return paused;
}

void Human::Update() { Step(); }

void Human::Step() {
    // checkPause stands before the alarm test so that people who are not yet alarmed also get
    // their animator speed back after a pause.
    if (_isDead || checkPause() || !_isAttempt) return;
    // A shooting boss follows the hero on every frame; the others turn only when lookAt is called.
    if (humanBanditType == HumanBanditType::boss && _isShotting) {
        const GameController* gc = Hub();
        if (gc && gc->hero) transform()->LookAt(gc->hero->transform()->position());
    }
}

// --- hits and death ---

void Human::ThrowHat(bool push) {
    if (!hatToThrow) return;
    hatToThrow->transform()->SetParent(transform()->parent());
    // With the "human" tag gone, CameraControllFps::SkippedByShot lets shots pass an object with
    // "Hat" in its name.
    hatToThrow->SetTag("Untagged");
    if (!push) return;
    if (auto* rb = hatToThrow->GetComponentInChildren<eng::Rigidbody>(true)) {
        // A kinematic body ignores forces, so this has to come before the impulse.
        rb->SetKinematic(false);
        rb->AddForce(Vector3(0, 1, 1), eng::ForceMode::Impulse);
    }
}

void Human::addDamage(const eng::RaycastHit& rc, const Vector3& gunPos, int damage) {
    // One ray can meet several colliders of the same person. The flag lets the first hit count and
    // drops the others until HitCooldown clears it.
    if (_isSetDamage || _isDead) return;
    _isSetDamage = true;
    // Wide arithmetic: a tampered damage must not wrap the health around.
    std::int64_t hp = std::int64_t{_currHP} - damage;
    std::int64_t shown = damage;
    if (_healbar) _healbar->hideBegin();

    eng::Transform* hit = rc.transform();
    bool head = false;
    if (hit) {
        const std::string& name = hit->gameObject()->name();
        eng::Transform* up2 = hit->parent() ? hit->parent()->parent() : nullptr;
        // A hat two levels below "Targets_hats" counts as the head too.
        head = name == "head" || name == "Hat_Mesh" || (up2 && up2->gameObject()->name() == "Targets_hats");
    }
    GameController* gc = Hub();
    if (head) {
        // On a bonus level or against a boss a head shot does double damage: 50 takes 100 health
        // and shows 100. Anyone else dies from it at once.
        if ((gc && gc->IsBonusLevel) || humanBanditType == HumanBanditType::boss) {
            hp -= damage;
            shown = 2 * std::int64_t{damage};
        } else {
            hp = 0;
        }
        // Only a deadly head shot is reported, with a point 2 units above the part that was hit.
        if (hp <= 0 && gc) gc->sheadShot(hit->position() + Vector3(0, 2, 0));
    }
    // The lower bound turns overkill into exactly 0, and the upper one keeps a negative damage
    // from raising health past kMaxHealth.
    _currHP = static_cast<int>(std::clamp<std::int64_t>(hp, 0, kMaxHealth));

    if (_currHP > 0) {
        ThrowHat(true);
        if (eng::GameObject* text = Spawn("prebaf/UI/textDamage", transform()->position() + Vector3(0, 2, -2),
                                          eng::Quaternion::identity(), transform()->parent()))
            if (auto* label = text->GetComponentInChildren<eng::Text>()) label->text = std::to_string(shown);
        StartCoroutine(Wobble());
    } else {
        // The ragdoll is enabled before the impulse below, because a body that is still kinematic
        // takes no push.
        if (auto* ragdoll = GetComponent<RagdollController>()) ragdoll->EnablePhysics();
        dead();
        if (eng::Rigidbody* rb = rc.rigidbody())
            rb->AddForce(_power * (rc.hitObject()->transform()->position() - gunPos) + Vector3(0, 250, 0),
                         eng::ForceMode::Impulse);
        // At death the hat is only detached, without a push of its own.
        ThrowHat(false);
        if (eng::Camera* cam = eng::Camera::main())
            if (auto* shake = cam->GetComponent<CameraShake>()) shake->Vibrate(false);
    }
    StartCoroutine(HitCooldown());
}

eng::Routine Human::HitCooldown() {
    co_await eng::WaitForSeconds(kHitCooldown);
    _isSetDamage = false;
}

eng::Routine Human::Wobble() {
    // Direction and axis are drawn once for the whole wobble.
    const float sign = eng::Random::Range(0.0f, 100.0f) > 50.0f ? 4.0f : -4.0f;
    const bool yaw = eng::Random::Range(0.0f, 100.0f) > 50.0f;
    for (int i = 0; i < 24 && !_isDead; ++i) {
        // Twelve steps of 4 degrees go out to 48, and twelve go back to the starting angle. Death
        // ends the loop early and leaves the tilt as it is.
        const float step = i <= 11 ? sign : -sign;
        transform()->Rotate(yaw ? Vector3(0, step, 0) : Vector3(step, 0, 0));
        co_await eng::NextFrame();
    }
}

void Human::addDamageExplosuv(bool skip) {
    if (_isDead) return;
    // A blast kills everyone but a boss outright, and with skip set it kills the boss too.
    if (skip || humanBanditType != HumanBanditType::boss) {
        if (auto* ragdoll = GetComponent<RagdollController>()) ragdoll->EnablePhysics();
        dead();
        return;
    }
    // A boss loses twice the hero's damage, 160 for a damage of 80. The doubling is done in 64
    // bits and clamped, so it cannot overflow.
    const std::int64_t blast = std::clamp<std::int64_t>(2 * std::int64_t{HeroDamage()}, 0, std::numeric_limits<int>::max());
    // The empty hit names no body part, so the blast does not count as a head shot. The hit
    // cooldown applies here as well.
    addDamage(eng::RaycastHit{}, transform()->position(), static_cast<int>(blast));
}

void Human::dead() {
    // Keeps each death from being reported to the controller twice.
    if (_isDead) return;
    if (_healbar) _healbar->gameObject()->SetActive(false);
    // Set before the controller is told, so whatever it calls on this person in return already
    // finds it dead.
    _isDead = true;
    if (GameController* gc = Hub()) {
        // A boss counts as the level's target. The default case takes the remaining types as
        // ordinary enemies.
        switch (humanBanditType) {
            case HumanBanditType::target:
            case HumanBanditType::boss: gc->targetIsDead(); break;
            case HumanBanditType::civil: gc->civilIsDead(); break;
            default: gc->enemyIsDead(); break;
        }
    }
    if (_hero) _hero->TimeToDamagePlusKill();
    // The object holding the muzzle effect moves up beside the person, so it no longer follows the
    // body.
    if (effectShot && effectShot->transform()->parent())
        effectShot->transform()->parent()->SetParent(transform()->parent());
}

}  // namespace tg
