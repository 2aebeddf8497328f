/*
 * Checks the rules and constants of StaticSetting with plain values, mostly as tables of input and
 * expected result. No controller or record is built, so each test stands on its own. Tests that
 * depend on random draws seed the generator first, and the device test resets the global device
 * state it changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "platform/Device.h"
#include "sniper/StaticSetting.h"

namespace tg {
namespace {

TEST(StaticSetting, Constants) {
    EXPECT_EQ(StaticSetting::GameFileName, "sniper_relase");
    EXPECT_EQ(StaticSetting::MaxLevel, 90);
    EXPECT_EQ(StaticSetting::LevelLoop, 60);
    EXPECT_FALSE(StaticSetting::DevMenuEnable);
    // Entry 0 is a filler, so entries 1 to 37 line up with level numbers; the fill box below
    // changes its rule at 38.
    EXPECT_EQ(StaticSetting::LevelSetting.size(), 38u);
    EXPECT_EQ(StaticSetting::LevelSetting[0], "null");
}

TEST(StaticSetting, LevelNames) {
    // 91 keeps its own number here; going back by 60 is the loader's step, not this function's.
    const std::pair<int, const char*> cases[] = {
        {1, "level_1"},        {3, "level_3"},         {4, "level_4(b)"},  {15, "level_15(Boss)"},
        {16, "level_16"},      {57, "level_57(b)"},    {58, "level_58"},   {87, "level_87(b)"},
        {90, "level_90(Boss)"}, {91, "level_91"},
    };
    for (auto [n, name] : cases) EXPECT_EQ(StaticSetting::getLevelName(n), name);
}

TEST(StaticSetting, MoneyForLevel) {
    // The extra is not a plain share of the base: from 5.0 to 6.0 each half step adds 10, and a
    // base of 0 still pays 10.
    const std::tuple<int, float, int> cases[] = {{100, 5.0f, 140}, {100, 5.5f, 150}, {100, 6.0f, 160},
                                                 {100, 0.0f, 100}, {0, 1.0f, 10},     {100, 1.5f, 110}};
    for (auto [base, m, want] : cases) EXPECT_EQ(StaticSetting::getMoneyForLevel(base, m), want) << m;
}

TEST(StaticSetting, HeadShotBonusStaysInItsRange) {
    eng::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int bonus = StaticSetting::getMoneyHeadShotForLevel(1000, 3);  // (r + 15) % of 1000
        EXPECT_GE(bonus, 160);
        EXPECT_LE(bonus, 190);
        seen.insert(bonus);
    }
    // One percent of 1000 is 10 and r runs from 1 to 4, so the results are 160, 170, 180 and 190;
    // 200 draws are plenty to meet all four.
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 50; ++i) {
        const int capped = StaticSetting::getMoneyHeadShotForLevel(100, 100);  // 5 x 100 capped at 40
        EXPECT_GE(capped, 41);
        EXPECT_LE(capped, 44);
        const int none = StaticSetting::getMoneyHeadShotForLevel(100, -3);  // negative counts as 0
        EXPECT_GE(none, 1);
        EXPECT_LE(none, 4);
    }
}

TEST(StaticSetting, TabletTest) {
    eng::Device::ResetForTest();
    eng::Device::SetResolution(1080, 1920);
    EXPECT_FALSE(StaticSetting::isTable());
    eng::Device::SetResolution(1536, 2048);
    EXPECT_TRUE(StaticSetting::isTable());
    eng::Device::ResetForTest();
}

TEST(StaticSetting, FillBoxSteps) {
    // A word other than "start" counts as the end. From 38 on the result is the place in a run of
    // eight: 38 gives 1, 45 gives 8 and 46 gives 1 again. Zero and below come back unchanged.
    const std::tuple<int, const char*, int> cases[] = {
        {3, "start", 66}, {3, "end", 100}, {3, "anything", 100}, {28, "start", 48}, {37, "start", 90},
        {38, "start", 1}, {45, "end", 8},  {46, "start", 1},     {0, "start", 0},   {-3, "start", -3},
    };
    for (auto [level, which, want] : cases)
        EXPECT_EQ(StaticSetting::getCurrLevelFilBoxProcent(level, which), want) << level << which;
}

TEST(StaticSetting, UpgradeStep) {
    // Steps run from 1 to 4 and start over, so 5 gives 1 and 8 gives 4.
    const std::pair<int, int> cases[] = {{1, 1}, {4, 4}, {5, 1}, {8, 4}, {9, 1}, {0, 0}, {-2, -2}};
    for (auto [in, want] : cases) EXPECT_EQ(StaticSetting::getCurrLevelUpdate(in), want) << in;
}

TEST(StaticSetting, RewardQueue) {
    // Everything unlocked: nothing to hand out; only skin 11 locked: just it.
    EXPECT_TRUE(StaticSetting::getQueueBandle(std::vector<bool>(12, true), std::vector<bool>(12, true)).empty());
    std::vector<bool> skins(12, true);
    skins[11] = false;
    EXPECT_EQ(StaticSetting::getQueueBandle(skins, std::vector<bool>(12, true)), std::vector<std::string>{"skin,11"});

    // Everything locked: fixed head, then rifles and skins alternately, each once.
    for (uint64_t seed : {1u, 2u, 3u}) {
        eng::Random::InitState(seed);
        const std::vector<bool> lockedSkins(12, false), lockedRifles(12, false);
        auto q = StaticSetting::getQueueBandle(lockedSkins, lockedRifles);
        ASSERT_EQ(q.size(), 24u);
        EXPECT_EQ(q[0], "skin,1");
        EXPECT_EQ(q[1], "skin,5");
        EXPECT_EQ(q[2].rfind("rifle,", 0), 0u);
        EXPECT_EQ(q[3], "skin,11");
        // Entries 4 to 21 are the 18 alternating ones, with a rifle at each even index; 22 and 23
        // are the last two rifles.
        for (size_t i = 4; i < q.size(); ++i) {
            // After the head: 11 rifles and 9 skins left, alternating from a rifle
            // until the skins run out.
            const bool rifleExpected = i < 4 + 18 ? (i - 4) % 2 == 0 : true;
            EXPECT_EQ(q[i].rfind("rifle,", 0) == 0, rifleExpected) << i << " " << q[i];
        }
        // 24 distinct names out of 2 x 12 items mean that none is missing, index 0 included.
        EXPECT_EQ(std::set<std::string>(q.begin(), q.end()).size(), 24u);
        EXPECT_EQ(lockedSkins, std::vector<bool>(12, false));  // inputs untouched
    }
    // A single locked rifle is taken as it is.
    std::vector<bool> rifles(12, true);
    rifles[7] = false;
    EXPECT_EQ(StaticSetting::getQueueBandle(std::vector<bool>(12, true), rifles), std::vector<std::string>{"rifle,7"});
}

}  // namespace
}  // namespace tg
