/*
 * Computes three tables from formulas in the level, one row per level, so level L sits at index L
 * - 1. Each Init clears the rows first, which makes a repeated call give the same table.
 */
#include "game/ConfigTypes.h"

#include <cstdio>

namespace tg::ConfigTypes {

namespace {

constexpr int kRows = 99;

std::chrono::sys_seconds At(int hour, int minute, int second) {
    using namespace std::chrono;
    return sys_days{year{2021} / May / 23} + hours{hour} + minutes{minute} + seconds{second};
}

// Whole units and a fraction of `digits` decimals ("2.63", "1.918").
std::string Decimal(int scaled, int digits) {
    // The fraction is padded with zeros: 205 with two digits gives "2.05", not "2.5".
    const int unit = digits == 2 ? 100 : 1000;
    char text[16];
    std::snprintf(text, sizeof text, digits == 2 ? "%d.%02d" : "%d.%03d", scaled / unit, scaled % unit);
    return text;
}

}  // namespace

void SheetEnemyTanks::Init() {
    updated = At(14, 18, 6);
    labels = {"level", "health", "damage"};
    _rows.clear();
    // Level 1 stands outside the line that starts at level 2, which would give it 1820 and 77.
    _rows.push_back({1, 1680, 50});
    for (int L = 2; L <= kRows; ++L) _rows.push_back({L, 1960 + 140 * (L - 2), 104 + 27 * (L - 2)});
}

void SheetHeroTank::Init() {
    updated = At(14, 18, 7);
    labels = {"level", "health", "damage", "reload"};
    _rows.clear();
    // Reload falls to "1.93" at level 11, then from "1.918" at level 12 to "1.831" at level 99.
    for (int L = 1; L <= kRows; ++L) {
        // Hundredths down to level 11, thousandths after.
        const std::string reload = L <= 11 ? Decimal(263 - 7 * (L - 1), 2) : Decimal(1918 - (L - 12), 3);
        _rows.push_back({L, 1500 + 250 * L, 560 + 100 * L, reload});
    }
}

void SheetRewardAndIncr::Init() {
    updated = At(14, 18, 7);
    labels = {"level", "rewarForLevel", "coefficientReward", "incrHealth", "incrDamage", "incrReload", "coefficientIncr"};
    _rows.clear();
    for (int L = 1; L <= kRows; ++L) {
        // Level 3 gives a reward of 3 * 182 = 546 and increments of 3 * 100 = 300.
        const int coefficientReward = 179 + L;
        const int coefficientIncr = 30 * (L - 1) + 40;
        const int incr = L * coefficientIncr;
        _rows.push_back({L, L * coefficientReward, coefficientReward, incr, incr, incr, coefficientIncr});
    }
}

}  // namespace tg::ConfigTypes
