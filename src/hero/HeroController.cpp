/*
 * Keeps the hero's cover state, magazine and incoming damage, and passes each change on to the UI,
 * the animators and the operator rig. Start caches the collaborators, and most calls tolerate one
 * that was not found. Hits enter through setDamage, setDamageExact or RocketDamage and meet in
 * TakeDamage, which lowers the health held by Hero and may start the defeat. startToSniper and
 * goToCover flip isInCover, which decides whether shots hurt.
 */
#include "hero/HeroController.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "hero/CameraControll.h"
#include "hero/Hero.h"
#include "hero/HeroHealBar.h"
#include "hero/MainUI.h"
#include "screens/UIManager.h"
#include "sniper/CameraControllFps.h"
#include "sniper/HandControllerBonus.h"

namespace tg {

TG_REGISTER_COMPONENT(HeroController, k) {
    k.Field("bullets", &HeroController::bullets);
    k.Field("operatorController", &HeroController::operatorController);
    k.Field("targetPoints", &HeroController::targetPoints);
    k.Field("missPoints", &HeroController::missPoints);
    k.Field("robotPoints", &HeroController::robotPoints);
    k.Field("targetForRobot", &HeroController::targetForRobot);
    k.Field("targetForHelicopter", &HeroController::targetForHelicopter);
    k.Field("hitLaserPoint", &HeroController::hitLaserPoint);
    k.Field("isInCover", &HeroController::isInCover);
    k.Method("goToCoverSlowMo", &HeroController::goToCoverSlowMo);
    k.Method("goToCover", &HeroController::goToCover);
    k.Method("startToSniper", &HeroController::startToSniper);
    k.Method("reloadAmo", &HeroController::reloadAmo);
    k.Method("UpdateHealthBar", &HeroController::UpdateHealthBar);
    k.Method("ContinueGame", &HeroController::ContinueGame);
    k.Method("heroResuraction", &HeroController::heroResuraction);
    k.Method("reloadEndAnim", &HeroController::reloadEndAnim);
}

namespace {

// The first component of the given kind on the object, or null.
eng::Component* KindOn(eng::GameObject* go, std::string_view kind) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (std::string_view(c->KindName()) == kind) return c.get();
    return nullptr;
}

// Screen-manager operations are reached by name, so a scene's own screens answer.

int EnemyDamage() {
    if (GameManager::Instance) return GameManager::Instance->GetEnemyTankDamagePower();
    return LoadSave::kBuiltInEnemyDamage;
}

}  // namespace

void HeroController::Awake() {
    eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins);
    UI();
}

// Searches again on each call until the canvas is found, then uses the cached reference. It can
// return null, so callers check.
MainUI* HeroController::UI() {
    if (!_mainUI)
        if (eng::GameObject* canvas = eng::GameObject::Find("Canvas")) _mainUI = canvas->GetComponent<MainUI>();
    return _mainUI.get();
}

HeroHealBar* HeroController::FindBar() {
    MainUI* ui = UI();
    if (ui && ui->shotWindows)
        if (eng::Transform* health = ui->shotWindows->transform()->Find("Health"))
            _bar = health->gameObject()->GetComponent<HeroHealBar>();
    return _bar.get();
}

void HeroController::Start() {
    _gc = GameController::gameController;
    eng::Camera* cam = eng::Camera::main();
    if (cam) _hand = cam->GetComponent<HandControllerBonus>();
    // Set before ResetDamageTimer below, which copies it into the running countdown; otherwise the
    // countdown would begin at the default 5.
    _timerToDamageHero = 2.0f;
    if (_gc) {
        _damage = _gc->damageHero;
        _maxHP = _gc->maxHPHero;
        _currHP = _gc->maxHPHero;
    }
    FindBar();
    // On a bonus level the animators, the operator rig and the camera control stay null, which
    // turns Trigger and OperatorCall into no-ops there.
    if (!(_gc && _gc->IsBonusLevel)) {
        if (operatorController) {
            _operContr = KindOn(operatorController.get(), "OperatorController");
            _operAnim = operatorController->GetComponent<eng::Animator>();
        }
        if (cam) _cam = cam->GetComponent<CameraControll>();
        _an = GetComponent<eng::Animator>();
        if (_an && _gc) _an->SetFloat("reloadSpeed", _gc->ReloadSpeed());
    }
    // Fills the first magazine and also arms the refill guard, so a reload asked for within 1.5
    // seconds of this is ignored.
    reloadAmo();
    ResetDamageTimer();
    if (targetPoints) targetPoints->SetActive(true);
}

void HeroController::Update() {
    const bool bonus = _gc && _gc->IsBonusLevel;
    if (_timerToDamageStart || bonus) _timerToDamageHeroInner -= eng::Time::deltaTime();
}

void HeroController::setDamage(int dam, eng::Ref<eng::Transform> tr, bool /*playSound*/) {
    TakeDamage(Intake::Shot, dam, tr);
}

void HeroController::setDamageExact(int dam, eng::Ref<eng::Transform> tr) { TakeDamage(Intake::Shot, dam, tr, true); }

void HeroController::RocketDamage(int dam, eng::Ref<eng::Transform> tr) { TakeDamage(Intake::Rocket, dam, tr); }

