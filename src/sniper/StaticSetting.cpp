/*
 * Turns level numbers, unlock flags and the hub's saved state into scene names, rewards, progress
 * values, upgrade costs and a reward order. Several functions depend on their arguments alone,
 * while the headshot bonus and the reward queue draw random numbers and so differ between calls.
 * getLoopCount only reads the hub. getCostUpdate changes the hub's two cost texts and saves, so
 * between table levels each call moves the cost on by one step, even for the same level.
 */
#include "sniper/StaticSetting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/GameController.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace tg {

// The index is the level number, which is why row 0 holds a placeholder. Fields are read by
// position, so their order matters. Within a block each row starts at the percentage where the one
// before it ended, and a block runs from 0 to 100. getCurrLevelFilBoxProcent has the last row
// number, 37, written into it and must change along with this list.
const std::vector<std::string> StaticSetting::LevelSetting = {
    "null",
    "1, null, null, 0, 33",
    "2, null, null, 33, 66",
    "3, skin, 1, 66, 100",
    "4, null, null, 0, 33",
    "5, null, null, 33, 66",
    "6, skin, 5, 66, 100",
    "7, null, null, 0, 25",
    "8, null, null, 25, 50",
    "9, null, null, 50, 75",
    "10, riffle, null, 75, 100",
    "11, null, null, 0, 20",
    "12, null, null, 20, 40",
    "13, null, null, 40, 60",
    "14, null, null, 60, 80",
    "15, skin, 11, 80, 100",
    "16, null, null, 0, 25",
    "17, null, null, 25, 50",
    "18, null, null, 50, 75",
    "19, random, null, 75, 100",
    "20, null, null, 0, 20",
    "21, null, null, 20, 40",
    "22, null, null, 40, 60",
    "23, null, null, 60, 80",
    "24, random, null, 80, 100",
    "25, null, null, 0, 16",
    "26, null, null, 16, 32",
    "27, null, null, 32, 48",
    "28, null, null, 48, 65",
    "29, null, null, 65, 84",
    "30, random, null, 84, 100",
    "31, null, null, 0, 15",
    "32, null, null, 15, 30",
    "33, null, null, 30, 45",
    "34, null, null, 45, 60",
    "35, null, null, 60, 75",
    "36, null, null, 75, 90",
    "37, random, null, 90, 100",
};

