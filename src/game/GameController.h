#pragma once
// The scene hub on the main camera of every level scene, tank and sniper alike:
// loads the sniper save, sets the scene's gravity, holds the hero reference and the
// flags tank code reads. Its own level flow (kill reports, win and lose, reward,
// rate-us gate, restart, upgrades, skins and money) only acts where sniper people
// report to it; in a tank scene it stays idle.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/scene/Resources.h"
#include "engine/render/Texture2D.h"
#include "game/Save.h"
#include "platform/AnalyticsParams.h"

namespace tg {

class HeroController;
class MainUI;
class CameraControll;
class CameraControllFps;
class SniperAds;
class SocialSdkManager;

class GameController : public eng::Component {
    TG_COMPONENT(GameController)
public:
    // The newest level scene's hub.
    static inline eng::Ref<GameController> gameController;

    // --- set in the scene ---
    eng::Vector3 phiziks{0.0f, -9.8f, 0.0f};  // the scene's gravity
    eng::Ref<eng::GameObject> sheadShotEff;
    eng::Ref<eng::GameObject> hero;  // carries the HeroController enemies aim at
    bool IsBonusLevel = false;
    bool Is3DWalking = false;
    float waitToLose = 3.0f;
    float waitToWin = 2.0f;
    int maxHPEnemy = 100;
    int damageEnemy = 20;
    int BossMaxHPEnemy = 500;
    int maxHPHero = 100;  // from the save at creation
    int damageHero = 80;  // from the save at creation
    std::vector<std::shared_ptr<const eng::Template>> allHeroHadMaterial;
    std::vector<std::shared_ptr<const eng::Template>> allHeroRiffle;
    std::vector<std::shared_ptr<eng::Texture2D>> allHeroCloathText;
    eng::Ref<eng::GameObject> TargetForWindows;
    eng::Ref<eng::GameObject> HatConteiner;
    bool pause = false;  // a settings or restart window of the sniper display is open
    eng::Ref<eng::AudioSource> backGraundMusic;
    bool adsOff = false;
    bool isHealUpdateBundle = false;
    bool isReloadUpdateBundle = false;
    bool isHealUpdateInUpdateWindows = false;
    std::string CurrCostUpdate;
    std::string LastCostUpdate;
    int _currLevel = 1;
    bool setGDPR = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- kill reports and level rules ---
    void enemyIsDead();
    void targetIsDead();
    void civilIsDead();
    void AttamptEnemy();
    void sheadShot(const eng::Vector3& position);
    bool LevelEnd() const;
    void saveZonaLose();
    void lose();
    void heroDead();
    void win();
    void delevelopWin() { win(); }
    void winBtn();
    void restart();
    void developNexLevel();

    // --- rate-us window ---
    void rate(int stars);
    void rateClose();
    void doNotStartTrue();

    // --- upgrades, money and skins ---
    void setSkillUpdate(const std::string& name, float val);
    void moneySpend(int amount);
    void setAdsMoney();
    void setXXMoney(int factor);
    void skipLevelRewards();
    void setSkinPers(int index);
    void setSkinRiffle(int index);
    void swichSkinPers(int index);
    void swichSkinRiffle(int index);

    void playMusic();
    void stopMusic();

    // --- the sniper save ---
    void loadGame();
    void saveGame();

    // Kept for the sniper screens; they send and change nothing.
    void SendEvent(const std::string&, const eng::AnalyticsParams&, bool) {}
    void socialEventSend(const std::string&, float, const eng::AnalyticsParams&) {}
    void setCountEnemyInLevel() {}
    void swichHeroAndSkin() {}
    void copyMeshData() {}
    void continueWithAds() {}
    void setBandleRevart() {}