// Hits count only during play, before the level is won, and with a hero present. For example, 1
// from setDamage becomes the configured enemy damage, 1 from setDamageExact stays 1, and -5
// becomes 0.
void HeroController::TakeDamage(Intake kind, int dam, const eng::Ref<eng::Transform>& tr, bool exact) {
    if (_gc && _gc->LevelWIN()) return;
    if (kind == Intake::Shot && isInCover) return;
    if (GameManager::gameState != GameManager::GameState::InGame) return;
    Hero* hero = Hero::Instance;
    if (!hero) return;
    ResetDamageTimer();
    // A negative value from the balance table must not heal the hero.
    const int amount = std::max(dam == 1 && !exact ? EnemyDamage() : dam, 0);
    // Taken before the subtraction, so a further hit on a hero already at 0 does not show the lose
    // screen again.
    const bool wasAlive = hero->health > 0.0f;
    hero->health = std::max(hero->health - static_cast<float>(amount), 0.0f);
    UpdateHealthBar();
    if (MainUI* ui = UI()) ui->setDamageHeroUI(tr);
    // Strictly below a quarter: with a maximum of 200, 49 health triggers the warning and 50 does
    // not.
    if (kind == Intake::Shot && hero->health < 0.25f * hero->heroTankMaxHealth) {
        if (UIManager* ui = UIManager::Instance) ui->UpdateLastHpUi();
    }
    // Only the hit that ends the hero starts the defeat.
    if (hero->health <= 0.0f && wasAlive) {
        if (_cam) _cam->gunGoToPlace();
        if (UIManager* ui = UIManager::Instance) ui->ShowLose();
    }
}

void HeroController::UpdateHealthBar() {
    if (!_bar) {
        FindBar();
        return;
    }
    DrawBar();
}

void HeroController::DrawBar() {
    Hero* hero = Hero::Instance;
    if (!hero || !_bar) return;
    // Rounding applies to the display only: 0.4 health draws an empty bar while the hero still
    // lives.
    _bar->setUIBar(eng::Mathf::RoundToInt(hero->health), eng::Mathf::RoundToInt(hero->heroTankMaxHealth));
}

void HeroController::SetAmmo(int value) {
    _countAmo = value;
    if (MainUI* ui = UI()) ui->SetAmmo();
}

void HeroController::minusAmo() {
    OperatorCall("ShootFOVChange");
    // There is no floor here; a count below zero still reads as empty in IsEmptyAmo.
    --_countAmo;
    if (MainUI* ui = UI()) ui->setAmoUI(_countAmo);
}

void HeroController::reloadAmo() {
    if (_reloadedStart) return;
    // Set before anything else so that a repeated call returns at once. The magazine is full
    // immediately; the guard only blocks the next refill.
    _reloadedStart = true;
    if (MainUI* ui = UI()) ui->reloadAmoUi();
    if (Hero* hero = Hero::Instance) _countAmo = hero->bulletsMax;
    else if (_gc) _countAmo = _gc->BulletRifl();  // the sniper mode's magazine
    StartCoroutine(ClearRefillGuard());
}

eng::Routine HeroController::ClearRefillGuard() {
    // Without this reset every later reload would be ignored.
    co_await eng::WaitForSeconds(kRefillGuard);
    _reloadedStart = false;
}

void HeroController::OperatorCall(const char* method) {
    // The rig is known only as a plain component, so the method is looked up by name and skipped
    // when it does not have it.
    if (_operContr && _operContr->HasNamed(method)) _operContr->SendNamed(method);
}

void HeroController::Trigger(const char* name) {
    if (_an) _an->SetTrigger(name);
    if (_operAnim) _operAnim->SetTrigger(name);
}

// An animator trigger stays set until a transition uses it. Clearing both first keeps an old
// ToShot from firing after a new ToCover, or the reverse.
void HeroController::ResetTriger() {
    for (eng::Animator* a : {_an.get(), _operAnim.get()}) {
        if (!a) continue;
        a->ResetTrigger("ToShot");
        a->ResetTrigger("ToCover");
    }
}

void HeroController::startToSniper() {
    ResetTriger();
    Trigger("ToShot");
    OperatorCall("pricelFovIn");
    _timerToDamageStart = true;
    isInCover = false;
    ResetDamageTimer();
}

void HeroController::goToCover() {
    ResetTriger();
    Trigger("ToCover");
    OperatorCall("pricelFovOut");
    _timerToDamageStart = false;
    isInCover = true;
    ResetDamageTimer();
}

// Unlike goToCover, it leaves _timerToDamageStart as it was, so a running countdown goes on.
void HeroController::goToCoverSlowMo() {
    ResetTriger();
    Trigger("ToCover");
    isInCover = true;
}

void HeroController::ContinueGame() {
    if (!_bar) FindBar();
    // Draws the health that Hero holds at this moment, so restore it before calling ContinueGame.
    DrawBar();
    if (_cam) _cam->ReadyToAttack(false);
}

void HeroController::heroResuraction() {
    if (_gc && _gc->IsBonusLevel) {
        if (_hand && _hand->HasNamed("rezuraktion")) _hand->SendNamed("rezuraktion");
    } else {
        // The ragdoll's physics goes off before the animator is enabled and put into the cover
        // pose.
        if (eng::Component* ragdoll = KindOn(gameObject(), "RagdollController"))
            if (ragdoll->HasNamed("DisablePhysics")) ragdoll->SendNamed("DisablePhysics");
        if (_an) {
            _an->SetEnabled(true);
            _an->Play("Hero_cover_idle");
        }
    }
    _currHP = _maxHP;
    if (_gc) _countAmo = _gc->CountAmo();
    if (!_bar) FindBar();
    if (_bar) _bar->enabledBar();
    _heroDead = false;
    // Adds to what is left rather than restarting: 0.5 seconds become 2.5.
    _timerToDamageHeroInner += 2.0f;
}

}  // namespace tg
