#include "app/Player.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "battlefield/Barrel_explosiv.h"
#include "enemies/air_foot/Mech.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/Tank.h"
#include "enemies/vehicles_naval/Turret.h"
#include "enemies/vehicles_naval/Zenitka.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/Cruiser.h"
#include "enemies/vehicles_naval/Submarine.h"
#include "engine/physics/Collider.h"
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
#include "screens/Shop.h"
#include "screens/UIManager.h"
#include "screens/VictoryUITank.h"
#include "screens/WinStandart.h"
#include "screens/WinTank.h"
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

bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

eng::Vector2 Centre(const eng::GameObject* go) {
    const eng::Rect r = go->GetComponent<eng::RectTransform>()->pixelRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Pressable(const eng::Button* b) {
    return b && Shown(b->gameObject()) && b->IsInteractable() && b->gameObject()->GetComponent<eng::RectTransform>();
}

eng::Button* ButtonOn(const eng::Ref<eng::GameObject>& go) { return go ? go->GetComponent<eng::Button>() : nullptr; }

// The button at `path` under a window, shown or not.
eng::Button* ButtonUnder(eng::GameObject* root, const std::string& path) {
    eng::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
}

tg::CameraControll* Control() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->GetComponent<tg::CameraControll>() : nullptr;
}

bool TankAlive(eng::GameObject* go) {
    auto* tank = go->GetComponent<tg::EnemyTank>();
    return tank && tank->Health() > 0;
}

eng::Vector3 TankAim(eng::GameObject* go, float lift) {
    eng::Transform* t = go->transform();
    if (eng::Transform* tower = t->Find("Tank tower")) return tower->position() + eng::Vector3(0, lift, 0);
    return t->position() + eng::Vector3(0, 1.0f + lift, 0);
}

std::string TankDescribe(eng::GameObject* go) {
    static constexpr const char* kStates[] = {"Idle", "IdleMoving", "Action", "ActionMoving",
                                              "RotateToHero", "Fire", "Firing", "Dead"};
    auto* tank = go->GetComponent<tg::EnemyTank>();
    if (!tank) return "no tank component";
    const auto i = static_cast<size_t>(tank->tankState);
    return std::string("state ") + (i < std::size(kStates) ? kStates[i] : "?") + ", health " +
           std::to_string(tank->Health()) + (tank->firstShoot ? ", alarmed" : "");
}

bool SoldierAlive(eng::GameObject* go) {
    auto* soldier = go->GetComponent<tg::Soldier>();
    // Troops still aboard and a gunboat's gunner take no hits: their boat is the target.
    return soldier && soldier->soldierState != tg::Soldier::SoldierStates::Dead && !soldier->isDesant &&
           !soldier->isOnBoat;
}

// At the chest, 1.2 above the feet (the player leads a walker itself, see SoldierAim).
eng::Vector3 SoldierChest(eng::GameObject* go, float) { return go->transform()->position() + eng::Vector3(0, 1.2f, 0); }

std::string SoldierDescribe(eng::GameObject* go) {
    auto* soldier = go->GetComponent<tg::Soldier>();
    if (!soldier) return "no soldier component";
    return std::string("state ") + std::to_string(static_cast<int>(soldier->soldierState)) + ", health " +
           std::to_string(soldier->health);
}

// Not an enemy: a barrel lying by a tank, which its blast takes with it.
bool BarrelUnexploded(eng::GameObject* go) {
    auto* b = go->GetComponent<tg::Barrel_explosiv>();
    return b && !b->_start && go->activeInHierarchy();
}
eng::Vector3 BarrelAim(eng::GameObject* go, float lift) { return go->transform()->position() + eng::Vector3(0, 0.6f + lift, 0); }
std::string BarrelDescribe(eng::GameObject*) { return "a barrel by a tank"; }
const TargetKind kBarrel = {"barrel", nullptr, BarrelUnexploded, BarrelAim, BarrelDescribe};

