#pragma once
// The sniper mode's constants and progression rules.
#include <string>
#include <vector>

namespace tg {

class StaticSetting {
public:
    static constexpr int MaxLevel = 90;
    static constexpr int LevelLoop = 60;
    static inline float WaitToBack = 0.1f;  // the developer console changes it
    static constexpr int MaxLevelFill = 8;
    static constexpr int MaxLevelUpdate = 4;
    static constexpr int MaxBulletLevel = 12;
    static inline const std::string GameFileName = "sniper_relase";
    static constexpr bool DevMenuEnable = false;
    // Fill-box rows by level: "level, kind, id, fill start, fill end"; row 0 is "null".
    static const std::vector<std::string> LevelSetting;

    // Scene name of sniper level num: "level_<num>", with "(b)" or "(Boss)".
    static std::string getLevelName(int num);
    // Level reward: base + 10 * ceil((m*m + 3m) / 10).
    static int getMoneyForLevel(int moneyForLevel, float multiMoney);
    // Headshot bonus: (r + clamp(5 * headShot, 0, 40)) / 100 * base, r random in 1..4.
    static int getMoneyHeadShotForLevel(int moneyForLevel, int headShot);
    // Wider than 9:16 (a tablet rather than a phone).
    static bool isTable();
    // Levels 1..37: the fill start ("start") or end percentage of the row; from 38
    // on the step 1..8 of the eight-level cycle; 0 or less unchanged.
    static int getCurrLevelFilBoxProcent(int currLevel, const std::string& startOrEnd);
    // A positive value brought into 1..4.
    static int getCurrLevelUpdate(int currLevel);
    // Loop number of the hub's current level: 1 up to 90, then one more per 60 levels.
    static int getLoopCount();
    // Advances the hub's upgrade cost for curLevel (fixed at the table's levels, else
    // 2 x current - previous), saves, and returns the new cost.
    static std::string getCostUpdate(int curLevel);
    // The reward queue from the unlock flags (true = unlocked); the inputs are not changed.
    static std::vector<std::string> getQueueBandle(const std::vector<bool>& p_skin, const std::vector<bool>& p_rifle);
};

}  // namespace tg
