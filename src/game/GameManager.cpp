/*
 * Runs a level from lobby to result and reports it to analytics. Enemies sit in five registries
 * (tanks, soldiers, jeeps, robot, airEnemies); CheckLeftEnemys reads them to detect a win, and
 * LevelProgress counts them for reports. Winning plays a slow-motion tween, after which gameState
 * becomes Win and the UI follows. GoToNextLevel or a restart then empties the registries and loads
 * a scene, usually after an interstitial. Reports must be built before the registries are cleared,
 * because progress is computed from what is left in them.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "battlefield/DemolitionHooks.h"
#include "engine/scene/Assets.h"
#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/QualitySettings.h"
#include "engine/core/Random.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/tween/SimpleTween.h"
#include "engine/scene/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "enemies/air_foot/Aircraft.h"
#include "enemies/air_foot/JetPack.h"
#include "enemies/air_foot/Mech.h"
#include "enemies/air_foot/Robot.h"
#include "enemies/air_foot/Soldier.h"
#include "enemies/vehicles_naval/BoatDesant.h"
#include "enemies/vehicles_naval/BoatMachineGun.h"
#include "enemies/vehicles_naval/Cruiser.h"
#include "enemies/vehicles_naval/EnemyTank.h"
#include "enemies/vehicles_naval/Jeep.h"
#include "enemies/vehicles_naval/Submarine.h"
#include "enemies/vehicles_naval/Tank.h"
#include "enemies/vehicles_naval/Turret.h"
#include "enemies/vehicles_naval/Zenitka.h"
#include "game/AudioManager.h"
#include "game/LevelList.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "hero/HeroController.h"
#include "hero/HeroTanks.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "screens/UIManager.h"
#include "services/AdsUnit.h"
#include "services/AnalyticsSend.h"

namespace tg {

// The strings are the names under which methods can be invoked, as Start does with
// InvokeRepeating("TanksShootMashine"). Renaming a method here without changing such strings
// breaks the call at run time, not at compile time.
TG_REGISTER_COMPONENT(GameManager, k) {
    k.Field("bonusLevels", &GameManager::bonusLevels);
    k.Method("TanksShootMashine", &GameManager::TanksShootMashine);
    k.Method("FirstPlayerShoot", &GameManager::FirstPlayerShoot);
    k.Method("FirstPlayerShootContinue", &GameManager::FirstPlayerShootContinue);
    k.Method("CheckLeftEnemys", &GameManager::CheckLeftEnemys);
    k.Method("NextLevel", &GameManager::NextLevel);
    k.Method("EventMainWindow", &GameManager::EventMainWindow);
    k.Method("GoToNextLevel", &GameManager::GoToNextLevel);
    k.Method("RestartLevel", &GameManager::RestartLevel);
    k.Method("RestartLevelNoAds", &GameManager::RestartLevelNoAds);
    k.Method("LevelStart", &GameManager::LevelStart);
    k.Method("SendWinEvent", &GameManager::SendWinEvent);
}

namespace {

constexpr float kWinFieldOfView = 26.0f;
// Physics step at time scale 1. Slow motion multiplies it by the scale, and the end of the win
// sequence sets it back to exactly this value.
constexpr float kPhysicsStep = 0.02f;
constexpr float kMusicFadePerSecond = 0.2f;
constexpr float kTankShotPause = 2.5f;
constexpr int kLevelReward = 125;
// After level 69 the level index returns to 16 and level_loop goes up by one, so later rounds
// repeat levels 16 to 69 and skip the first ones.
constexpr int kLastLevelIndex = 69;
constexpr int kLoopStartIndex = 16;
// Set to 1 while an unsent level report is stored in the preferences, and to 0 once it has been
// sent or replaced by a real result.
const char* const kPendingFlag = "IsNeedSendEventOnStart";
// The pending report's texts, in the order they are sent.
const char* const kPendingKeys[] = {"level_number", "level_name", "level_count", "level_loop",
                                    "level_type",   "result",     "time",        "progress",
                                    "continue",     "level_reward", "skin_name"};

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(float v) {
    if (!std::isfinite(v)) return 0;
    // 2147483520 is the largest float below 2^31. Clamping from there keeps the cast below in
    // range, since converting a float that does not fit into int is undefined behaviour.
    if (v >= 2147483520.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(std::nearbyint(v));
}

// The fold calls one lambda per listed kind, from left to right. Kinds the object does not carry
// are skipped, so a mixed registry can be handled with one list of types.
template <class... Kinds> void ContinueKinds(eng::GameObject* go) {
    (([&] {
         if (auto* c = go->GetComponent<Kinds>()) c->ContinueShoot();
     }()),
     ...);
}

template <class... Kinds> void ContinueList(const std::vector<eng::Ref<eng::GameObject>>& list) {
    const auto snapshot = list;  // a call may change the registry
    for (const auto& entry : snapshot)
        if (eng::GameObject* go = entry.get()) ContinueKinds<Kinds...>(go);
}

// Drops the fraction; a value beyond the 32-bit range (an edited save) is clamped.
int32_t WholeSeconds(float seconds) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also lands
    // here and never reaches the cast.
    if (!(seconds > -2147483648.0f)) return INT_MIN;
    if (!(seconds < 2147483648.0f)) return INT_MAX;
    return static_cast<int32_t>(seconds);
}

// Scales the physics step together with time, so the number of physics steps per real second stays
// the same. At scale 0.2 the step becomes 0.02 * 0.2 = 0.004.
void SetTimeScaleAndStep(float scale) {
    eng::Time::SetTimeScale(scale);
    eng::Time::SetFixedDeltaTime(kPhysicsStep * eng::Time::timeScale());
}

}  // namespace

void GameManager::ResetStaticsForTest() {
    Instance = nullptr;
    FirstShoot.Clear();
    StopShoot.Clear();
    tanks.clear();
    soldiers.clear();
    robot.clear();
    jeeps.clear();
    airEnemies.clear();
    gameState = GameState::InGame;
}

// Levels 4, 9 and 16 open a new world but must still give the size of the one just finished,
// because AdvanceLevelCounters compares against it to notice the overflow. Counting from place 1
// at level 1, level 4 brings place 4, which exceeds 3 and starts the next world.
int GameManager::WorldSizeFor(int G) {
    if (G <= 4) return 3;
    if (G <= 9) return 5;
    if (G <= 16) return 7;
    return 9;
}

// --- life cycle ---

void GameManager::Awake() {
    DemolitionHooks::Install();
    // Shadow settings and the scene subscription belong to the copy that wins the claim; the steps
    // after this block run for the others too.
    if (eng::ClaimSingleton(Instance, this, eng::SingletonMode::FirstWinsPersistent)) {
        if (eng::Device::SystemMemorySize() < 2500) {
            eng::QualitySettings::SetShadows(eng::ShadowQuality::Disable);
            noShadows = true;
        }
        if (eng::Device::AndroidApiLevel() <= 27) {
            eng::QualitySettings::SetShadows(eng::ShadowQuality::Disable);
            noShadows = true;
        }
        // The handler holds a Ref, not a bare pointer, and tests it before use, so a scene event
        // arriving after this object is gone does nothing. A loaded scene is what reopens
        // GoToNextLevel.
        eng::Ref<GameManager> self(this);
        eng::SceneManager::sceneLoaded().Subscribe(this, [self](eng::Scene&, eng::LoadSceneMode) {
            if (self) self->advancing_ = false;
        });
    }
    // Every copy: so each scene that carries one starts in the lobby.
    LoadHeroTanks();
    gameState = GameState::Lobby;
    gameStartTime = eng::Time::time();
}

void GameManager::LoadHeroTanks() {
    auto models = eng::Resources::LoadAllTemplates("HeroTanks");
    if (models.empty()) return;
    // Instances under an inactive holder stand in for the templates: readable,
    // never awake, copied by whoever builds a tank from them.
    eng::GameObject* holder = eng::GameObject::Create("HeroTanks", transform());
    // The holder has to be inactive before the first Instantiate; otherwise the copies would wake
    // up as live tanks.
    holder->SetActive(false);
    for (const auto& model : models)
        if (eng::GameObject* go = eng::Instantiate(model, holder->transform())) heroTanks.push_back(go);
}

void GameManager::Start() {
    eng::Time::SetTargetFrameRate(60);
    eng::Tweens::Init();
    InvokeRepeating("TanksShootMashine", 1.0f, 1.0f);
    if (AudioManager::Instance) {
        music = AudioManager::Instance->GetAudioSourceByType(AudioManager::SoundTypes::Music, gameObject(), false);
        if (music) {
            // The full volume is stored before any fade touches it. FirstPlayerShoot needs it
            // later, because Update lowers the volume on the source itself.
            musicMaxVolume = music->volume();
            music->Stop();
        }
    }
    SendTechnical("01_start_load_game");
}

void GameManager::Update() {
    const float dt = eng::Time::deltaTime();
    if (isMusicFade && music) {
        // Fades by 0.2 per second, so a volume of 1 takes about five seconds. Below 0.01 it snaps
        // to 0 and the fade ends, but the source is not stopped here.
        float volume = std::clamp(music->volume() - kMusicFadePerSecond * dt, 0.0f, 1.0f);
        if (volume < 0.01f) {
            volume = 0;
            isMusicFade = false;
        }
        music->SetVolume(volume);
    }
    if (MainValues::mv) MainValues::mv->globalTimer += dt;
}

// --- alarm and continue ---

void GameManager::FirstPlayerShoot() {
    // Does nothing unless someone listens and the battle is running. Later shots raise the event
    // again, while the music part below runs once until isFirst is reset by ClearLevel, Lose or
    // GoToNextLevel.
    if (!FirstShoot.HasSubscribers() || gameState != GameState::InGame) return;
    FirstShoot.Raise();
    // Set again after the event, so a state change made by a subscriber during Raise does not
    // last.
    gameState = GameState::InGame;
    if (!isFirst) {
        isMusicFade = false;
        if (music) {
            music->SetVolume(musicMaxVolume);
            music->Stop();  // from its start, also while it plays on silently after a fade
            music->Play();
        }
        isFirst = true;
    }
}

// Tells the registered enemies to resume fire. Each list names the kinds expected in that
// registry, so a new enemy kind with ContinueShoot has to be added to the matching line or it
// stays silent.
void GameManager::FirstPlayerShootContinue() {
    ContinueList<EnemyTank, BoatDesant, BoatMachineGun, Cruiser, Turret, Zenitka, Mech, Submarine, Tank>(tanks);
    ContinueList<Soldier, Robot>(soldiers);
    ContinueList<Jeep>(jeeps);
    ContinueList<Aircraft, JetPack>(airEnemies);
    ContinueList<Robot>(robot);
}

// --- enemy-tank fire scheduler ---

void GameManager::TanksShootMashine() {
    if (tanks.empty() || gameState != GameState::InGame) return;
    // Iterates over a copy because Shoot() runs other code that may change the registry. Entries
    // whose object has died since come back as null and are skipped.
    const auto snapshot = tanks;
    std::vector<std::pair<int, size_t>> order;
    order.reserve(snapshot.size());
    // Sorting by random keys shuffles the indices. Should two keys be equal, the stable sort
    // leaves those tanks in registry order.
    for (size_t i = 0; i < snapshot.size(); ++i) order.emplace_back(eng::Random::Range(0, INT_MAX), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const float now = eng::Time::time();
    for (const auto& [key, index] : order) {
        eng::GameObject* go = snapshot[index].get();
        if (!go) continue;
        auto* tank = go->GetComponent<EnemyTank>();
        // A tank with lastFire at 10.0 is passed over until the time is past 12.5. Bosses are left
        // out of this scheduler altogether.
        if (!tank || !(now > tank->lastFire + kTankShotPause) || tank->boss) continue;
        if (tank->Shoot()) return;
    }
}

// --- win ---

void GameManager::CheckLeftEnemys() {
    // The state moves to PreWin below, so further calls, for example from several kills in one
    // frame, stop here and the win sequence starts only once.
    if (gameState != GameState::InGame && gameState != GameState::SlowMo) return;
    if (UIManager::Instance) UIManager::Instance->UpdateLeftTanksText();
    if (!tanks.empty() || !soldiers.empty() || !airEnemies.empty() || !jeeps.empty()) return;
    if (robot.size() >= 2) return;
    if (robot.size() == 1) {
        // A robot at 0 health still waiting for its kill report counts as none left.
        const Robot* r = robot.front() ? robot.front()->GetComponent<Robot>() : nullptr;
        if (r && r->health > 0) return;
    }
    gameState = GameState::PreWin;
    if (UIManager::Instance) UIManager::Instance->HideForSlowMo();
    if (eng::Camera* cam = eng::Camera::main()) {
        // The tween lasts a second and may outlive the camera, so both lambdas go through a Ref
        // and check it on each use.
        eng::Ref<eng::Camera> camRef(cam);
        eng::Tweens::FieldOfView([camRef] { return camRef ? camRef->fieldOfView : 0.0f; },
                                 [camRef](float v) {
                                     if (camRef) camRef->fieldOfView = v;
                                 },
                                 kWinFieldOfView, 1.0f)
            .SetTarget(cam);
    }
    if (HeroController::Instance) HeroController::Instance->goToCoverSlowMo();
    WinPause();
    isMusicFade = true;
}

// Drops time to 0.2 over 0.2, brings it back to 1 over 0.3, then holds for 0.5 before the result
// appears. The tweens work on a shared number that the lambdas keep alive after this method
// returns; apply copies it to the engine clock on each update.
void GameManager::WinPause() {
    auto scale = std::make_shared<float>(eng::Time::timeScale());
    auto get = [scale] { return *scale; };
    auto set = [scale](float v) { *scale = v; };
    auto apply = [scale] { SetTimeScaleAndStep(*scale); };
    eng::Sequence seq = eng::Tweens::Sequence();
    seq.Append(eng::Tweens::To(get, set, 0.2f, 0.2f).SetEase(eng::Ease::OutQuad).OnUpdate(apply));
    seq.Append(eng::Tweens::To(get, set, 1.0f, 0.3f).SetEase(eng::Ease::OutQuad).OnUpdate(apply));
    seq.AppendInterval(0.5f);
    seq.OnComplete([] {
        // Restores the exact normal values rather than relying on the last tween update. The state
        // must be Win before the UI call, since the UI is refreshed from the game state. Only
        // static data is used, so the callback does not depend on this object still existing.
        eng::Time::SetTimeScale(1.0f);
        eng::Time::SetFixedDeltaTime(kPhysicsStep);
        gameState = GameState::Win;
        if (UIManager::Instance) UIManager::Instance->UpdateUIForGameState();
    });
}

// Jumps straight to the win result without slow motion. It does not touch the level counters or
// load a scene; that is left to GoToNextLevel. Time scale and step are reset in case the call
// comes during slow motion.
void GameManager::NextLevel() {
    gameState = GameState::PreWin;
    if (UIManager::Instance) UIManager::Instance->HideAll();
    if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = kWinFieldOfView;
    isMusicFade = true;
    eng::PlayerPrefs::SetInt("IsNeedSendEventOnStart", 0);
    eng::Time::SetTimeScale(1.0f);
    eng::Time::SetFixedDeltaTime(kPhysicsStep);
    gameState = GameState::Win;
    if (UIManager::Instance) UIManager::Instance->UpdateUIForGameState();
}

// --- small services ---

void GameManager::Vibrate(bool minVibro) {
    if (!MainValues::mv || !MainValues::mv->IsVibroOn) return;
    eng::Device::Vibrate(minVibro ? eng::VibrationKind::VeryShort : eng::VibrationKind::Short);
}

void GameManager::SetLayer(eng::GameObject* obj, int layer, bool includeChildren) {
    if (!obj) return;
    if (includeChildren) obj->SetLayerRecursively(layer);
    else obj->SetLayer(layer);
}

// Returns the entry on an inactive template, not on the tank in play. Gives null when the saved
// record is not loaded or when no template has the selected id.
HeroTanks* GameManager::GetActiveTank() const {
    if (!MainValues::mv) return nullptr;
    for (const auto& model : heroTanks) {
        if (!model) continue;
        auto* entry = model->GetComponent<HeroTanks>();
        if (entry && entry->id == MainValues::mv->selectedTankId) return entry;
    }
    return nullptr;
}

// Uses globalLevel, which keeps growing, and not the level index that loops. Boss levels are 8,
// 15, 24, 33, 42 and so on, which are the last levels of the worlds laid out by WorldSizeFor,
// except for the first world.
std::string GameManager::GetLevelType() const {
    const int L = MainValues::mv ? MainValues::mv->globalLevel : 1;
    const bool boss = L == 8 || L == 15 || (L >= 24 && (L - 24) % 9 == 0);
    return boss ? "boss" : "normal";
}

// The first row of the table holds the damage for all levels, so the current level plays no part.
// Without a table, or if the cell does not parse, the built-in value is used.
int GameManager::GetEnemyTankDamagePower() const {
    // A loaded table was checked for this cell when it was loaded.
    if (LoadSave::gameConfig && !LoadSave::gameConfig->levels.empty())
        if (auto d = GameConfig::ParseInt(LoadSave::gameConfig->levels.front().enemyDamage)) return *d;
    return LoadSave::kBuiltInEnemyDamage;
}

namespace {

// Shared by the three upgrade getters; the member pointer picks the table column. The formula
// takes over when the table is absent, has no row for this level, or the cell is not a number.
int UpgradePrice(std::string LevelConfig::*column, int L) {
    const auto& config = LoadSave::gameConfig;
    if (config && L >= 0 && static_cast<size_t>(L) < config->levels.size())
        if (auto price = GameConfig::ParseInt(config->levels[static_cast<size_t>(L)].*column)) return *price;
    if (L < 0) return 40;
    // Gives 40, 140 and 300 for levels 0, 1 and 2. The product is computed in 64 bits, because
    // level 10000 already yields 3000700040, which is clamped to INT_MAX.
    const long long price = (30LL * L + 40) * (L + 1LL);
    return price > INT_MAX ? INT_MAX : static_cast<int>(price);
}

}  // namespace

int GameManager::GetNextUpdatePriceHealth() const {
    return UpgradePrice(&LevelConfig::incrHealth, MainValues::mv ? MainValues::mv->healthLvl : 0);
}
int GameManager::GetNextUpdatePriceDamage() const {
    return UpgradePrice(&LevelConfig::incrDamage, MainValues::mv ? MainValues::mv->damageLvl : 0);
}
int GameManager::GetNextUpdatePriceReload() const {
    return UpgradePrice(&LevelConfig::incrReload, MainValues::mv ? MainValues::mv->reloadLvl : 0);
}

// --- analytics ---

void GameManager::SendTechnical(const std::string& step) {
    if (!AnalyticsSend::analytics) return;
    // first_start stays 1 until the FirstTechnicalEnd key exists. OnSceneFinishedLoading writes
    // that key after its own event.
    AnalyticsSend::analytics->SendEvent(
        "technical", {{"step_name", step}, {"first_start", eng::PlayerPrefs::HasKey("FirstTechnicalEnd") ? 0 : 1}});
}

// --- leaving a level ---

void GameManager::AdvanceLevelCounters(MainValues& mv) {
    // The counter is raised first, so everything below works with the number of the level about to
    // be played, including worldLevelStart when a new world opens.
    const int G = ++mv.globalLevel;
    if (mv.level + 1 >= kLastLevelIndex + 1) {
        mv.level = kLoopStartIndex;
        ++mv.level_loop;
    } else {
        ++mv.level;
    }
    ++mv.levelInWorld;
    mv.levelsInWorldCount = WorldSizeFor(G);
    if (mv.levelInWorld > mv.levelsInWorldCount) {
        mv.levelInWorld = 1;
        mv.worldLevelStart = G;
        // World ids run from 0 to worldsCount - 1 and then start over.
        if (++mv.worldId >= MainValues::worldsCount) mv.worldId = 0;
    }
}

// Empties the registries without destroying the objects in them. Any report that needs
// LevelProgress has to be sent before this, because maxEnemysOnLevel is zeroed as well.
void GameManager::ClearLevel() {
    tanks.clear();
    soldiers.clear();
    airEnemies.clear();
    jeeps.clear();
    robot.clear();
    maxEnemysOnLevel = 0;
    isFirst = false;
}

void GameManager::HideFragments() {
    eng::GameObject* pool = eng::GameObject::Find(kFragmentPoolName);
    if (!pool) return;
    // The children are collected first and switched off afterwards, so code triggered by SetActive
    // cannot disturb the walk. The pool object itself is left out and keeps its state.
    std::vector<eng::Ref<eng::GameObject>> active;
    for (eng::Transform* t : pool->GetComponentsInChildren<eng::Transform>())
        if (t->gameObject() != pool) active.push_back(t->gameObject());
    for (auto& go : active)
        if (go) go->SetActive(false);
}

void GameManager::LoadLevelScene() {
    const int id = LevelList::SceneIdForLevel(MainValues::mv ? MainValues::mv->level : 1);
    eng::SceneManager::LoadScene(id);
}

void GameManager::GoToNextLevel() {
    if (advancing_) return;  // the next scene is already on its way
    // Checked before advancing_ is set, so a call without a saved record does not block later
    // attempts.
    if (!MainValues::mv) {
        eng::Log::Error("No saved record: the level cannot advance");
        return;
    }
    // Blocks a second tap while the ad or the load is under way, which would otherwise advance the
    // counters twice. It is released when a scene has loaded, or in NextLevelCor when the scene id
    // is out of range and no load event can come.
    advancing_ = true;
    maxEnemysOnLevel = 0;
    isFirst = false;
    eng::SimpleTween::cancelAll();
    HideFragments();
    // The ad's outcome is ignored: the level advances whether or not it was shown. The Ref covers
    // the case where this object is gone by the time the ad closes.
    auto advance = [self = eng::Ref<GameManager>(this)](bool) {
        if (self) self->StartCoroutine(self->NextLevelCor());
    };
    if (AdsUnit::Instance) AdsUnit::Instance->ShowInterstitial(advance);
    else advance(true);
}

eng::Routine GameManager::NextLevelCor() {
    ClearLevel();
    // Done a second time because more fragments may have appeared while the ad was up.
    HideFragments();
    if (MainValues::mv) {
        MainValues::mv->rewardsWathToContinue = 0;
        AdvanceLevelCounters(*MainValues::mv);
    }
    // Saved after the counters have moved and before the scene loads, so quitting during the load
    // resumes at the new level.
    LoadSave::ls->SaveGame();
    co_await eng::WaitForEndOfFrame();
    gameStartTime = eng::Time::time();
    gameState = GameState::Lobby;
    const int id = LevelList::SceneIdForLevel(MainValues::mv ? MainValues::mv->level : 1);
    if (id < 0 || id >= eng::SceneManager::sceneCountInBuildSettings()) advancing_ = false;  // nothing will arrive
    eng::SceneManager::LoadScene(id);
}

void GameManager::RestartLevel() {
    eng::SimpleTween::cancelAll();
    // Cleared before the ad, so that a pause caused by it does not store a "game_closed" report
    // for a level that is about to be reported as lost.
    sendFinish = false;
    HideFragments();
    auto restart = [self = eng::Ref<GameManager>(this)](bool) {
        if (!self) return;
        // Must come before the next two lines: Lose reads the registries for the progress and
        // rewardsWathToContinue for the continue count, and both are wiped there.
        self->Lose();
        self->ClearLevel();
        if (MainValues::mv) MainValues::mv->rewardsWathToContinue = 0;
        gameState = GameState::Lobby;
        self->LoadLevelScene();
    };
    if (AdsUnit::Instance) AdsUnit::Instance->ShowInterstitial(restart);
    else restart(true);
}

void GameManager::RestartLevelNoAds() {
    sendFinish = false;
    // Sent ahead of ClearLevel and of zeroing the continue count, since the report is computed
    // from both.
    SendRestartEvent();
    ClearLevel();
    eng::SimpleTween::cancelAll();
    HideFragments();
    if (MainValues::mv) MainValues::mv->rewardsWathToContinue = 0;
    gameState = GameState::Lobby;
    LoadLevelScene();
}

// --- level analytics ---

void GameManager::Send(const std::string& name, eng::AnalyticsParams params) {
    if (AnalyticsSend::analytics) AnalyticsSend::analytics->SendEvent(name, std::move(params));
}

// The fields shared by the level events. Without a saved record it falls back to level 1, loop 1
// and a count of 0, so an event can still be sent.
eng::AnalyticsParams GameManager::LevelIdentity() const {
    const MainValues* mv = MainValues::mv.get();
    eng::AnalyticsParams p;
    p.Set("level_number", mv ? mv->globalLevel : 1);
    p.Set("level_name", "level_" + std::to_string(mv ? mv->level : 1));
    p.Set("level_count", mv ? mv->level_count : 0);
    p.Set("level_loop", mv ? mv->level_loop : 1);
    p.Set("level_type", GetLevelType());
    return p;
}

int GameManager::LevelTime() const { return RoundHalfEven(eng::Time::time() - gameStartTime); }

// Share of enemies removed, in percent. With 8 at the start and 3 left, 5 / 8 gives 62.5, which
// rounds to the even 62. The zero check avoids a division by zero before enemies have been
// counted.
int GameManager::LevelProgress() const {
    const int M = maxEnemysOnLevel;
    if (M == 0) return 0;
    const size_t R = tanks.size() + soldiers.size() + jeeps.size() + robot.size() + airEnemies.size();
    return RoundHalfEven(static_cast<float>(M - static_cast<int>(R)) / static_cast<float>(M) * 100.0f);
}

namespace {
std::string SkinName() { return "tank_" + std::to_string(MainValues::mv ? MainValues::mv->selectedTankId : 2); }
int Continues() { return MainValues::mv ? MainValues::mv->rewardsWathToContinue : 0; }
}  // namespace

void GameManager::SendLevelStartEvent() {
    if (!MainValues::mv) {
        eng::Log::Error("No saved record: the level start is not reported");
        return;
    }
    MainValues& mv = *MainValues::mv;
    // These copies keep the identity of the level that was started, so EventMainWindow can still
    // name it after the saved counters have advanced.
    levelToSend = mv.level;
    levelGlobalToSend = mv.globalLevel;
    // Raised before LevelIdentity is built, so the event already carries the new count. The save
    // at the end keeps it across runs.
    ++mv.level_count;
    loopGlobalToSend = mv.level_loop;
    levelNameGlobalToSend = "level_" + std::to_string(mv.level);
    levelcount = mv.level_count;
    eng::AnalyticsParams p = LevelIdentity();
    p.Set("skin_name", SkinName());
    // From here on a pause stores a "game_closed" report, until a win or a restart clears this
    // again.
    sendFinish = true;
    Send("level_start", std::move(p));
    gameStartTime = eng::Time::time();
    LoadSave::ls->SaveGame();
}

void GameManager::LevelStart() { SendLevelStartEvent(); }

void GameManager::SendWinEvent() {
    // Together with clearing the flag, this makes sure a finished level is not also reported as
    // closed on a later scene load.
    sendFinish = false;
    eng::PlayerPrefs::SetInt(kPendingFlag, 0);
    eng::AnalyticsParams p = LevelIdentity();
    p.Set("result", std::string("win"));
    p.Set("time", LevelTime());
    p.Set("progress", 100);
    p.Set("continue", Continues());
    p.Set("level_reward", kLevelReward);
    p.Set("skin_name", SkinName());
    Send("level_finish", std::move(p));
}

void GameManager::Lose() {
    eng::PlayerPrefs::SetInt(kPendingFlag, 0);
    eng::AnalyticsParams p = LevelIdentity();
    p.Set("result", std::string("lose"));
    p.Set("time", LevelTime());
    p.Set("progress", LevelProgress());
    p.Set("continue", Continues());
    Send("level_finish", std::move(p));
    // Reset only after the event is sent, because LevelProgress divides by this value.
    maxEnemysOnLevel = 0;
    isFirst = false;
}

void GameManager::SendRestartEvent() {
    eng::PlayerPrefs::SetInt(kPendingFlag, 0);
    eng::AnalyticsParams p = LevelIdentity();
    p.Set("result", std::string("restart"));
    p.Set("time", LevelTime());
    p.Set("progress", LevelProgress());
    p.Set("continue", Continues());
    p.Set("level_reward", 0);
    p.Set("skin_name", SkinName());
    Send("level_finish", std::move(p));
}

void GameManager::EventResultWindow(int multiplier, int money) {
    eng::AnalyticsParams p = LevelIdentity();
    p.Set("level_reward", money);
    p.Set("result", "claim_x" + std::to_string(multiplier));
    p.Set("multiplier", multiplier);
    Send("result_window", std::move(p));
}

void GameManager::EventSoftCurrencyWindow(const std::string& cat, const std::string& item, int value) {
    Send("soft_currency", {{"category", cat}, {"item_id", item}, {"value", value}});
}

void GameManager::EventFreeBundleWindow(const std::string& skinName, const std::string& result) {
    eng::AnalyticsParams p = LevelIdentity();
    p.Set("skin_name", skinName);
    p.Set("result", result);
    Send("free_bundle_window", std::move(p));
}

void GameManager::SendOpenTankEvent(int id, const std::string& unlockType) {
    Send("skin_unlock", {{"skin_name", "tank_" + std::to_string(id)}, {"unlock_type", unlockType}});
}

void GameManager::OnApplicationPause(bool) {
    // The argument is ignored, so leaving and returning both refresh the stored report. If play
    // goes on and the level ends normally, the win, lose or restart event clears the flag and the
    // stored report is not sent.
    if (!sendFinish || Instance.get() != this) return;
    eng::Log::Info("save state");
    const MainValues* mv = MainValues::mv.get();
    // Must stay in the same order and number as kPendingKeys, because the two arrays are paired by
    // index when written.
    const std::string values[] = {
        std::to_string(mv ? mv->globalLevel : 1),
        "level_" + std::to_string(mv ? mv->level : 1),
        std::to_string(mv ? mv->level_count : 0),
        std::to_string(mv ? mv->level_loop : 1),
        GetLevelType(),
        "game_closed",
        std::to_string(LevelTime()),
        std::to_string(LevelProgress()),
        std::to_string(Continues()),
        "0",
        SkinName(),
    };
    // The texts first and the flag last: a kill between writes never leaves a
    // flagged report with missing texts.
    for (size_t i = 0; i < std::size(kPendingKeys); ++i) eng::PlayerPrefs::SetString(kPendingKeys[i], values[i]);
    eng::PlayerPrefs::SetInt(kPendingFlag, 1);
    eng::PlayerPrefs::Save();
}

void GameManager::OnSceneFinishedLoading(eng::Scene&, eng::LoadSceneMode) {
    if (firstTech) {
        firstTech = false;
        // Sent before the key is written, so on a first launch this event still reports
        // first_start as 1.
        SendTechnical("02_finish_load_game");
        eng::PlayerPrefs::SetInt("FirstTechnicalEnd", 1);
    }
    // Sends the report stored by OnApplicationPause if the level never reached a normal end. All
    // its values go out as text, numbers included. The flag is then cleared in either case, so it
    // is sent once.
    if (eng::PlayerPrefs::HasKey(kPendingFlag) && eng::PlayerPrefs::GetInt(kPendingFlag) == 1) {
        eng::AnalyticsParams p;
        for (const char* key : kPendingKeys) p.Set(key, eng::PlayerPrefs::GetString(key));
        Send("level_finish", std::move(p));
    }
    eng::PlayerPrefs::SetInt(kPendingFlag, 0);
    auto shaders = eng::Assets::TryLoad<eng::ShaderVariantCollection>("ShaderVariant/NewShaderVariants");
    if (shaders) {
        shaders->WarmUp();
        eng::Assets::Unload(shaders);
    }
}

void GameManager::EventMainWindow() {
    if (!AnalyticsSend::analytics) return;
    const MainValues* mv = MainValues::mv.get();
    const int savedGlobal = mv ? mv->globalLevel : 1;
    const int savedLevel = mv ? mv->level : 1;
    const int count = mv ? mv->level_count : 0;
    const int savedLoop = mv ? mv->level_loop : 1;
    eng::AnalyticsParams p;
    // While levelGlobalToSend is 0, the number and name come from the saved record; after a level
    // start they come from the copies taken there. A count of 0 is reported as 1.
    p.Set("level_number", levelGlobalToSend != 0 ? levelGlobalToSend : savedGlobal);
    p.Set("level_name", levelGlobalToSend != 0 ? levelNameGlobalToSend : "level_" + std::to_string(savedLevel));
    p.Set("level_count", count != 0 ? count : 1);
    p.Set("level_loop", loopGlobalToSend != 0 ? loopGlobalToSend : savedLoop);
    p.Set("level_type", GetLevelType());
    AnalyticsSend::analytics->SendEvent("main_window", std::move(p));
}

eng::AnalyticsParams& GameManager::AddGlobalParamsEvent(eng::AnalyticsParams& dic) {
    // Nothing to add before the saved record is loaded.
    if (!MainValues::mv) return dic;
    // A level_count already set by the event is kept, while the balance and playtime are
    // overwritten with current values. The caller's own object is changed and returned.
    dic.TryAdd("level_count", MainValues::mv->level_count);
    dic.Set("soft_balance", MainValues::mv->coins);
    dic.Set("playtime", WholeSeconds(MainValues::mv->globalTimer));
    return dic;
}

}  // namespace tg
