// The hero-tank catalogue of the resource folder "HeroTanks" loads cleanly.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Resources.h"
#include "engine/core/World.h"
#include "hero/HeroTanks.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tg {
namespace {

TEST(HeroTanksCatalogue, EveryTankLoadsWithItsModelAndController) {
    eng::Files::ResetForTest();
    eng::World world;
    eng::LogCapture log;
    std::set<int> ids;
    for (const auto& t : eng::Resources::LoadAllTemplates("HeroTanks")) {
        eng::GameObject* go = eng::Instantiate(t);
        ASSERT_TRUE(go) << t->path;
        auto* entry = go->GetComponent<HeroTanks>();
        ASSERT_TRUE(entry) << t->path;
        ids.insert(entry->id);
        EXPECT_TRUE(entry->gameTank) << t->path;
        EXPECT_TRUE(entry->animationController) << t->path;
        EXPECT_TRUE(entry->tankIco) << t->path;
    }
    for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;
    EXPECT_EQ(ids, (std::set<int>{2, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}));
}

}  // namespace
}  // namespace tg
