/*
 * Runs a sniper level from the loaded save to the next scene. Awake() fills the working fields
 * from the save record, and Start() finds the scene's partners and counts the people to kill. Kill
 * reports only raise counters and flags; Update() reads them each frame and decides between win()
 * and lose(). A win prepares the reward and raises the level in memory, and winBtn() then saves
 * and either offers the rate window or loads the next scene. Changes to the working fields reach
 * the disk only through saveGame().
 */
#include "game/GameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/CameraControll.h"
#include "hero/HeroController.h"
#include "hero/MainUI.h"
#include "platform/Device.h"
#include "screens/UIManager.h"
#include "services/SniperAds.h"
#include "services/SocialSdkManager.h"
#include "sniper/CameraControllFps.h"
#include "sniper/Human.h"
#include "sniper/StaticSetting.h"

namespace tg {

TG_REGISTER_COMPONENT(GameController, k) {
    k.Field("phiziks", &GameController::phiziks);
    k.Field("sheadShotEff", &GameController::sheadShotEff);
    k.Field("hero", &GameController::hero);
    k.Field("IsBonusLevel", &GameController::IsBonusLevel);
    k.Field("Is3DWalking", &GameController::Is3DWalking);
    k.Field("waitToLose", &GameController::waitToLose);
    k.Field("waitToWin", &GameController::waitToWin);
    k.Field("maxHPEnemy", &GameController::maxHPEnemy);
    k.Field("damageEnemy", &GameController::damageEnemy);
    k.Field("BossMaxHPEnemy", &GameController::BossMaxHPEnemy);
    k.Field("maxHPHero", &GameController::maxHPHero);
    k.Field("damageHero", &GameController::damageHero);
    k.Field("allHeroHadMaterial", &GameController::allHeroHadMaterial);
    k.Field("allHeroRiffle", &GameController::allHeroRiffle);
    k.Field("allHeroCloathText", &GameController::allHeroCloathText);
    k.Field("TargetForWindows", &GameController::TargetForWindows);
    k.Field("HatConteiner", &GameController::HatConteiner);
    k.Field("pause", &GameController::pause);
    k.Field("backGraundMusic", &GameController::backGraundMusic);
    k.Field("adsOff", &GameController::adsOff);
    k.Field("isHealUpdateBundle", &GameController::isHealUpdateBundle);
    k.Field("isReloadUpdateBundle", &GameController::isReloadUpdateBundle);
    k.Field("isHealUpdateInUpdateWindows", &GameController::isHealUpdateInUpdateWindows);
    k.Field("CurrCostUpdate", &GameController::CurrCostUpdate);
    k.Field("LastCostUpdate", &GameController::LastCostUpdate);
    k.Field("_currLevel", &GameController::_currLevel);
    k.Method("enemyIsDead", &GameController::enemyIsDead);
    k.Method("targetIsDead", &GameController::targetIsDead);
    k.Method("civilIsDead", &GameController::civilIsDead);
    k.Method("AttamptEnemy", &GameController::AttamptEnemy);
    k.Method("saveZonaLose", &GameController::saveZonaLose);
    k.Method("lose", &GameController::lose);
    k.Method("heroDead", &GameController::heroDead);
    k.Method("win", &GameController::win);
    k.Method("delevelopWin", &GameController::delevelopWin);
    k.Method("winBtn", &GameController::winBtn);
    k.Method("restart", &GameController::restart);
    k.Method("developNexLevel", &GameController::developNexLevel);
    k.Method("rate", &GameController::rate);
    k.Method("rateClose", &GameController::rateClose);
    k.Method("doNotStartTrue", &GameController::doNotStartTrue);
    k.Method("moneySpend", &GameController::moneySpend);
    k.Method("setAdsMoney", &GameController::setAdsMoney);
    k.Method("setXXMoney", &GameController::setXXMoney);
    k.Method("skipLevelRewards", &GameController::skipLevelRewards);
    k.Method("setSkinPers", &GameController::setSkinPers);
    k.Method("setSkinRiffle", &GameController::setSkinRiffle);
    k.Method("swichSkinPers", &GameController::swichSkinPers);
    k.Method("swichSkinRiffle", &GameController::swichSkinRiffle);
    k.Method("playMusic", &GameController::playMusic);
    k.Method("stopMusic", &GameController::stopMusic);
    k.Method("saveGame", &GameController::saveGame);
}

namespace {

// Name of the empty object that restart() keeps across scene loads and winBtn() removes.
constexpr const char* kRestartMarker = "loseThisLevel";
constexpr std::int64_t kTicksPerDay = 86'400 * eng::Device::kTicksPerSecond;
// The largest tick time a calendar date can have (the last tick of the year 9999).
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr int kSkinCount = Save::kSkinCount;
constexpr int kAdsMoney = 300;

// Counters and money stay inside an int whatever a stored file held.
int Clamped(std::int64_t v) {
    // Callers do the sum in 64 bits first, so that 2147483647 + 1 arrives here whole and stays at
    // 2147483647 instead of overflowing.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int TruncToInt(float v) {
    // NaN and infinity count as 0. Other values drop their fraction towards zero, so 7.9 gives 7
    // and -7.9 gives -7; they are bounded before the cast because converting an out-of-range
    // floating value to an integer is undefined.
    if (!std::isfinite(v)) return 0;
    const double d = std::trunc(static_cast<double>(v));
    return Clamped(static_cast<std::int64_t>(std::clamp(d, -4.0e18, 4.0e18)));
}

// Every person of the scene, as handles: a call on one may remove others.
std::vector<eng::Ref<Human>> People() {
    std::vector<eng::Ref<Human>> out;
    for (Human* h : eng::FindObjectsOfType<Human>()) out.emplace_back(h);
    return out;
}

bool ValidSkin(int index) { return index >= 0 && index < kSkinCount; }

}  // namespace

// Inside the class the plain name MainUI means this accessor, so the type has to be written with
// its namespace.
tg::MainUI* GameController::MainUI() const { return _mainUI.get(); }

// --- creation and frames ---

void GameController::Awake() {
    _maxLevel = StaticSetting::MaxLevel;
    // Loading comes before the singleton claim, so whoever reaches this hub through gameController
    // finds the saved values in place.
    loadGame();
    eng::ClaimSingleton(gameController, this, eng::SingletonMode::NewestWins);
    _social = GetComponent<SocialSdkManager>();
}

void GameController::Start() {
    // Counts level starts in memory; the new count reaches the disk with the next saveGame().
    _levelCountForAds = Clamped(std::int64_t{_levelCountForAds} + 1);
    eng::Physics::SetGravity(phiziks);
    if (eng::GameObject* sound = eng::GameObject::Find("soundBack"))
        backGraundMusic = sound->GetComponent<eng::AudioSource>();

    // Any partner not found in the scene leaves a null handle, which is why the later uses test
    // the handle first.
    _hc = hero ? hero->GetComponent<HeroController>() : nullptr;
    eng::GameObject* canvas = eng::GameObject::Find("Canvas");
    _mainUI = canvas ? canvas->GetComponent<tg::MainUI>() : nullptr;
    eng::Camera* cam = eng::Camera::main();
    // Without a main camera the controllers are looked up on the hub's own object.
    eng::GameObject* camObject = cam ? cam->gameObject() : gameObject();
    _camContr = camObject->GetComponent<CameraControll>();
    _camFPSContr = camObject->GetComponent<CameraControllFps>();
    _ads = camObject->GetComponent<SniperAds>();

    // Everyone placed in the level whose death is a kill report: the win needs
    // them all, and the display's counter shows them as the total.
    _countEnemy = 0;
    for (Human* h : eng::FindObjectsOfType<Human>(true))
        if (h->CountsAsKill()) ++_countEnemy;

    if (_musicEnable) playMusic();
    else stopMusic();
}

void GameController::Update() {
    _timerLevelPlay += eng::Time::deltaTime();
    // A win needs the target's death and every counted kill, say 3 of 3. It is tested before the
    // civilian's death, so when both arrive in the same frame the win is taken. _lostThisLevel
    // keeps the loss from being started again on later frames.
    if (_targetDead && _countKillEnemy == _countEnemy && !LevelEnd()) {
        eng::Time::SetTimeScale(0.5f);
        // Tells OnDestroy() that the time scale is still lowered, in case the scene goes before
        // the routine restores it.
        _slowTime = true;
        StartCoroutine(RestoreTimeScale());
        win();
    } else if (_civilDead && !LevelEnd() && !_lostThisLevel) {
        _lostThisLevel = true;
        lose();
    }
}

eng::Routine GameController::RestoreTimeScale() {
    co_await eng::WaitForSeconds(1.0);
    eng::Time::SetTimeScale(1.0f);
    _slowTime = false;
}

void GameController::OnDestroy() {
    // Leaving the level within the slow second must not leave the next one slowed.
    if (_slowTime) eng::Time::SetTimeScale(1.0f);
}

// --- kill reports and level rules ---

void GameController::enemyIsDead() {
    // Only counts the kill; the next Update() finds out whether it was the last one needed.
    _countKillEnemy = Clamped(std::int64_t{_countKillEnemy} + 1);
    if (_mainUI) _mainUI->setEnemyTextUI(_countEnemy, _countKillEnemy);
}

void GameController::targetIsDead() {
    _targetDead = true;
    if (_mainUI) _mainUI->setTargetDeadUI();
}

// The loss itself starts in Update(), after the win has been ruled out.
void GameController::civilIsDead() { _civilDead = true; }

void GameController::AttamptEnemy() {
    for (const auto& h : People())
        if (h) h->attemptStart();
}

void GameController::sheadShot(const eng::Vector3& position) {
    if (sheadShotEff) {
        sheadShotEff->transform()->SetPosition(position);
        if (auto* ps = sheadShotEff->GetComponentInChildren<eng::ParticleSystem>(true)) ps->Play();
    }
    // Counted even when the scene has no effect object, because win() bases the head-shot bonus on
    // this number.
    _headShot = Clamped(std::int64_t{_headShot} + 1);
}

bool GameController::LevelEnd() const {
    // Without the level's camera controller the won flag stands in for its level end.
    if (IsBonusLevel) return _camFPSContr ? _camFPSContr->LevelEnd() : _levelWIN;
    return _camContr ? _camContr->LevelEnd() : _levelWIN;
}

void GameController::saveZonaLose() {
    // An escape reported after the win no longer changes the result.
    if (_levelWIN) return;
    // Set before lose() so that the code run by the defeat can already read the reason through
    // LoseEscape().
    _loseEscape = true;
    if (_mainUI && _mainUI->lastChance) _mainUI->lastChance->SetActive(false);
    lose();
}

void GameController::lose() {
    // The tank mode's defeat sequence.
    if (UIManager* ui = UIManager::Instance) ui->ShowLose();
    // A sniper level ends with the loss, so no win can follow it; the display offers the restart.
    if (IsBonusLevel) {
        // A bonus level tells its camera controller whether or not a UIManager exists; an ordinary
        // level does so only without one.
        if (_camFPSContr) _camFPSContr->levelLose();
    } else if (!UIManager::Instance && _camContr) {
        _camContr->levelLose();
    }
}

void GameController::heroDead() {
    // Further reports of the hero's death are ignored, so the defeat is started once from here.
    if (_heroDead) return;
    lose();
    _heroDead = true;
}

void GameController::win() {
    // The reward, the level step and the multiplier step below must happen once per level, however
    // often win() is called.
    if (_levelWIN) return;
    if (_mainUI) {
        if (_mainUI->lastChance) _mainUI->lastChance->SetActive(false);
        _mainUI->blockRestart();
    }
    _timeToDamageHeroHelp = 0.0f;
    _levelWIN = true;
    // Raised in memory only; winBtn() writes it to disk.
    _currLevel = Clamped(std::int64_t{_currLevel} + 1);
    _moneyForLevel = StaticSetting::getMoneyForLevel(_moneyForLevel, _multiMoney);
    // The bonus is worked out from the full reward and then split off it. With a full reward of
    // 500 and a bonus of 50, _moneyForLevel becomes 450 and _tempMoney 50, so the two parts still
    // add up to 500.
    const int bonus = StaticSetting::getMoneyHeadShotForLevel(_moneyForLevel, _headShot);
    _moneyForLevel -= bonus;
    _tempMoney = bonus;
    if (IsBonusLevel) {
        if (_camFPSContr) _camFPSContr->levelWin(_moneyForLevel, bonus);
    } else if (_camContr) {
        _camContr->gunGoToPlace();
        _camContr->levelWin(_moneyForLevel, _tempMoney);
    }
    // Raised after the reward was computed, so a step from 5.0 to 5.5 counts from the next win.
    _multiMoney += 0.5f;
}

void GameController::winBtn() {
    // The raised level is on disk before any path out of the won level.
    saveGame();
    // The marker outlives scene loads and would otherwise follow the player into the next level.
    if (eng::GameObject* marker = eng::GameObject::Find(kRestartMarker)) eng::Object::Destroy(marker);
    // _currLevel is already the raised level here. Up to 20 the window is offered only if it was
    // closed before and a day has passed since; from 21 it is also offered if it was never closed.
    // _doNotShowStar overrules both, so at level 21 with no earlier close the window is tried, and
    // with that flag set the scene loads at once.
    const bool loadNow = _doNotShowStar ||
                         (_currLevel <= 20 && (!_closeStar || !DayPassedSince(_timeToCloseStar))) ||
                         (_currLevel > 20 && _closeStar && !DayPassedSince(_timeToCloseStar));
    // With no rate window to offer, the player goes on rather than staying on the won level.
    if (!loadNow && _mainUI && _mainUI->showStartWindows()) return;
    winAndLoadScreen();
}

void GameController::winAndLoadScreen() { eng::SceneManager::LoadScene(LevelSceneName(_currLevel)); }

std::string GameController::LevelSceneName(int n) {
    // With a last level of 90 and a loop of 60 this is 31. Level 91 then plays 31, level 150 plays
    // 90 and level 151 plays 31 again.
    constexpr int first = StaticSetting::MaxLevel - StaticSetting::LevelLoop + 1;  // where the loop starts again
    // Zero and negative levels play the first one.
    if (n < 1) n = 1;
    if (n > StaticSetting::MaxLevel) n = first + (n - first) % StaticSetting::LevelLoop;
    return StaticSetting::getLevelName(n);
}

bool GameController::DayPassedSince(const std::string& ticksText) {
    if (ticksText.empty() || ticksText.size() > 19) return true;
    std::int64_t stored = 0;
    const char* begin = ticksText.data();
    const char* end = begin + ticksText.size();
    // from_chars would accept a minus sign, so anything but digits is turned away first.
    if (!std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; })) return true;
    auto [ptr, ec] = std::from_chars(begin, end, stored);
    // A text of 19 digits can still exceed 64 bits or the last calendar date; both count as a day
    // passed.
    if (ec != std::errc() || ptr != end || stored > kMaxTicks) return true;
    const std::int64_t now = std::clamp<std::int64_t>(eng::Device::NowTicks(), 0, kMaxTicks);
    // Whole days only: 23 hours divide to 0 and 24 hours to 1. A stored time in the future gives
    // zero or less, so the wait goes on.
    return (now - stored) / kTicksPerDay > 0;
}

