// Stats of a hero tank as a pure function of its perks and the saved bonuses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "hero/HeroTanks.h"
#include "platform/Log.h"

namespace tg {
namespace {

using P = HeroTanks::Perks;

// The perks and saved bonuses go in, the expected stats come out. A bonus is a percentage for each
// perk level, except for bullets, where every level adds one round to startBullets.
struct StatsCase {
    const char* what;
    std::vector<HeroTanks::TankPerks> perks;
    int healthBonus, damageBonus, reloadBonus, startBullets;
    float health, damage, reload;
    int magazine;
};

class HeroStatsTest : public ::testing::TestWithParam<StatsCase> {
protected:
    // Game objects are created in a world, so it has to live as long as the test body.
    eng::World world;
};

TEST_P(HeroStatsTest, FromPerksAndBonuses) {
    const StatsCase& c = GetParam();
    auto* tank = eng::GameObject::Create("Tank")->AddComponent<HeroTanks>();
    tank->tankPerks = c.perks;
    // The values are passed in as a local object and the shared MainValues::mv is left alone,
    // which keeps the rows independent of each other.
    MainValues mv;
    mv.healthPerkBonus = c.healthBonus;
    mv.damagePerkBonus = c.damageBonus;
    mv.reloadPerkBonus = c.reloadBonus;
    mv.startBullets = c.startBullets;
    eng::LogCapture log;
    const Hero::Stats s = Hero::ComputeStats(tank, mv);
    // Health and damage are compared exactly because they come out as whole numbers; the reload
    // time is a fraction and gets a float tolerance.
    EXPECT_EQ(s.maxHealth, c.health) << c.what;
    EXPECT_EQ(s.maxDamage, c.damage) << c.what;
    EXPECT_FLOAT_EQ(s.maxReload, c.reload) << c.what;
    EXPECT_EQ(s.bulletsMax, c.magazine) << c.what;
}

// The worked example goes 1500 * (1 + 2 * 0.25) = 2250, 560 * 1.2 = 672, 1.89 * (1 - 3 * 0.12) =
// 1.2096 and 4 + 2 = 6. One damage perk at 3% gives 576.8, rounded to 577. Nine reload perks would
// give 1 - 9 * 0.12 = -0.08, a negative time, so kMinReload takes over; seven leave 1.89 * 0.16 =
// 0.3024, which is above the minimum and kept.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroStatsTest,
    ::testing::Values(
        StatsCase{"no perks", {}, 25, 20, 12, 4, 1500, 560, 1.89f, 4},
        StatsCase{"no perks, other start magazine", {}, 25, 20, 12, 7, 1500, 560, 1.89f, 7},
        StatsCase{"worked example",
                  {{"h", P::Health, 2}, {"d", P::Damage, 1}, {"r", P::Reload, 3}, {"b", P::Bullet, 2}},
                  25, 20, 12, 4, 2250, 672, 1.2096f, 6},
        StatsCase{"576.8 rounds to 577", {{"d", P::Damage, 1}}, 25, 3, 12, 4, 1500, 577, 1.89f, 4},
        StatsCase{"half rounds up to even", {{"d", P::Damage, 3}}, 25, 62382, 12, 4, 1500, 1048578, 1.89f, 4},
        StatsCase{"half rounds down to even", {{"d", P::Damage, 3}}, 25, 93623, 12, 4, 1500, 1573426, 1.89f, 4},
        StatsCase{"last entry of a kind counts", {{"a", P::Health, 3}, {"b", P::Health, 1}}, 25, 20, 12, 4,
                  1875, 560, 1.89f, 4},
        StatsCase{"entries of other kinds between", {{"a", P::Bullet, 5}, {"b", P::Damage, 1}, {"c", P::Bullet, 1}},
                  25, 20, 12, 4, 1500, 672, 1.89f, 5},
        StatsCase{"many reload perks keep a positive reload", {{"r", P::Reload, 9}}, 25, 20, 12, 4, 1500, 560,
                  Hero::kMinReload, 4},
        StatsCase{"huge reload bonus", {{"r", P::Reload, 1}}, 25, 20, 100000, 4, 1500, 560, Hero::kMinReload, 4},
        StatsCase{"reload just above the minimum is kept", {{"r", P::Reload, 7}}, 25, 20, 12, 4, 1500, 560,
                  12 * -0.0189f * 7 + 1.89f, 4},
        StatsCase{"an empty magazine is raised to one", {}, 25, 20, 12, 0, 1500, 560, 1.89f, 1}));

// A null tank is valid input and gives the same result as a tank without perks, with the magazine
// taken from the defaults of MainValues.
TEST(HeroStats, NoTankGivesTheBaseStats) {
    const Hero::Stats s = Hero::ComputeStats(nullptr, MainValues{});
    EXPECT_EQ(s.maxHealth, 1500);
    EXPECT_EQ(s.maxDamage, 560);
    EXPECT_FLOAT_EQ(s.maxReload, 1.89f);
    EXPECT_EQ(s.bulletsMax, 4);
}

// Entries of one kind do not add up; the last one wins. Health 3 followed by 1 counts as 1, and
// Reload 2 followed by 0 counts as 0, so a closing zero cancels earlier levels. A kind that is
// absent, or an empty list, also gives 0.
TEST(HeroTanksPerks, CountIsTheLastEntryOfItsKind) {
    const std::vector<HeroTanks::TankPerks> perks{
        {"a", P::Health, 3}, {"b", P::Reload, 2}, {"c", P::Health, 1}, {"d", P::Reload, 0}};
    EXPECT_EQ(HeroTanks::PerkCount(perks, P::Health), 1);
    EXPECT_EQ(HeroTanks::PerkCount(perks, P::Reload), 0);
    EXPECT_EQ(HeroTanks::PerkCount(perks, P::Damage), 0);
    EXPECT_EQ(HeroTanks::PerkCount({}, P::Bullet), 0);
}

}  // namespace
}  // namespace tg
