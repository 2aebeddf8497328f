/*
 * Compares chosen rows of the game's tables with known numbers, then walks one table with its
 * enumerator. Both tests read the shared Config::Get() object. The position they move belongs to
 * an enumerator held by the test itself.
 */
#include <gtest/gtest.h>

#include "game/Config.h"

namespace tg {
namespace {

using namespace std::chrono;

TEST(ConfigTypes, SheetRows) {
    const Config& c = Config::Get();
    // The lengths are asserted, not just expected, because the checks below index as far as row
    // 98.
    ASSERT_EQ(c.enemyTanks.Length(), 99);
    ASSERT_EQ(c.heroTank.Length(), 99);
    ASSERT_EQ(c.rewardAndIncr.Length(), 99);

    const std::tuple<int, int, int> enemy[] = {{1, 1680, 50}, {2, 1960, 104}, {3, 2100, 131}, {99, 15540, 2723}};
    for (auto [L, health, damage] : enemy) {
        EXPECT_EQ(c.enemyTanks[L - 1].level, L);
        EXPECT_EQ(c.enemyTanks[L - 1].health, health);
        EXPECT_EQ(c.enemyTanks[L - 1].damage, damage);
    }
    const std::tuple<int, const char*> reload[] = {{1, "2.63"}, {2, "2.56"}, {11, "1.93"},
                                                   {12, "1.918"}, {13, "1.917"}, {99, "1.831"}};
    for (auto [L, text] : reload) EXPECT_EQ(c.heroTank[L - 1].reload, text) << L;
    EXPECT_EQ(c.heroTank[0].health, 1750);
    EXPECT_EQ(c.heroTank[0].damage, 660);
    // This gives 26250. The same formula gives 1750 for level 1, as checked above.
    EXPECT_EQ(c.heroTank[98].health, 1500 + 250 * 99);

    // Each increment is the level times coefficientIncr. For level 3 the coefficient is 30 * 2 +
    // 40 = 100, so the increment is 300, while the reward is 3 * 182 = 546.
    const int incr[] = {40, 140, 300, 520};
    for (int L = 1; L <= 4; ++L) {
        const auto& row = c.rewardAndIncr[L - 1];
        EXPECT_EQ(row.incrHealth, incr[L - 1]);
        EXPECT_EQ(row.incrDamage, incr[L - 1]);
        EXPECT_EQ(row.incrReload, incr[L - 1]);
        EXPECT_EQ(row.coefficientReward, 179 + L);
        EXPECT_EQ(row.rewarForLevel, L * (179 + L));
        EXPECT_EQ(row.coefficientIncr, 30 * (L - 1) + 40);
    }
    EXPECT_EQ(c.rewardAndIncr.labels[1], "rewarForLevel");
    EXPECT_EQ(c.enemyTanks.updated, sys_days{2021y / May / 23} + 14h + 18min + 6s);
    EXPECT_EQ(c.heroTank.updated, sys_days{2021y / May / 23} + 14h + 18min + 7s);
    EXPECT_EQ(c.rewardAndIncr.updated, c.heroTank.updated);
    EXPECT_EQ(c.enemyTanks[99].level, 0);  // out of range: an empty row
}

TEST(ConfigTypes, EnumeratorVisitsEveryRowOnce) {
    auto e = Config::Get().heroTank.GetEnumerator();
    // The enumerator starts before the first row, so MoveNext must come before Current.
    EXPECT_EQ(e.Position(), -1);
    int count = 0;
    while (e.MoveNext()) {
        ++count;
        EXPECT_EQ(e.Current().level, count);
    }
    EXPECT_EQ(count, 99);
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    EXPECT_EQ(e.Position(), -1);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().level, 1);
    EXPECT_EQ(Config::Get().enemyTanks.ToArray().size(), 99u);
    // The row is random, so just its range can be checked.
    const int L = Config::Get().enemyTanks.Random().level;
    EXPECT_GE(L, 1);
    EXPECT_LE(L, 99);
}

}  // namespace
}  // namespace tg
