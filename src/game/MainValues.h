#pragma once
// The saved player state: one record for the whole run, written to the save file
// by LoadSave. Member order is the order in the file.
#include <memory>
#include <optional>
#include <vector>

namespace tg {

struct MainValues {
    // The one live record; empty until the first load.
    static inline std::unique_ptr<MainValues> mv;
    static constexpr int worldsCount = 3;

    int saveVer = 10;
    bool isAudioIsOn = true;
    bool IsVibroOn = true;
    int globalLevel = 1;
    int level = 1;
    int level_count = 0;
    int level_loop = 1;
    int rewardsWathToContinue = 0;
    int coins = 0;
    int coinsCheck = 0;
    int healthLvl = 0;
    int startHealth = 1500;
    int damageLvl = 0;
    int startDamage = 560;
    int reloadLvl = 0;
    float startReload = 2.7f;
    int upgradePrice = 37;
    int lastIncrementUpdate = 0;
    std::vector<int> enemyLevels{12, 23, 34, 45, 56, 67, 78, 89, 100, 111, 122, 133, 144, 155};
    std::vector<int> enemyHealth{980,   29400, 45080,  49980,  66150,  71344,  78792, 84084,
                                 95942, 107800, 119658, 125538, 136857, 148176, 159495};
    std::vector<int> enemyDamage{70,    3444,  6601,  9758,  12915, 16072, 16415, 19110,
                                 21805, 24500, 27195, 29890, 32585, 35280, 37975};
    int enemyShootTimeout = 2;
    std::vector<int> fillBoxOpenOnLevels{3, 8, 15, 24, 33, 42, 51, 60, 69, 78, 87, 96, 105, 114, 123, 132, 141};
    std::vector<int> bonusLevels{4, 6, 9, 11, 13, 16, 18, 20, 22, 45, 48, 54, 57, 63, 66, 72, 75, 81, 84};
    std::vector<int> bonusLevelsNew{4, 6, 9, 11, 13, 16, 18, 20, 22, 45, 48, 54, 57, 63, 66, 72, 75, 81, 84};
    int selectedRandomIntTank = 0;
    // Absent (not just empty) in a fresh record: loading an absent array keeps
    // the game manager's list as it is.
    std::optional<std::vector<int>> openedTanksID;
    std::optional<std::vector<int>> needToWatchAdsTanksID;
    std::optional<std::vector<int>> tanksForMoneyID;
    int selectedTankId = 2;
    int selectedTankIdSaved = 2;
    int healthPerkBonus = 25;
    int damagePerkBonus = 20;
    int reloadPerkBonus = 12;
    int startBullets = 4;
    int levelsInWorldCount = 3;
    int worldId = 0;
    int worldLevelStart = 1;
    int levelInWorld = 1;
    bool noAdsDev = false;
    int slowMoBulletNumber = 0;
    float soldierRiflePowerPercent = 0.05f;
    float soldierRpgPowerPercent = 0.15f;
    float globalTimer = 0;

    static void ResetStaticsForTest() { mv.reset(); }
};

}  // namespace tg