template <class T> bool Living(eng::GameObject* go) {
    auto* unit = go->GetComponent<T>();
    return unit && !unit->IsDead();
}
template <class T> std::string Described(eng::GameObject* go) {
    auto* unit = go->GetComponent<T>();
    return unit ? (unit->IsDead() ? "dead" : "fighting") : "no unit component";
}
eng::Vector3 PartOf(eng::GameObject* go, const char* path, float up) {
    eng::Transform* t = go->transform()->Find(path);
    return (t ? t->position() : go->transform()->position()) + eng::Vector3(0, up, 0);
}
eng::Vector3 TurretAim(eng::GameObject* go, float lift) {
    auto* t = go->GetComponent<tg::Turret>();
    return (t->parts.column ? t->parts.column->position() : go->transform()->position()) + eng::Vector3(0, lift, 0);
}
eng::Vector3 ZenitkaAim(eng::GameObject* go, float lift) {
    auto* z = go->GetComponent<tg::Zenitka>();
    return (z->towerY ? z->towerY->transform()->position() : go->transform()->position()) + eng::Vector3(0, 0.5f + lift, 0);
}
eng::Vector3 PatrolTankAim(eng::GameObject* go, float lift) { return PartOf(go, "TankFree_Tower", lift); }
eng::Vector3 JeepAim(eng::GameObject* go, float lift) { return PartOf(go, "Body/body", lift); }  // never the gunner
// A turret still in the ground shrugs shells off: left for last.
bool TurretDown(eng::GameObject* go) { return go->GetComponent<tg::Turret>()->IsDown(); }
eng::Vector3 BoatAim(eng::GameObject* go, float lift) { return PartOf(go, "Boat_body", lift); }
// The cruiser's weapons and bridge cost it full health, its base hull least: the base last.
eng::Vector3 CruiserAim(eng::GameObject* go, float lift) {
    for (const char* word : {"turret", "RocketLauncher", "rubka", "Part", "Sheep_Base"})
        for (eng::Collider* c : go->GetComponentsInChildren<eng::Collider>())
            if (c->enabled() && c->gameObject()->name().find(word) != std::string::npos)
                return c->transform()->position() + eng::Vector3(0, lift, 0);
    return go->transform()->position() + eng::Vector3(0, 2 + lift, 0);
}
// A section that still stands, else the keel; under water a shot into the water raises the alarm.
eng::Vector3 SubmarineAim(eng::GameObject* go, float lift) {
    for (const char* word : {"Body_front", "Cabin", "Body_back", "BD_mid"})
        for (eng::Collider* c : go->GetComponentsInChildren<eng::Collider>())
            if (c->enabled() && c->gameObject()->name().find(word) != std::string::npos)
                return c->transform()->position() + eng::Vector3(0, lift, 0);
    return go->transform()->position() + eng::Vector3(0, 1 + lift, 0);
}
bool SubmarineSubmerged(eng::GameObject* go) {
    auto* s = go->GetComponent<tg::Submarine>();
    return !s->isAlarm || s->SurfacingDepth() > tg::Submarine::kHatchDepth;
}

// A mech is a target while its shield is down (a shielded one takes nothing: aim elsewhere).
bool MechOpen(eng::GameObject* go) {
    auto* mech = go->GetComponent<tg::Mech>();
    return mech && !mech->IsDead() && !mech->isShieldOn;
}

// At the upper body (a jump is led like any moving target, see VehicleAim).
eng::Vector3 MechAim(eng::GameObject* go, float lift) {
    auto* mech = go->GetComponent<tg::Mech>();
    eng::Transform* body = mech && mech->parts.bodyTop ? mech->parts.bodyTop->transform() : go->transform();
    return body->position() + eng::Vector3(0, lift * 0.5f, 0);
}

std::string MechDescribe(eng::GameObject* go) {
    auto* mech = go->GetComponent<tg::Mech>();
    if (!mech) return "no mech component";
    return "state " + std::to_string(static_cast<int>(mech->mechState)) + ", health " + std::to_string(mech->health) +
           (mech->isShieldOn ? ", shielded" : "");
}

bool RobotAlive(eng::GameObject* go) {
    auto* robot = go->GetComponent<tg::Robot>();
    return robot && robot->health > 0;
}

// The body armour takes full damage; limbs a third; other names nothing.
eng::Vector3 RobotAim(eng::GameObject* go, float) {
    for (eng::Collider* c : go->GetComponentsInChildren<eng::Collider>())
        if (c->gameObject()->name().find("Body_Armor") != std::string::npos) return c->transform()->position();
    return go->transform()->position() + eng::Vector3(0, 2.4f, 0);
}

std::string RobotDescribe(eng::GameObject* go) {
    auto* robot = go->GetComponent<tg::Robot>();
    if (!robot) return "no robot component";
    return "state " + std::to_string(static_cast<int>(robot->robotState)) + ", health " + std::to_string(robot->health);
}