void GameController::restart() {
    // Looking for the marker first keeps a single one through repeated restarts.
    if (!eng::GameObject::Find(kRestartMarker)) eng::DontDestroyOnLoad(eng::GameObject::Create(kRestartMarker));
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex());
}

// Moves on without computing a reward, but takes the same level and multiplier steps as win(), and
// saves them before the scene changes.
void GameController::developNexLevel() {
    _currLevel = Clamped(std::int64_t{_currLevel} + 1);
    _multiMoney += 0.5f;
    saveGame();
    winAndLoadScreen();
}

// --- rate-us window ---

void GameController::rate(int stars) {
    // Saved for good: from then on winBtn() goes straight to the next level, whatever number of
    // stars was given.
    _doNotShowStar = true;
    saveGame();
    if (stars == 5) eng::Device::OpenStorePage();
    winAndLoadScreen();
}

void GameController::rateClose() {
    // DayPassedSince() reads this text back, and _closeStar tells winBtn() that the time is meant
    // to be used. The two are set and saved together so that the one-day wait also holds after the
    // game is closed.
    _timeToCloseStar = std::to_string(eng::Device::NowTicks());
    _closeStar = true;
    saveGame();
    winAndLoadScreen();
}

void GameController::doNotStartTrue() {
    // Unlike rate(), this stays in the current scene.
    _doNotShowStar = true;
    saveGame();
}

