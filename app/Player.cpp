#include "app/Player.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/Tank.h"
#include "enemies/vehicles_naval/Turret.h"
#include "enemies/vehicles_naval/Zenitka.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include <string>
#include "game/GameManager.h"
#include "hero/ButtonToShotUI.h"
#include "hero/CameraControll.h"
#include "screens/DefeatUI.h"
#include "screens/Lobby.h"
#include "screens/UIManager.h"
#include "screens/WinStandart.h"
#include "services/AdsUnit.h"

namespace app {

namespace {

using GS = tg::GameManager::GameState;
using Oper = tg::CameraControll::StateOperType;

constexpr double kRad = 57.29577951308232;
constexpr float kAimTolerance = 0.35f;   // degrees off the aim point a shot is taken at
constexpr double kSteadyTime = 0.1;      // the aim must hold that long before the release
constexpr double kMaxHold = 3.0;         // an aim that never settles is fired anyway
constexpr float kGain = 0.35f;           // share of the aim error corrected per frame
constexpr float kShellSpeed = 100;      // metres per second of a hero shell
constexpr float kVelocitySmoothing = 0.1f;  // share of a new velocity reading taken per frame

bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

eng::Vector2 Centre(const eng::GameObject* go) {
    const eng::Rect r = go->GetComponent<eng::RectTransform>()->pixelRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Pressable(const eng::Button* b) {
    return b && Shown(b->gameObject()) && b->IsInteractable() && b->gameObject()->GetComponent<eng::RectTransform>();
}

tg::CameraControll* Control() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->GetComponent<tg::CameraControll>() : nullptr;
}

// What the player looks for on each kind of enemy: whether it still lives, the
// part a person aims at, and whether it is not worth a shell yet.
struct TargetKind {
    const char* name;
    bool (*is)(eng::GameObject*);
    bool (*alive)(eng::GameObject*);
    eng::Vector3 (*aim)(eng::GameObject*);
    bool (*waiting)(eng::GameObject*);
};

template <class T> bool Has(eng::GameObject* go) { return go->GetComponent<T>() != nullptr; }
template <class T> bool Living(eng::GameObject* go) { return !go->GetComponent<T>()->IsDead(); }
bool Never(eng::GameObject*) { return false; }

eng::Vector3 Part(eng::GameObject* go, const char* path, float up) {
    eng::Transform* t = go->transform()->Find(path);
    return (t ? t->position() : go->transform()->position()) + eng::Vector3(0, up, 0);
}

const TargetKind kKinds[] = {
    {"EnemyTank", Has<tg::EnemyTank>, [](eng::GameObject* go) { return go->GetComponent<tg::EnemyTank>()->Health() > 0; },
     [](eng::GameObject* go) { return Part(go, "Tank tower", go->transform()->Find("Tank tower") ? 0.0f : 1.0f); }, Never},
    {"Turret", Has<tg::Turret>, Living<tg::Turret>,
     [](eng::GameObject* go) {
         auto* t = go->GetComponent<tg::Turret>();
         return t->parts.column ? t->parts.column->position() : go->transform()->position();
     },
     [](eng::GameObject* go) { return go->GetComponent<tg::Turret>()->IsDown(); }},
    {"Zenitka", Has<tg::Zenitka>, Living<tg::Zenitka>,
     [](eng::GameObject* go) {
         auto* z = go->GetComponent<tg::Zenitka>();
         return z->towerY ? z->towerY->transform()->position() + eng::Vector3(0, 0.5f, 0) : go->transform()->position();
     },
     Never},
    {"Tank", Has<tg::Tank>, Living<tg::Tank>, [](eng::GameObject* go) { return Part(go, "TankFree_Tower", 0); }, Never},
    {"Jeep", Has<tg::Jeep>, Living<tg::Jeep>, [](eng::GameObject* go) { return Part(go, "Body/body", 0); }, Never},
    {"Soldier", Has<tg::Soldier>,
     [](eng::GameObject* go) { return go->GetComponent<tg::Soldier>()->soldierState != tg::Soldier::SoldierStates::Dead; },
     [](eng::GameObject* go) { return go->transform()->position() + eng::Vector3(0, 1.2f, 0); }, Never},  // the chest
};

const TargetKind* KindOf(eng::GameObject* go) {
    for (const TargetKind& k : kKinds)
        if (k.is(go)) return &k;
    return nullptr;
}

// The living enemy vehicles and soldiers, nearest the camera first, as a person picks the closest threat;
// turrets still in the ground are left for last.
std::vector<eng::GameObject*> EnemiesByDistance(const eng::Vector3& from) {
    std::vector<std::pair<float, eng::GameObject*>> found, waiting;
    for (const auto* list : {&tg::GameManager::tanks, &tg::GameManager::jeeps, &tg::GameManager::soldiers}) {
        for (const auto& ref : *list) {
            eng::GameObject* go = ref.get();
            if (!go || !go->activeInHierarchy()) continue;
            const TargetKind* kind = KindOf(go);
            if (!kind || !kind->alive(go)) continue;
            (kind->waiting(go) ? waiting : found).emplace_back(eng::Vector3::Distance(from, go->transform()->position()), go);
        }
    }
    if (found.empty()) found = std::move(waiting);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<eng::GameObject*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

eng::Vector3 AimPoint(eng::GameObject* target, float lift) {
    const TargetKind* kind = KindOf(target);
    return (kind ? kind->aim(target) : target->transform()->position()) + eng::Vector3(0, lift, 0);
}

}  // namespace

void Player::Act(double realDelta) {
    now_ += realDelta;
    if (tg::AdsUnit* ads = tg::AdsUnit::Instance; ads && Shown(ads->gdprLayer.get())) {
        AtConsent();
        return;
    }
    if (eng::SceneManager::GetActiveScene().buildIndex() <= 0 || !tg::UIManager::Instance) return;
    if (eng::GameObject* rate = tg::UIManager::Instance->rateUs.get(); Shown(rate)) {
        ReleaseFinger();
        AtRateWindow(rate);
        return;
    }
    rating_ = -1;
    const GS state = tg::GameManager::gameState;
    if (state != GS::Lose) wasLose_ = false;
    if (state != GS::Lobby) lobbyChoice_ = 0;
    switch (state) {
        case GS::Lobby:
            if (!AtLobby()) InLevel();
            break;
        case GS::InGame: InLevel(); break;
        case GS::Win: AtVictory(); break;
        case GS::Lose: AtDefeat(); break;
        case GS::SlowMo:
        case GS::PreWin: ReleaseFinger(); break;
    }
}

void Player::AtConsent() {
    if (now_ < nextAction_) return;
    if (eng::Button* accept = tg::AdsUnit::Instance->gdprLayer->GetComponentInChildren<eng::Button>())
        TapButton(accept);
}

eng::Vector2 Player::FireCentre() const {
    for (tg::ButtonToShotUI* b : eng::FindObjectsOfType<tg::ButtonToShotUI>())
        if (Shown(b->gameObject()) && b->GetComponent<eng::RectTransform>()) return Centre(b->gameObject());
    return {-1, -1};
}

// The nearest enemy, or a farther one after aims at the nearer ones did not settle
// (one out of the view's reach, say).
eng::GameObject* Player::Target() const {
    eng::Camera* cam = eng::Camera::main();
    const auto enemies = EnemiesByDistance(cam->transform()->position());
    if (enemies.empty()) return nullptr;
    return enemies[static_cast<size_t>(passOver_) % enemies.size()];
}

// Some players start with the lobby's Play, others press fire at once. True while
// the lobby still has the player's attention.
bool Player::AtLobby() {
    tg::UIManager* ui = tg::UIManager::Instance.get();
    eng::GameObject* lobby = ui->lobby.get();
    auto* panel = lobby ? lobby->GetComponent<tg::Lobby>() : nullptr;
    if (!Shown(lobby) || !panel) return false;
    if (lobbyChoice_ == 0) lobbyChoice_ = eng::Random::Range(0, 2) == 0 ? 1 : 2;
    if (lobbyChoice_ != 1) return false;
    if (now_ < nextAction_) return true;
    if (Pressable(panel->playButton.get())) {
        TapButton(panel->playButton.get());
        lobbyChoice_ = 2;
        return true;
    }
    return false;
}

void Player::InLevel() {
    tg::CameraControll* cc = Control();
    eng::Camera* cam = eng::Camera::main();
    if (!cc || !cam) return;
    eng::GameObject* target = Target();
    if (holding_) {
        if (!target) {
            ReleaseFinger();
            return;
        }
        if (now_ - holdStart_ > kMaxHold) {
            ++passOver_;
            if (cc->OperState() == Oper::aiming) ++shots_;
            ReleaseFinger();
            nextAction_ = now_ + eng::Random::Range(0.2f, 0.7f);
            return;
        }
        Aim(target);
        return;
    }
    if (!target || now_ < nextAction_ || cc->IsReloadAmo()) return;
    if (cc->OperState() == Oper::runningToCover || cc->OperState() == Oper::runningToAim) return;
    const eng::Vector2 fire = FireCentre();
    if (fire.x < 0) return;
    finger_ = fire;
    eng::InputInjector::TouchDown(0, finger_);
    holding_ = true;
    holdStart_ = now_;
    steadySince_ = -1;
    aimLift_ = eng::Random::Range(-0.3f, 0.3f);
}

void Player::Aim(eng::GameObject* target) {
    tg::CameraControll* cc = Control();
    eng::Camera* cam = eng::Camera::main();
    if (cc->OperState() != Oper::aiming) return;  // the gun is still rising
    eng::Transform* view = cam->transform();
    // A moving target is led by where it will be when the shell arrives.
    const eng::Vector3 at = AimPoint(target, aimLift_);
    const eng::Vector3 body = target->transform()->position();
    if (target != tracked_ || !(now_ > trackedTime_)) {
        tracked_ = target;
        trackedVelocity_ = eng::Vector3::zero();
    } else {
        // Physics steps and frames do not line up: smooth out the step-to-step jumps.
        const eng::Vector3 measured = (body - trackedAt_) / static_cast<float>(now_ - trackedTime_);
        trackedVelocity_ = eng::Vector3::Lerp(trackedVelocity_, measured, kVelocitySmoothing);
    }
    trackedAt_ = body;
    trackedTime_ = now_;
    const float flight = eng::Vector3::Distance(view->position(), at) / kShellSpeed;
    const eng::Vector3 local = eng::Quaternion::Inverse(view->rotation()) * (at + trackedVelocity_ * flight - view->position());
    const float yaw = static_cast<float>(std::atan2(local.x, local.z) * kRad);
    const float pitch = static_cast<float>(std::atan2(local.y, std::hypot(local.x, local.z)) * kRad);
    if (std::abs(yaw) < kAimTolerance && std::abs(pitch) < kAimTolerance) {
        if (steadySince_ < 0) steadySince_ = now_;
        if (now_ - steadySince_ >= kSteadyTime) {
            ++shots_;
            passOver_ = 0;
            ReleaseFinger();
            nextAction_ = now_ + eng::Random::Range(0.2f, 0.7f);
            return;
        }
    } else {
        steadySince_ = -1;
    }
    // A drag across the screen turns the view by the control's speed per screen width.
    const float speed = std::max(cc->cameraSpeed, 1.0f);
    const float w = static_cast<float>(std::max(cam->pixelWidth(), 1));
    const float h = static_cast<float>(std::max(cam->pixelHeight(), 1));
    finger_.x = std::clamp(finger_.x + kGain * yaw / speed * w, 1.0f, w - 1);
    finger_.y = std::clamp(finger_.y + kGain * pitch / speed * h, 1.0f, h - 1);
    eng::InputInjector::TouchMove(0, finger_);
}

void Player::ReleaseFinger() {
    if (!holding_) return;
    eng::InputInjector::TouchUp(0);
    holding_ = false;
}

void Player::AtRateWindow(eng::GameObject* window) {
    if (now_ < nextAction_) return;
    auto buttonAt = [window](const std::string& path) -> eng::Button* {
        eng::Transform* t = window->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
    };
    if (rating_ < 0) {
        // Most players rate; some close the window.
        rating_ = eng::Random::Range(0, 4) == 0 ? 0 : eng::Random::Range(3, 6);
        if (rating_ > 0) {
            if (eng::Button* star = buttonAt("Window/Star_taps/Tap_" + std::to_string(rating_)); Pressable(star)) {
                TapButton(star);
                return;
            }
        }
    }
    eng::Button* finish = buttonAt(rating_ > 0 ? "Window/Submit" : "Window/Close");
    if (!Pressable(finish)) finish = buttonAt("Window/Close");
    if (Pressable(finish)) {
        ++ratings_;
        TapButton(finish);
    }
}

void Player::AtVictory() {
    ReleaseFinger();
    tg::UIManager* ui = tg::UIManager::Instance.get();
    for (eng::GameObject* screen : {ui->winStandart.get(), ui->winBonus.get(), ui->winTank.get()}) {
        if (!Shown(screen)) continue;
        auto* win = screen->GetComponent<tg::WinStandart>();
        if (win && !win->ClaimStarted() && Pressable(win->nextButton.get()) && now_ >= nextAction_)
            TapButton(win->nextButton.get());
    }
}

void Player::AtDefeat() {
    ReleaseFinger();
    if (!wasLose_) {
        wasLose_ = true;
        defeatChoice_ = 0;
    }
    tg::UIManager* ui = tg::UIManager::Instance.get();
    eng::GameObject* screen = ui->lose.get();
    if (!Shown(screen)) return;
    auto* defeat = screen->GetComponent<tg::DefeatUI>();
    if (!defeat || defeat->ClaimStarted() || now_ < nextAction_) return;
    if (defeatChoice_ == 0) {
        switch (defeatAnswer) {
            case DefeatAnswer::Either: defeatChoice_ = eng::Random::Range(0, 2) == 0 ? 1 : 2; break;
            case DefeatAnswer::ContinueForAnAd: defeatChoice_ = 1; break;
            case DefeatAnswer::Restart: defeatChoice_ = 2; break;
        }
    }
    tg::AdsUnit* ads = tg::AdsUnit::Instance.get();
    if (defeatChoice_ == 1 && Pressable(defeat->contButton.get()) && ads && ads->IsRewardedAdReady()) {
        ++continues_;
        TapButton(defeat->contButton.get());
        defeatChoice_ = 2;  // if the advertisement fails, wait for the restart
        return;
    }
    if (Pressable(defeat->resetSmallButton.get())) {
        ++restarts_;
        TapButton(defeat->resetSmallButton.get());
    }
}

void Player::TapButton(eng::Button* button) {
    eng::InputInjector::Tap(Centre(button->gameObject()));
    nextAction_ = now_ + 1.0;  // one tap, then watch what it did
}

}  // namespace app