// Flying units, aimed at their aircraft container (the trooper's body).
template <class Unit> eng::Vector3 AirAim(eng::GameObject* go, float) {
    auto* unit = go->GetComponent<Unit>();
    eng::Transform* c = unit ? unit->flight.aircraftContainer.get() : nullptr;
    return c ? c->position() : go->transform()->position();
}

template <class Unit> std::string AirDescribe(eng::GameObject* go) {
    auto* unit = go->GetComponent<Unit>();
    if (!unit) return "no flying unit component";
    return std::string("state ") + std::to_string(static_cast<int>(unit->AircraftState())) + ", health " +
           std::to_string(unit->health) + (unit->isAlarm ? ", alarmed" : "");
}

// The kinds the player knows, one row each.
const TargetKind kKinds[] = {
    {"tank", &tg::GameManager::tanks, TankAlive, TankAim, TankDescribe},
    {"turret", &tg::GameManager::tanks, Living<tg::Turret>, TurretAim, Described<tg::Turret>, TurretDown},
    {"anti-aircraft gun", &tg::GameManager::tanks, Living<tg::Zenitka>, ZenitkaAim, Described<tg::Zenitka>},
    {"patrol tank", &tg::GameManager::tanks, Living<tg::Tank>, PatrolTankAim, Described<tg::Tank>},
    {"jeep", &tg::GameManager::jeeps, Living<tg::Jeep>, JeepAim, Described<tg::Jeep>},
    {"soldier", &tg::GameManager::soldiers, SoldierAlive, SoldierChest, SoldierDescribe},
    {"mech", &tg::GameManager::tanks, MechOpen, MechAim, MechDescribe},
    {"robot", &tg::GameManager::robot, RobotAlive, RobotAim, RobotDescribe},
    {"aircraft", &tg::GameManager::airEnemies, Living<tg::Aircraft>, AirAim<tg::Aircraft>, AirDescribe<tg::Aircraft>},
    {"jet-pack trooper", &tg::GameManager::airEnemies, Living<tg::JetPack>, AirAim<tg::JetPack>,
     AirDescribe<tg::JetPack>},
    {"landing boat", &tg::GameManager::tanks, Living<tg::BoatDesant>, BoatAim, Described<tg::BoatDesant>},
    {"gunboat", &tg::GameManager::tanks, Living<tg::BoatMachineGun>, BoatAim, Described<tg::BoatMachineGun>},
    {"cruiser", &tg::GameManager::tanks, Living<tg::Cruiser>, CruiserAim, Described<tg::Cruiser>},
    {"submarine", &tg::GameManager::tanks, Living<tg::Submarine>, SubmarineAim, Described<tg::Submarine>,
     SubmarineSubmerged},
};