    // --- properties ---
    int CountAmo() const { return _countAmo; }
    void CountAmo(int v) { _countAmo = v; }
    int CurrLevel() const { return _currLevel; }
    int Money() const { return _money; }
    void Money(int v) { _money = v; }
    bool MusicEnable() const { return _musicEnable; }
    void MusicEnable(bool v) { _musicEnable = v; }
    bool VibroEnable() const { return _vibroEnable; }
    void VibroEnable(bool v) { _vibroEnable = v; }
    bool LoseEscape() const { return _loseEscape; }
    void LoseEscape(bool v) { _loseEscape = v; }
    bool TargetDead() const { return _targetDead; }
    void TargetDead(bool v) { _targetDead = v; }
    tg::MainUI* MainUI() const;
    const std::vector<bool>& OpenSkinPers() const { return _saveGame.openSkinPers; }
    const std::vector<bool>& OpenSkinRiffle() const { return _saveGame.openSkinRiffle; }
    int CurrSkinPers() const { return _currSkinPers; }
    void CurrSkinPers(int v) { _currSkinPers = v; }
    int CurrSkinRiffle() const { return _currSkinRiffle; }
    void CurrSkinRiffle(int v) { _currSkinRiffle = v; }
    bool SetGDPR() const { return setGDPR; }
    void SetGDPR(bool v) { setGDPR = v; }
    bool LevelWIN() const { return _levelWIN; }
    void LevelWIN(bool v) { _levelWIN = v; }
    std::vector<std::string>& QueueBandle() { return _saveGame.queueBandle; }
    float AimSpeed() const { return _aimSpeed; }
    void AimSpeed(float v) { _aimSpeed = v; }
    float ReloadSpeed() const { return _reloadSpeed; }
    float MultiMoney() const { return _multiMoney; }
    void MultiMoney(float v) { _multiMoney = v; }
    int ReloadSpeedLevel() const { return _reloadSpeedLevel; }
    void ReloadSpeedLevel(int v) { _reloadSpeedLevel = v; }
    int AimSpeedLevel() const { return _aimSpeedLevel; }
    void AimSpeedLevel(int v) { _aimSpeedLevel = v; }
    int HeroHealthLevel() const { return _heroHealthLevel; }
    void HeroHealthLevel(int v) { _heroHealthLevel = v; }
    int HeroDamageLevel() const { return _heroDamageLevel; }
    void HeroDamageLevel(int v) { _heroDamageLevel = v; }
    int DamageLevelExp() const { return _damageLevelExp; }
    void DamageLevelExp(int v) { _damageLevelExp = v; }
    int DamageLevelExpMax() const { return _damageLevelExpMax; }
    void DamageLevelExpMax(int v) { _damageLevelExpMax = v; }
    int DamageLevelExpInner() const { return _damageLevelExpInner; }
    void DamageLevelExpInner(int v) { _damageLevelExpInner = v; }
    int HealLevelExp() const { return _healLevelExp; }
    void HealLevelExp(int v) { _healLevelExp = v; }
    int HealLevelExpMax() const { return _healLevelExpMax; }
    void HealLevelExpMax(int v) { _healLevelExpMax = v; }
    int HealLevelExpInner() const { return _healLevelExpInner; }
    void HealLevelExpInner(int v) { _healLevelExpInner = v; }
    int ReloadSpeedLevelExp() const { return _reloadSpeedLevelExp; }
    void ReloadSpeedLevelExp(int v) { _reloadSpeedLevelExp = v; }
    int ReloadSpeedLevelExpInner() const { return _reloadSpeedLevelExpInner; }
    void ReloadSpeedLevelExpInner(int v) { _reloadSpeedLevelExpInner = v; }
    int ReloadSpeedLevelExpMax() const { return _reloadSpeedLevelExpMax; }
    void ReloadSpeedLevelExpMax(int v) { _reloadSpeedLevelExpMax = v; }
    int AimSpeedLevelExp() const { return _aimSpeedLevelExp; }
    void AimSpeedLevelExp(int v) { _aimSpeedLevelExp = v; }
    int AimSpeedLevelExpMax() const { return _aimSpeedLevelExpMax; }
    void AimSpeedLevelExpMax(int v) { _aimSpeedLevelExpMax = v; }
    int AimSpeedLevelExpInner() const { return _aimSpeedLevelExpInner; }
    void AimSpeedLevelExpInner(int v) { _aimSpeedLevelExpInner = v; }
    int BulletRifl() const { return _bulletRifl; }
    int LevelCountForAds() const { return _levelCountForAds; }
    int CountEnemy() const { return _countEnemy; }
    int CountKillEnemy() const { return _countKillEnemy; }
    int MoneyForLevel() const { return _moneyForLevel; }
    int TempMoney() const { return _tempMoney; }
    int HeadShot() const { return _headShot; }
    bool CivilDead() const { return _civilDead; }
    bool CloseStar() const { return _closeStar; }
    bool DoNotShowStar() const { return _doNotShowStar; }
    const std::string& TimeToCloseStar() const { return _timeToCloseStar; }
    float TimerLevelPlay() const { return _timerLevelPlay; }
    // The record as last loaded or saved.
    const Save& SaveRecord() const { return _saveGame; }