// --- upgrades, money and skins ---

void GameController::setSkillUpdate(const std::string& name, float val) {
    // val is used by "heal" and "damage" only; the other two skills have fixed steps. An unknown
    // name changes nothing. Nothing is saved here, so a caller has to follow with something that
    // runs saveGame().
    if (name == "heal") {
        maxHPHero = Clamped(std::int64_t{maxHPHero} + TruncToInt(val));
        _heroHealthLevel = Clamped(std::int64_t{_heroHealthLevel} + 1);
    } else if (name == "damage") {
        damageHero = Clamped(std::int64_t{damageHero} + TruncToInt(val));
        _heroDamageLevel = Clamped(std::int64_t{_heroDamageLevel} + 1);
    } else if (name == "reload") {
        // Ten steps of 0.096 from level 1 lead from 1.0 to 1.96 at level 11, and ten of 0.064 lead
        // on to the ceiling of 2.6 at level 21. Past that the level still rises but the speed does
        // not.
        _reloadSpeed = std::clamp(_reloadSpeed + (_reloadSpeedLevel < 11 ? 0.096f : 0.064f), 1.0f, 2.6f);
        _reloadSpeedLevel = Clamped(std::int64_t{_reloadSpeedLevel} + 1);
    } else if (name == "aim") {
        // Runs downwards: ten steps of 1.5 lead from 30 to 15 at level 11, then ten of 0.5 reach
        // the floor of 10 at level 21.
        _aimSpeed = std::clamp(_aimSpeed - (_aimSpeedLevel < 11 ? 1.5f : 0.5f), 10.0f, 30.0f);
        _aimSpeedLevel = Clamped(std::int64_t{_aimSpeedLevel} + 1);
    }
}