// The living enemies, nearest the camera first, as a person picks the closest threat.
std::vector<Target> ByDistance(const eng::Vector3& from) {
    std::vector<std::pair<float, Target>> found, waiting;
    for (const Target& t : Player::LivingTargets())
        (t.kind->waiting && t.kind->waiting(t.go) ? waiting : found)
            .emplace_back(eng::Vector3::Distance(from, t.go->transform()->position()), t);
    if (found.empty()) found = std::move(waiting);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Target> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

std::vector<Target> Player::LivingTargets() {
    std::vector<Target> out;
    for (const TargetKind& kind : kKinds)
        for (const auto& ref : *kind.list) {
            eng::GameObject* go = ref.get();
            if (go && go->activeInHierarchy() && kind.alive(go)) out.push_back({&kind, go});
        }
    return out;
}

void Player::Act(double realDelta) {
    now_ += realDelta;
    if (tg::AdsUnit* ads = tg::AdsUnit::Instance; ads && Shown(ads->gdprLayer.get())) {
        AtConsent();
        return;
    }
    if (eng::SceneManager::GetActiveScene().buildIndex() <= 0 || !tg::UIManager::Instance) return;
    if (eng::GameObject* consent = tg::UIManager::Instance->gdpr.get(); Shown(consent)) {
        ReleaseFinger();
        AtConsentWindow(consent);
        return;
    }
    if (eng::GameObject* rate = tg::UIManager::Instance->rateUs.get(); Shown(rate)) {
        ReleaseFinger();
        AtRateWindow(rate);
        return;
    }
    rating_ = -1;
    const GS state = tg::GameManager::gameState;
    if (state != GS::Lose) wasLose_ = false;
    if (state != GS::Lobby) lobbyChoice_ = 0;
    if (state != GS::Win) victoryChoice_ = 0, adTried_ = false;
    if (state == GS::InGame && lastState_ != static_cast<int>(GS::InGame)) ++levelsStarted_;
    lastState_ = static_cast<int>(state);
    if (state == GS::InGame && AtSettingsOnce()) return;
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
Target Player::Choose() const {
    eng::Camera* cam = eng::Camera::main();
    const auto enemies = ByDistance(cam->transform()->position());
    if (enemies.empty()) return {};
    return enemies[static_cast<size_t>(passOver_) % enemies.size()];
}

// Some players start with the lobby's Play, others press fire at once. True while
// the lobby still has the player's attention.
bool Player::AtLobby() {
    tg::UIManager* ui = tg::UIManager::Instance.get();
    eng::GameObject* lobby = ui->lobby.get();
    auto* panel = lobby ? lobby->GetComponent<tg::Lobby>() : nullptr;
    if (!Shown(lobby) || !panel) return false;
    if (AtLobbyCarouselAndShop(panel)) return true;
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

// Before Play or fire: when the shop's mark is lit, the player opens the shop;
// some step through the carousel first. True while that has the player's attention.
bool Player::AtLobbyCarouselAndShop(tg::Lobby* panel) {
    tg::UIManager* ui = tg::UIManager::Instance.get();
    // By instance id: a new level's lobby may sit where the last one's memory was.
    if (panel->instanceId() != lobbySeen_) {
        lobbySeen_ = panel->instanceId();
        lobbySteps_ = eng::Random::Range(0, 3);
        shopChoice_ = 0;
        shopOpened_ = shopDone_ = false;
        shopSteps_ = 0;
    }
    eng::GameObject* shopGo = ui->shop.get();
    if (auto* shop = shopGo ? shopGo->GetComponent<tg::Shop>() : nullptr; shop && Shown(shopGo)) return AtShop(shop);
    // The first lit mark of a run draws every player in; later ones, most.
    if (shopChoice_ == 0 && Shown(ui->attention.get()))
        shopChoice_ = shopsOpened_ == 0 || eng::Random::Range(0, 4) != 0 ? 1 : 2;
    eng::Button* shopButton = ButtonOn(ui->shopButton);
    if (shopChoice_ == 1 && !shopOpened_ && Pressable(shopButton)) {
        if (now_ < nextAction_) return true;
        shopOpened_ = true;
        ++shopsOpened_;
        TapNamed(shopButton, "open the shop");
        return true;
    }
    if (lobbySteps_ <= 0) return false;
    eng::Button* next = panel->rightSelectButton.get();
    eng::Button* prev = panel->leftSelectButton.get();
    if (!next || !prev || !Shown(next->gameObject()) || !Shown(prev->gameObject())) {
        lobbySteps_ = 0;  // one tank: no carousel
        return false;
    }
    if (now_ < nextAction_ || !Pressable(next) || !Pressable(prev)) return true;  // the last step still turns
    --lobbySteps_;
    const bool right = eng::Random::Range(0, 2) == 0;
    TapNamed(right ? next : prev, right ? "lobby next tank" : "lobby previous tank");
    return true;
}

// Steps round the carousel (once at most) to a tank that can be bought or
// unlocked, takes it, and leaves.
bool Player::AtShop(tg::Shop* shop) {
    if (now_ < nextAction_) return true;
    if (!shopDone_ && Pressable(shop->moneyButton.get())) {
        shopDone_ = true;
        TapNamed(shop->moneyButton.get(), "buy tank");
        return true;
    }
    tg::AdsUnit* ads = tg::AdsUnit::Instance.get();
    if (!shopDone_ && shop->adsButton && Shown(shop->adsButton->gameObject())) {
        shopDone_ = true;
        if (Pressable(shop->adsButton.get()) && ads && ads->IsRewardedAdReady()) {
            TapNamed(shop->adsButton.get(), "unlock tank for an advertisement");
            return true;
        }
    }
    const auto* gm = tg::GameManager::Instance.get();
    const int tanks = gm ? static_cast<int>(gm->openedTanksId.size()) : 1;
    eng::Button* next = shop->rightSelectButton.get();
    if (!shopDone_ && shopSteps_ < tanks && next && Shown(next->gameObject())) {
        if (!Pressable(next)) return true;
        ++shopSteps_;
        TapNamed(next, "shop next tank");
        return true;
    }
    if (Pressable(shop->backButton.get())) TapNamed(shop->backButton.get(), "shop back");
    return true;  // the advertisement or the fade-out is still under way
}

void Player::TapNamed(eng::Button* button, const char* name) {
    TapButton(button);
    taps_.emplace_back(name);
}

// An unexploded barrel within its blast of a living tank, nearest the camera first.
eng::GameObject* Player::BarrelByATank() const {
    eng::Camera* cam = eng::Camera::main();
    std::vector<eng::GameObject*> tanks;
    for (const auto& ref : tg::GameManager::tanks)
        if (eng::GameObject* go = ref.get(); go && go->activeInHierarchy() && TankAlive(go)) tanks.push_back(go);
    eng::GameObject* best = nullptr;
    float bestDistance = 0;
    for (tg::Barrel_explosiv* b : eng::FindObjectsOfType<tg::Barrel_explosiv>()) {
        if (!BarrelUnexploded(b->gameObject())) continue;
        const eng::Vector3 at = b->transform()->position();
        const bool byATank = std::any_of(tanks.begin(), tanks.end(), [&](eng::GameObject* t) {
            return eng::Vector3::Distance(t->transform()->position(), at) <= b->radiusExplosiv;
        });
        const float d = eng::Vector3::Distance(cam->transform()->position(), at);
        if (byATank && (!best || d < bestDistance)) best = b->gameObject(), bestDistance = d;
    }
    return best;
}

void Player::InLevel() {
    tg::CameraControll* cc = Control();
    eng::Camera* cam = eng::Camera::main();
    if (!cc || !cam) {
        lastAction_ = "waiting for the camera";
        return;
    }
    // A barrel chosen for this shot holds until it blows (by this shot or another).
    if (barrel_ && !BarrelUnexploded(barrel_.get())) barrel_ = nullptr;
    const Target target = holding_ && barrel_ ? Target{&kBarrel, barrel_.get()} : Choose();
    if (target.go) {
        lastTarget_ = target.go;
        lastTargetKind_ = target.kind->name;
    }
    if (holding_) {
        if (!target.go) {
            lastAction_ = "released: no target left";
            ReleaseFinger();
            return;
        }
        if (now_ - holdStart_ > kMaxHold) {
            ++passOver_;
            if (cc->OperState() == Oper::aiming) ++shots_;
            lastAction_ = "released: the aim did not settle";
            ReleaseFinger();
            nextAction_ = now_ + eng::Random::Range(0.2f, 0.7f);
            return;
        }
        Aim(target);
        return;
    }
    if (!target.go) {
        lastAction_ = "waiting: no living target";
        return;
    }
    if (now_ < nextAction_) return;
    if (cc->IsReloadAmo()) {
        lastAction_ = "waiting: reloading";
        return;
    }
    if (cc->OperState() == Oper::runningToCover || cc->OperState() == Oper::runningToAim) {
        lastAction_ = "waiting: the gun is moving";
        return;
    }
    const eng::Vector2 fire = FireCentre();
    if (fire.x < 0) {
        lastAction_ = "waiting: no fire button shown";
        return;
    }
    finger_ = fire;
    // Half the players take a barrel beside a tank when one is there.
    barrel_ = nullptr;
    if (eng::GameObject* barrel = BarrelByATank(); barrel && eng::Random::Range(0, 2) == 0) barrel_ = barrel;
    eng::InputInjector::TouchDown(0, finger_);
    lastAction_ = "pressed fire";
    holding_ = true;
    holdStart_ = now_;
    steadySince_ = -1;
    aimLift_ = eng::Random::Range(-0.3f, 0.3f);
}

void Player::Aim(const Target& target) {
    tg::CameraControll* cc = Control();
    eng::Camera* cam = eng::Camera::main();
    if (cc->OperState() != Oper::aiming) {  // the gun is still rising
        lastAction_ = "holding fire: the gun is rising";
        return;
    }
    lastAction_ = "aiming";
    eng::Transform* view = cam->transform();
    const eng::Vector3 point = target.go->GetComponent<tg::Soldier>() ? SoldierAim(target.go, view->position())
                                                                      : VehicleAim(target, view->position());
    const bool flying = target.kind->list == &tg::GameManager::airEnemies;
    const eng::Vector3 local = eng::Quaternion::Inverse(view->rotation()) * (point - view->position());
    const float yaw = static_cast<float>(std::atan2(local.x, local.z) * kRad);
    const float pitch = static_cast<float>(std::atan2(local.y, std::hypot(local.x, local.z)) * kRad);
    if (std::abs(yaw) < kAimTolerance && std::abs(pitch) < kAimTolerance) {
        if (steadySince_ < 0) steadySince_ = now_;
        if (now_ - steadySince_ >= kSteadyTime) {
            ++shots_;
            passOver_ = 0;
            lastAction_ = "released: shot";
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
    float followX = 0, followY = 0;
    if (flying) {
        // The finger also moves with the target's own motion across the view, so the aim
        // settles on a flyer instead of trailing it.
        const eng::Vector3 d = point - view->position();
        const float worldYaw = static_cast<float>(std::atan2(d.x, d.z) * kRad);
        const float worldPitch = static_cast<float>(std::atan2(d.y, std::hypot(d.x, d.z)) * kRad);
        if (followed_.get() == target.go) {
            followX = eng::Mathf::DeltaAngle(followYaw_, worldYaw) / speed * w;
            followY = (worldPitch - followPitch_) / speed * h;
        }
        followed_ = target.go;
        followYaw_ = worldYaw;
        followPitch_ = worldPitch;
    }
    finger_.x = std::clamp(finger_.x + kGain * yaw / speed * w + followX, 1.0f, w - 1);
    finger_.y = std::clamp(finger_.y + kGain * pitch / speed * h + followY, 1.0f, h - 1);
    eng::InputInjector::TouchMove(0, finger_);
}

// A moving vehicle is led by where it will be when the shell arrives; physics steps and
// frames do not line up, so the measured velocity is smoothed.
eng::Vector3 Player::VehicleAim(const Target& target, const eng::Vector3& eye) {
    constexpr float kShellSpeed = 100;
    constexpr float kSmoothing = 0.1f;
    const eng::Vector3 at = target.kind->aimPoint(target.go, aimLift_);
    const eng::Vector3 body = target.go->transform()->position();
    if (target.go != tracked_.get() || !(now_ > trackedTime_)) {
        tracked_ = target.go;
        trackedVelocity_ = eng::Vector3::zero();
    } else {
        const eng::Vector3 measured = (body - trackedAt_) / static_cast<float>(now_ - trackedTime_);
        trackedVelocity_ = eng::Vector3::Lerp(trackedVelocity_, measured, kSmoothing);
    }
    trackedAt_ = body;
    trackedTime_ = now_;
    return at + trackedVelocity_ * (eng::Vector3::Distance(eye, at) / kShellSpeed);
}

// A soldier's chest, led by how fast he was seen to walk times the shell's flight.
eng::Vector3 Player::SoldierAim(eng::GameObject* soldier, const eng::Vector3& eye) {
    constexpr float kChest = 1.2f;
    constexpr float kShellSpeed = 100;
    const eng::Vector3 at = soldier->transform()->position();
    if (watched_.get() != soldier || now_ - watchedAt_ > 0.2 || now_ <= watchedAt_) {
        watchedVelocity_ = eng::Vector3::zero();
    } else {
        watchedVelocity_ = (at - watchedPosition_) / static_cast<float>(now_ - watchedAt_);
    }
    watched_ = soldier;
    watchedPosition_ = at;
    watchedAt_ = now_;
    const eng::Vector3 chest = at + eng::Vector3(0, kChest, 0);
    return chest + watchedVelocity_ * (eng::Vector3::Distance(eye, chest) / kShellSpeed);
}

void Player::ReleaseFinger() {
    if (!holding_) return;
    eng::InputInjector::TouchUp(0);
    holding_ = false;
}

void Player::AtRateWindow(eng::GameObject* window) {
    if (now_ < nextAction_) return;
    if (rating_ < 0) {
        // Most players rate; some close the window.
        rating_ = eng::Random::Range(0, 4) == 0 ? 0 : eng::Random::Range(3, 6);
        if (rating_ > 0) {
            const std::string star = "Window/Star_taps/Tap_" + std::to_string(rating_);
            if (eng::Button* b = ButtonUnder(window, star); Pressable(b)) {
                TapButton(b);
                return;
            }
        }
    }
    eng::Button* finish = ButtonUnder(window, rating_ > 0 ? "Window/Submit" : "Window/Close");
    if (!Pressable(finish)) finish = ButtonUnder(window, "Window/Close");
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
    if (Shown(ui->winBonus.get())) AtBonusVictory(ui->winBonus.get());
    if (Shown(ui->winTank.get())) AtNewTankVictory(ui->winTank.get());
}

namespace {
bool Grown(const eng::GameObject* go) { return go && go->transform()->localScale().x >= 0.99f; }
}  // namespace

// Most players take the plain reward once it shows; others wait for the arrow to
// swing into the zone they want and then watch the advertisement.
void Player::AtBonusVictory(eng::GameObject* screen) {
    auto* win = screen->GetComponent<tg::VictoryUITank>();
    if (!win || win->ClaimStarted() || now_ < nextAction_) return;
    if (victoryChoice_ == 0) {
        victoryChoice_ = eng::Random::Range(0, 3) == 0 ? 1 : eng::Random::Range(2, 6);
        nextAction_ = now_ + 0.5;  // a look at the screen first
        return;
    }
    eng::Button* ad = ButtonOn(win->adsButton);
    if (victoryChoice_ >= 2 && !adTried_ && Pressable(ad) &&
        tg::VictoryUITank::ZoneMultiplier(win->arrowAngle) == victoryChoice_) {
        adTried_ = true;
        TapNamed(ad, "bonus advertisement");
        return;
    }
    eng::Button* enough = ButtonOn(win->enoughButton);
    const bool waitForAd = victoryChoice_ >= 2 && !adTried_ && Pressable(ad);
    if (!waitForAd && Grown(win->enoughButton.get()) && Pressable(enough)) TapNamed(enough, "bonus is enough");
}

// The free tank is taken; otherwise some players watch for the tank, the others continue.
void Player::AtNewTankVictory(eng::GameObject* screen) {
    auto* win = screen->GetComponent<tg::WinTank>();
    if (!win || win->ClaimStarted() || now_ < nextAction_) return;
    if (victoryChoice_ == 0) {
        victoryChoice_ = eng::Random::Range(0, 2) == 0 ? 1 : 2;
        nextAction_ = now_ + 0.5;  // a look at the screen first
        return;
    }
    if (Pressable(win->getButton.get())) {
        TapNamed(win->getButton.get(), "new tank get");
        return;
    }
    if (victoryChoice_ == 1 && !adTried_ && Pressable(win->unlockButton.get())) {
        adTried_ = true;
        TapNamed(win->unlockButton.get(), "new tank unlock");
        return;
    }
    eng::Button* cont = ButtonOn(win->continueButton);
    if (Grown(win->continueButton.get()) && Pressable(cont)) TapNamed(cont, "new tank continue");
}

// Once a run, at a seeded level, the player opens the settings panel and looks at
// the privacy window or the rate-us window; those windows answer themselves.
bool Player::AtSettingsOnce() {
    if (settingsAtLevel_ == 0) settingsAtLevel_ = eng::Random::Range(1, 4);
    if (settingsStep_ >= 2 || levelsStarted_ < settingsAtLevel_ || now_ < nextAction_) return false;
    tg::UIManager* ui = tg::UIManager::Instance.get();
    eng::GameObject* panel = ui->optionsLayer.get();
    if (settingsStep_ == 0) {
        eng::Button* open = ButtonOn(ui->optionsButton);
        if (!Pressable(open)) return false;
        ReleaseFinger();
        TapNamed(open, "settings");
        settingsStep_ = 1;
        return true;
    }
    if (!Shown(panel)) {
        settingsStep_ = 0;  // the panel did not open; try again
        return false;
    }
    eng::Button* rate = ButtonUnder(panel, "Buttons/Rate");
    eng::Button* privacy = ButtonUnder(panel, "Buttons/Privacy");
    eng::Button* pick = Pressable(rate) && eng::Random::Range(0, 2) == 0 ? rate : privacy;
    if (!Pressable(pick)) pick = ButtonUnder(panel, "Close");
    settingsStep_ = 2;
    if (Pressable(pick)) TapNamed(pick, pick == rate ? "settings rate" : pick == privacy ? "settings privacy" : "settings close");
    return true;
}

void Player::AtConsentWindow(eng::GameObject* window) {
    if (now_ < nextAction_) return;
    const bool accept = eng::Random::Range(0, 4) != 0;
    eng::Button* b = ButtonUnder(window, accept ? "Window/Accept" : "Window/Close");
    if (Pressable(b)) TapNamed(b, accept ? "consent accept" : "consent close");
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
