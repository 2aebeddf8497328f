// The hero-tank catalogue of the resource folder "HeroTanks" loads cleanly.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/scene/Resources.h"
#include "engine/core/World.h"
#include "hero/HeroTanks.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tg {
namespace {

// The log capture is in place before the loading starts, so whatever the loader reports along the
// way is turned into a failure further down.
TEST(HeroTanksCatalogue, EveryTankLoadsWithItsModelAndController) {
    eng::Files::ResetForTest();
    eng::World world;
    eng::LogCapture log;
    std::set<int> ids;
    std::map<int, int> fillBoxIdByLevel;
    for (const auto& t : eng::Resources::LoadAllTemplates("HeroTanks")) {
        eng::GameObject* go = eng::Instantiate(t);
        ASSERT_TRUE(go) << t->path;
        auto* entry = go->GetComponent<HeroTanks>();
        ASSERT_TRUE(entry) << t->path;
        ids.insert(entry->id);
        // Level 0 means the tank is not tied to a fill box, so the checks on price and perk count
        // are skipped for it.
        if (entry->filBoxOnLevel != 0) {
            // emplace refuses a key it already holds, so two tanks claiming the same fill-box
            // level fail here with the path of the second.
            EXPECT_TRUE(fillBoxIdByLevel.emplace(entry->filBoxOnLevel, entry->id).second) << t->path;
            EXPECT_EQ(entry->price, 0) << "a fill-box tank is not for sale: " << t->path;
            EXPECT_GE(entry->GetCountTankPerksList(), 1) << t->path;
            EXPECT_LE(entry->GetCountTankPerksList(), 4) << t->path;
        }
        EXPECT_TRUE(entry->gameTank) << t->path;
        EXPECT_TRUE(entry->animationController) << t->path;
        EXPECT_TRUE(entry->tankIco) << t->path;
    }
    for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;
    // The comparison is exact in both directions: a tank added to or removed from the folder must
    // be matched here, and in the map below if it has a fill-box level.
    EXPECT_EQ(ids, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}));
    // One fill-box tank for each fill-box level up to 69; the tanks for sale have none.
    EXPECT_EQ(fillBoxIdByLevel, (std::map<int, int>{{3, 3}, {8, 4}, {15, 5}, {24, 6}, {33, 7}, {42, 8}, {51, 9},
                                                   {60, 10}, {69, 11}}));
}

}  // namespace
}  // namespace tg