void GameController::moneySpend(int amount) {
    // The amount is not compared with the balance, so that check belongs to the caller.
    _money = Clamped(std::int64_t{_money} - amount);
    saveGame();
    if (_mainUI) _mainUI->spendMoneyUI(amount);
}

void GameController::setAdsMoney() { StartCoroutine(MoneyGift()); }

eng::Routine GameController::MoneyGift() {
    _money = Clamped(std::int64_t{_money} + kAdsMoney);
    // The gift is saved before the wait, so it is kept even if the scene goes during that half
    // second. The display is looked up again after it for the same reason.
    saveGame();
    co_await eng::WaitForSeconds(0.5);
    if (_mainUI) _mainUI->setMoneyGiftAds(kAdsMoney);
}

void GameController::setXXMoney(int factor) {
    // Both parts of the last win's reward are scaled alike: 450 and 50 with factor 3 become 1350
    // and 150. The results replace the old values, so a second call multiplies again.
    _moneyForLevel = Clamped(std::int64_t{_moneyForLevel} * factor);
    _tempMoney = Clamped(std::int64_t{_tempMoney} * factor);
    if (_mainUI) _mainUI->claimOnX3Ads(_moneyForLevel, _tempMoney);
}

void GameController::skipLevelRewards() {
    // Civilians are left out, since a reported civilian death makes Update() start the loss.
    for (const auto& h : People())
        if (h && h->humanBanditType != Human::HumanBanditType::civil) h->addDamageExplosuv(true);
}