namespace {

// Upgrade costs fixed at these levels: (level, new cost, previous cost).
struct CostRow {
    int level;
    const char* cost;
    const char* previous;
};
// Each row's previous cost repeats the cost of the row above. The gap between the two is the step
// for the levels up to the next row: level 9 sets 500 and 400, so levels 10, 11 and 12 give 600,
// 700 and 800 before level 13 sets 1350.
constexpr CostRow kCostTable[] = {
    {5, "400", "0"},       {9, "500", "400"},     {13, "1350", "500"},    {17, "1770", "1350"},
    {21, "2140", "1770"},  {25, "2560", "2140"},  {29, "3000", "2560"},   {33, "3530", "3000"},
    {37, "4110", "3530"},  {41, "4730", "4110"},  {45, "5400", "4730"},   {49, "6110", "5400"},
    {53, "6890", "6110"},  {57, "7720", "6890"},  {61, "8600", "7720"},   {65, "9530", "8600"},
    {69, "10490", "9530"}, {73, "11530", "10490"}, {77, "12620", "11530"}, {81, "13760", "12620"},
    {85, "14940", "13760"}, {89, "16160", "14940"},
};
// Before the first table level the record holds no cost: a flat start cost.
constexpr int kStartCost = 100;

// A cost text as a number; empty (a fresh record) or damaged text counts as the start cost.
long long CostValue(const std::string& text) {
    // With both texts empty the next cost is 2 * 100 - 100 = 100, so a fresh record stays at the
    // start cost until a table level is reached.
    if (text.empty()) return kStartCost;
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text has to be consumed, so "12a" is rejected just like a number too large for the
    // type.
    if (ec != std::errc() || ptr != end) {
        eng::Log::Warning("Sniper save: upgrade cost \"" + text + "\" is not a number; " + std::to_string(kStartCost) +
                          " is used");
        return kStartCost;
    }
    return v;
}

bool Contains(std::initializer_list<int> list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

// Field `index` of a "a, b, c" row as an integer (blanks around it allowed).
int RowField(const std::string& row, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        size_t comma = row.find(',', start);
        // A row with too few fields, such as the "null" row, reads as 0.
        if (comma == std::string::npos) return 0;
        start = comma + 1;
    }
    size_t end = row.find(',', start);
    std::string_view field(row.data() + start, (end == std::string::npos ? row.size() : end) - start);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    int value = 0;
    // The result code is not needed: on failure value keeps its 0, so a field like "null" also
    // reads as 0.
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// An index beyond the flags counts as not locked, so a short list never yields a reward for an
// item it does not hold.
bool Locked(const std::vector<bool>& flags, size_t i) { return i < flags.size() && !flags[i]; }

// Takes one entry at random (uniform) out of `pool`.
std::string TakeRandom(std::vector<std::string>& pool) {
    // The upper bound is exclusive, which keeps the index inside the pool. The pool must not be
    // empty.
    const int i = eng::Random::Range(0, static_cast<int>(pool.size()));
    std::string picked = pool[static_cast<size_t>(i)];
    pool.erase(pool.begin() + i);
    return picked;
}

}  // namespace

std::string StaticSetting::getLevelName(int num) {
    std::string name = "level_" + std::to_string(num);
    // This list and the boss list share no level, so a name gets at most one suffix. Level 15
    // becomes "level_15(Boss)", and levels above 90 get none.
    if (Contains({4, 8, 12, 19, 23, 27, 34, 38, 42, 49, 53, 57, 64, 68, 72, 79, 83, 87}, num)) name += "(b)";
    if (Contains({15, 30, 45, 60, 75, 90}, num)) name += "(Boss)";
    return name;
}

int StaticSetting::getMoneyForLevel(int moneyForLevel, float multiMoney) {
    const float m = multiMoney;
    // A multiplier of 3 gives (9 + 9) / 10 = 1.8, which rounds up to 2 and adds 20 to the base.
    const float share = (m * m + 3.0f * m) / 10.0f;
    return moneyForLevel + 10 * static_cast<int>(std::ceil(share));
}

int StaticSetting::getMoneyHeadShotForLevel(int moneyForLevel, int headShot) {
    const int r = eng::Random::Range(1, 5);
    // Three headshots give 15 plus 1 to 4, so 16 to 19 percent of the base. The headshot part
    // stops growing at eight, which limits the bonus to 44 percent, and no headshots still leave 1
    // to 4 percent.
    const int p = r + std::clamp(5 * headShot, 0, 40);
    return static_cast<int>(static_cast<float>(p) / 100.0f * static_cast<float>(moneyForLevel));
}

bool StaticSetting::isTable() {
    const int h = eng::Device::ScreenHeight();
    if (h == 0) return false;
    // The comparison is strict, so a 1080 x 1920 screen, exactly 0.5625, is not counted as a
    // table.
    return static_cast<float>(eng::Device::ScreenWidth()) / static_cast<float>(h) > 0.5625f;
}

int StaticSetting::getCurrLevelFilBoxProcent(int currLevel, const std::string& startOrEnd) {
    if (currLevel <= 0) return currLevel;
    // Any text other than "start" selects the end, so level 5 gives 33 for "start" and 66
    // otherwise.
    if (currLevel <= 37) return RowField(LevelSetting[static_cast<size_t>(currLevel)], startOrEnd == "start" ? 3 : 4);
    // Past the rows startOrEnd has no effect and the result is a step, not a percentage: level 38
    // gives 1, level 45 gives 8 and level 46 gives 1 again.
    int step = currLevel - 37;
    while (step > MaxLevelFill) step -= MaxLevelFill;
    return step;
}

// Subtracting keeps 4 as 4, where a remainder would turn it into 0; 5 becomes 1. Zero and negative
// values pass through.
int StaticSetting::getCurrLevelUpdate(int currLevel) {
    while (currLevel > MaxLevelUpdate) currLevel -= MaxLevelUpdate;
    return currLevel;
}

int StaticSetting::getLoopCount() {
    const GameController* gc = GameController::gameController;
    int level = gc ? gc->CurrLevel() : 1;
    int loop = 1;
    // Level 90 is still loop 1. Level 91 drops to 31 in loop 2, and level 151 drops twice, through
    // 91 to 31, for loop 3. Without a hub the level counts as 1.
    while (level > MaxLevel) {
        level -= LevelLoop;
        ++loop;
    }
    return loop;
}

std::string StaticSetting::getCostUpdate(int curLevel) {
    GameController* gc = GameController::gameController;
    if (!gc) {
        eng::Log::Warning("StaticSetting.getCostUpdate: no level controller; the start cost is shown");
        return std::to_string(kStartCost);
    }
    const auto row = std::find_if(std::begin(kCostTable), std::end(kCostTable),
                                  [curLevel](const CostRow& r) { return r.level == curLevel; });
    if (row != std::end(kCostTable)) {
        gc->CurrCostUpdate = row->cost;
        gc->LastCostUpdate = row->previous;
    } else {
        // The current cost is read before either text is overwritten, because it becomes the
        // previous cost of the next call.
        const long long current = CostValue(gc->CurrCostUpdate);
        // The sum is done in long long and then limited to 0 up to the largest int, so the stored
        // text still fits an int.
        const long long next = std::clamp(2 * current - CostValue(gc->LastCostUpdate), 0LL,
                                          static_cast<long long>(std::numeric_limits<int>::max()));
        gc->LastCostUpdate = std::to_string(std::clamp(current, 0LL, static_cast<long long>(std::numeric_limits<int>::max())));
        gc->CurrCostUpdate = std::to_string(next);
    }
    gc->saveGame();
    return gc->CurrCostUpdate;
}

// Builds the order in fixed stages: skins 1 and 5, one random rifle, skin 11, then the remaining
// rifles and skins in turn. Items already unlocked are left out at every stage.
std::vector<std::string> StaticSetting::getQueueBandle(const std::vector<bool>& p_skin,
                                                       const std::vector<bool>& p_rifle) {
    std::vector<bool> skins = p_skin;
    std::vector<std::string> queue;
    for (size_t fixed : {size_t{1}, size_t{5}}) {
        if (Locked(skins, fixed)) {
            queue.push_back("skin," + std::to_string(fixed));
            // Marking the skin in the local copy keeps the later pool from queueing it a second
            // time.
            skins[fixed] = true;
        }
    }
    std::vector<std::string> rifles;
    for (size_t i = 0; i < p_rifle.size(); ++i)
        if (!p_rifle[i]) rifles.push_back("rifle," + std::to_string(i));
    // A lone rifle needs no random draw. In both branches the rifle leaves the list, so the loop
    // below cannot repeat it.
    if (rifles.size() == 1) {
        queue.push_back(rifles.front());
        rifles.clear();
    } else if (rifles.size() > 1) {
        queue.push_back(TakeRandom(rifles));
    }
    if (Locked(skins, 11)) {
        queue.push_back("skin,11");
        skins[11] = true;
    }
    std::vector<std::string> skinPool;
    for (size_t i = 0; i < skins.size(); ++i)
        if (!skins[i]) skinPool.push_back("skin," + std::to_string(i));
    bool rifleTurn = true;
    while (!rifles.empty() || !skinPool.empty()) {
        // A rifle is taken on its turn or when no skins are left, otherwise a skin. The loop
        // condition ensures that the chosen side has an entry, and each pass removes one, so the
        // loop ends. With two rifles and one skin left the order is rifle, skin, rifle.
        std::vector<std::string>& side = (rifleTurn && !rifles.empty()) || skinPool.empty() ? rifles : skinPool;
        queue.push_back(TakeRandom(side));
        rifleTurn = !rifleTurn;
    }
    return queue;
}

}  // namespace tg