    // The scene name of level n: levels above the last one loop back by 60.
    static std::string LevelSceneName(int n);
    // Whether a whole day has passed since the stored tick time (decimal text);
    // text that is not a tick time counts as a day passed.
    static bool DayPassedSince(const std::string& ticksText);

    static void ResetStaticsForTest() { gameController = nullptr; }

private:
    void winAndLoadScreen();
    eng::Routine RestoreTimeScale();
    eng::Routine MoneyGift();

    int _money = 0;
    int _moneyForLevel = 100;  // the base reward of a level, then the last win's reward
    int _tempMoney = 0;
    int _headShot = 0;
    int _maxLevel = 90;
    int _levelCountForAds = 0;
    int _continueThisLevel = 0;
    bool _musicEnable = true;
    bool _vibroEnable = true;
    float _multiMoney = 5.0f;
    int _countAmo = 0;
    bool _targetDead = false;
    bool _civilDead = false;
    bool _levelWIN = false;
    bool _loseEscape = false;
    bool _lostThisLevel = false;
    bool _heroDead = false;  // the sniper hero's death was reported
    bool _slowTime = false;  // the win's slow second is running
    int _countEnemy = 0;
    int _countKillEnemy = 0;
    int _bulletRifl = 4;
    int _currSkinPers = 0;
    int _currSkinRiffle = 0;
    std::string _timeToCloseStar;
    bool _closeStar = false;
    bool _doNotShowStar = false;
    float _timerLevelPlay = 0.0f;
    float _timeToDamageHeroHelp = 0.0f;
    float _aimSpeed = 30.0f;
    float _reloadSpeed = 1.0f;
    int _reloadSpeedLevel = 1;
    int _aimSpeedLevel = 1;
    int _heroHealthLevel = 1;
    int _heroDamageLevel = 1;
    int _damageLevelExp = 1;
    int _damageLevelExpMax = 1;
    int _damageLevelExpInner = 0;
    int _healLevelExp = 1;
    int _healLevelExpMax = 1;
    int _healLevelExpInner = 0;
    int _reloadSpeedLevelExp = 1;
    int _reloadSpeedLevelExpInner = 0;
    int _reloadSpeedLevelExpMax = 1;
    int _aimSpeedLevelExp = 1;
    int _aimSpeedLevelExpMax = 1;
    int _aimSpeedLevelExpInner = 0;
    Save _saveGame;

    eng::Ref<HeroController> _hc;
    eng::Ref<tg::MainUI> _mainUI;
    eng::Ref<CameraControll> _camContr;
    eng::Ref<CameraControllFps> _camFPSContr;
    eng::Ref<SniperAds> _ads;
    eng::Ref<SocialSdkManager> _social;
};

}  // namespace tg