void GameController::setSkinPers(int index) {
    // An index outside the skin range is dropped before it can reach the flag list, and nothing is
    // saved.
    if (!ValidSkin(index)) return;
    // The unlock flag lives in the save record itself, with no working copy, so saveGame() writes
    // it without copying it first.
    _saveGame.openSkinPers[static_cast<size_t>(index)] = true;
    _currSkinPers = index;
    saveGame();
}

void GameController::setSkinRiffle(int index) {
    if (!ValidSkin(index)) return;
    _saveGame.openSkinRiffle[static_cast<size_t>(index)] = true;
    _currSkinRiffle = index;
    saveGame();
}

void GameController::swichSkinPers(int index) {
    // Only selects; unlike setSkinPers() it neither unlocks the skin nor tests whether it is
    // unlocked.
    if (!ValidSkin(index)) return;
    _currSkinPers = index;
    saveGame();
}

void GameController::swichSkinRiffle(int index) {
    if (!ValidSkin(index)) return;
    _currSkinRiffle = index;
    saveGame();
}

void GameController::playMusic() {
    eng::AudioSource* music = backGraundMusic;
    if (!music || music->isPlaying()) return;
    // Continues from where stopMusic() paused the track; Play() is for music that is not paused.
    if (music->isPaused()) music->UnPause();
    else music->Play();
}

