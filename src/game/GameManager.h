#pragma once
// The tank mode's persistent game manager: game state, enemy registry, alarm,
// enemy-tank fire scheduler, win test and win pause, music, and the level flows.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"
#include "platform/AnalyticsParams.h"

namespace tg {

class HeroTanks;
struct MainValues;

class GameManager : public eng::Component {
    TG_COMPONENT(GameManager)
public:
    enum class GameState { InGame = 0, Win = 1, Lose = 2, Lobby = 3, SlowMo = 4, PreWin = 5 };

    static inline eng::Ref<GameManager> Instance;
    static inline eng::Event<> FirstShoot;
    static inline eng::Event<> StopShoot;
    static inline std::vector<eng::Ref<eng::GameObject>> tanks;
    static inline std::vector<eng::Ref<eng::GameObject>> soldiers;
    static inline std::vector<eng::Ref<eng::GameObject>> robot;
    static inline std::vector<eng::Ref<eng::GameObject>> jeeps;
    static inline std::vector<eng::Ref<eng::GameObject>> airEnemies;
    static inline GameState gameState = GameState::InGame;

    int maxEnemysOnLevel = 0;
    // Models of the "HeroTanks" resource folder, kept inactive as the catalogue.
    std::vector<eng::Ref<eng::GameObject>> heroTanks;
    std::vector<int> openedTanksId;
    std::vector<int> needToWatchAdsTanksID;
    std::vector<int> tanksForMoneyID;
    int levelToSend = 0;
    int levelGlobalToSend = 0;
    std::string levelNameGlobalToSend;
    int loopGlobalToSend = 0;
    int levelcount = 0;
    eng::Ref<eng::AudioSource> music;
    bool isMusicFade = false;
    float musicMaxVolume = 0;
    bool isFirst = false;
    int lvlCountForRateUs = 0;
    bool sendFinish = false;
    bool firstTech = true;
    bool sendRevenue = false;
    bool noShadows = false;
    std::vector<int> bonusLevels{4, 9, 12, 16, 19, 22};
    float gameStartTime = 0;

    float GameStartTime() const { return gameStartTime; }
    std::vector<int>& OpenedTanksId() { return openedTanksId; }
    std::vector<int>& NeedToWatchAdsTanksID() { return needToWatchAdsTanksID; }
    int LvlCountForRateUs() const { return lvlCountForRateUs; }
    std::vector<int>& TanksForMoneyID() { return tanksForMoneyID; }
    bool SendRevenue() const { return sendRevenue; }
    int MaxEnemysOnLevel() const { return maxEnemysOnLevel; }
    void MaxEnemysOnLevel(int value) { maxEnemysOnLevel = value; }
    bool NoShadows() const { return noShadows; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void FirstPlayerShoot();
    void FirstPlayerShootContinue();
    void TanksShootMashine();
    void CheckLeftEnemys();
    void NextLevel();
    void Vibrate(bool minVibro);
    void SetLayer(eng::GameObject* obj, int layer, bool includeChildren);
    HeroTanks* GetActiveTank() const;
    std::string GetLevelType() const;
    int GetEnemyTankDamagePower() const;
    int GetEnemyTankHealth() const { return 1000; }
    int GetRewardAmountForLevel() const { return 125; }
    int GetHeroHealth() const { return 1500; }
    int GetHeroDamage() const { return 560; }
    float GetHeroReload() const { return 1.89f; }
    int GetNextUpdatePriceHealth() const;
    int GetNextUpdatePriceDamage() const;
    int GetNextUpdatePriceReload() const;

    // Leaving a level.
    void GoToNextLevel();
    eng::Routine NextLevelCor();
    void RestartLevel();
    void RestartLevelNoAds();
    void HideFragments();
    // A won level's counter step: global level, level index with its loop, world.
    static void AdvanceLevelCounters(MainValues& mv);
    // The fracture library's pool object, whose descendants are the fragments.
    static constexpr const char* kFragmentPoolName = "Fragment Pool";

    // Analytics.
    void SendLevelStartEvent();
    void LevelStart();
    void SendWinEvent();
    void Lose();
    void SendRestartEvent();
    void EventResultWindow(int multiplier, int money);
    void EventMainWindow();
    void EventSoftCurrencyWindow(const std::string& cat, const std::string& item, int value);
    void EventFreeBundleWindow(const std::string& skinName, const std::string& result);
    void SendOpenTankEvent(int id, const std::string& unlockType);
    eng::AnalyticsParams& AddGlobalParamsEvent(eng::AnalyticsParams& dic);
    // Stores the pending level report while a level is under way (pause and resume alike).
    void OnApplicationPause(bool paused) override;
    void OnSceneFinishedLoading(eng::Scene& scene, eng::LoadSceneMode mode);
    // Seconds since the level timer started and the share of enemies killed, both
    // rounded half to even.
    int LevelTime() const;
    int LevelProgress() const;

    // Levels per world for the global level G: 3, 5, 7, then 9 from 17 on.
    static int WorldSizeFor(int globalLevel);

    static void ResetStaticsForTest();

private:
    void ClearLevel();
    void LoadLevelScene();
    eng::AnalyticsParams LevelIdentity() const;
    static void Send(const std::string& name, eng::AnalyticsParams params);
    void LoadHeroTanks();
    void WinPause();
    void SendTechnical(const std::string& step);

    // A level advance is on its way: a second one does nothing until the scene arrives.
    bool advancing_ = false;
};

}  // namespace tg