void GameController::stopMusic() {
    eng::AudioSource* music = backGraundMusic;
    if (music && music->isPlaying()) music->Pause();
}

// --- the sniper save ---

void GameController::loadGame() {
    const std::string path = Save::FilePath();
    Save::ReadResult read = Save::Read(path);
    // Collects whether any part of the record had to be repaired, so the file is written at most
    // once, at the end.
    bool write = read.normalised;
    _saveGame = std::move(read.record);
    // A reference, not a copy: each default below goes into the record first and from there into
    // the working field, which keeps the two equal.
    Save& s = _saveGame;

    _money = s.money;
    _currLevel = s.currLevel;
    _musicEnable = s.musucEnable;
    _vibroEnable = s.vibroEnable;
    _timeToDamageHeroHelp = s.timeToDamageHeroHelp;
    _timeToCloseStar = s.timeToCloseStar;
    _closeStar = s.closeStar;
    _doNotShowStar = s.doNotShowStar;
    adsOff = s.adsOff;
    isHealUpdateBundle = s.isHealUpdateBundle;
    isHealUpdateInUpdateWindows = s.isHealUpdateInUpdateWindows;
    isReloadUpdateBundle = s.isReloadUpdateBundle;
    CurrCostUpdate = s.currCostUpdata;
    LastCostUpdate = s.lastCostUpdata;
    _levelCountForAds = s.levelCountForAds;

    for (std::vector<bool>* flags : {&s.openSkinPers, &s.openSkinRiffle}) {
        // An empty list becomes one locked entry per skin. Unlocking entry 0 does not by itself
        // ask for a write.
        if (flags->empty()) {
            flags->assign(kSkinCount, false);
            write = true;
        }
        (*flags)[0] = true;  // the first skin and rifle are always unlocked
    }
    _currSkinPers = s.currSkinPers;
    _currSkinRiffle = s.currSkinRiffle;
    setGDPR = s.setGDPR;

    if (s.bulletRifl <= 0) {
        s.bulletRifl = 4;
        write = true;
    }
    _bulletRifl = s.bulletRifl;

    // Clears the working field only; the record takes the change at the next saveGame().
    if (!StaticSetting::DevMenuEnable) adsOff = false;

    // Has to follow the skin lists above, because the queue is built from their unlock flags.
    if (s.queueBandle.empty()) {
        s.queueBandle = StaticSetting::getQueueBandle(s.openSkinPers, s.openSkinRiffle);
        write = true;
    }

    // Health of zero or less stands for a skill with no usable stored state. Value, level and
    // experience are reset as one group, so that a default value never sits beside an old level.
    if (s.heroHealth <= 0) {
        s.heroHealth = 100;
        s.heroHealthLevel = 1;
        s.healLevelExp = 1;
        s.healLevelExpMax = 1;
        s.healLevelExpInner = 0;
        write = true;
    }
    maxHPHero = s.heroHealth;
    _heroHealthLevel = s.heroHealthLevel;
    _healLevelExp = s.healLevelExp;
    _healLevelExpMax = s.healLevelExpMax;
    _healLevelExpInner = s.healLevelExpInner;

    // Same rule as for health, with a starting damage of 80.
    if (s.heroDamage <= 0) {
        s.heroDamage = 80;
        s.heroDamageLevel = 1;
        s.damageLevelExp = 1;
        s.damageLevelExpMax = 1;
        s.damageLevelExpInner = 0;
        write = true;
    }
    damageHero = s.heroDamage;
    _heroDamageLevel = s.heroDamageLevel;
    _damageLevelExp = s.damageLevelExp;
    _damageLevelExpMax = s.damageLevelExpMax;
    _damageLevelExpInner = s.damageLevelExpInner;

    // 1.0 is both the starting speed and the lower bound used by setSkillUpdate().
    if (s.reloadSpeed < 1.0f) {
        s.reloadSpeed = 1.0f;
        s.reloadSpeedLevel = 1;
        s.reloadSpeedLevelExp = 1;
        s.reloadSpeedLevelExpMax = 1;
        s.reloadSpeedLevelExpInner = 0;
        write = true;
    }
    _reloadSpeed = s.reloadSpeed;
    _reloadSpeedLevel = s.reloadSpeedLevel;
    _reloadSpeedLevelExp = s.reloadSpeedLevelExp;
    _reloadSpeedLevelExpMax = s.reloadSpeedLevelExpMax;
    _reloadSpeedLevelExpInner = s.reloadSpeedLevelExpInner;

    // Upgrades lower this value but stop at 10, so one below 1 is no upgraded state and the skill
    // starts again at 30.
    if (s.aimSpeed < 1.0f) {
        s.aimSpeed = 30.0f;
        s.aimSpeedLevel = 1;
        s.aimSpeedLevelExp = 1;
        s.aimSpeedLevelExpMax = 1;
        s.aimSpeedLevelExpInner = 0;
        write = true;
    }
    _aimSpeed = s.aimSpeed;
    _aimSpeedLevel = s.aimSpeedLevel;
    _aimSpeedLevelExp = s.aimSpeedLevelExp;
    _aimSpeedLevelExpMax = s.aimSpeedLevelExpMax;
    _aimSpeedLevelExpInner = s.aimSpeedLevelExpInner;

    if (s.multiMoney < 1.0f) {
        s.multiMoney = 5.0f;
        write = true;
    }
    _multiMoney = s.multiMoney;

    if (write) s.Write(path);
}

void GameController::saveGame() {
    // The reverse of loadGame(). A new persistent field has to be added to both methods: missing
    // here its changes are not stored, missing there the next save overwrites the stored value
    // with the field's default. The unlock lists and the bundle queue need no line, since they are
    // edited in the record directly.
    Save& s = _saveGame;
    s.money = _money;
    s.currLevel = _currLevel;
    s.levelCountForAds = _levelCountForAds;
    s.timeToDamageHeroHelp = _timeToDamageHeroHelp;
    s.musucEnable = _musicEnable;
    s.vibroEnable = _vibroEnable;
    s.currSkinPers = _currSkinPers;
    s.currSkinRiffle = _currSkinRiffle;
    s.timeToCloseStar = _timeToCloseStar;
    s.closeStar = _closeStar;
    s.doNotShowStar = _doNotShowStar;
    s.setGDPR = setGDPR;
    s.adsOff = adsOff;
    s.bulletRifl = _bulletRifl;
    s.isHealUpdateBundle = isHealUpdateBundle;
    s.isHealUpdateInUpdateWindows = isHealUpdateInUpdateWindows;
    s.isReloadUpdateBundle = isReloadUpdateBundle;
    s.heroHealth = maxHPHero;
    s.heroDamage = damageHero;
    s.aimSpeed = _aimSpeed;
    s.reloadSpeed = _reloadSpeed;
    s.reloadSpeedLevel = _reloadSpeedLevel;
    s.aimSpeedLevel = _aimSpeedLevel;
    s.heroHealthLevel = _heroHealthLevel;
    s.heroDamageLevel = _heroDamageLevel;
    s.damageLevelExp = _damageLevelExp;
    s.damageLevelExpMax = _damageLevelExpMax;
    s.damageLevelExpInner = _damageLevelExpInner;
    s.healLevelExp = _healLevelExp;
    s.healLevelExpMax = _healLevelExpMax;
    s.healLevelExpInner = _healLevelExpInner;
    s.reloadSpeedLevelExp = _reloadSpeedLevelExp;
    s.reloadSpeedLevelExpMax = _reloadSpeedLevelExpMax;
    s.reloadSpeedLevelExpInner = _reloadSpeedLevelExpInner;
    s.aimSpeedLevelExp = _aimSpeedLevelExp;
    s.aimSpeedLevelExpMax = _aimSpeedLevelExpMax;
    s.aimSpeedLevelExpInner = _aimSpeedLevelExpInner;
    s.multiMoney = _multiMoney;
    s.currCostUpdata = CurrCostUpdate;
    s.lastCostUpdata = LastCostUpdate;
    s.Write(Save::FilePath());
}

}  // namespace tg
