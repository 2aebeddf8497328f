/*
 * Runs two components through ClaimSingleton under each mode of the table and checks who holds the
 * instance, whether the first moves to the persistent scene, and whether the second's object
 * survives a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct Solo : Component {
    static inline Ref<Solo> instance;
    static inline SingletonMode mode = SingletonMode::FirstWinsPersistent;
    bool kept = false;
    void Awake() override { kept = ClaimSingleton(instance, this, mode); }
};

TEST(Singleton, FirstWinsAndNewestWins) {
    struct Case {
        SingletonMode mode;
        bool secondKept;
        bool firstPersistent;
    };
    for (Case c : {Case{SingletonMode::FirstWinsPersistent, false, true},
                   Case{SingletonMode::FirstWinsNotKept, false, false}, Case{SingletonMode::NewestWins, true, false}}) {
        World world;
        Solo::mode = c.mode;
        // The static handle outlives each iteration's world, so every case starts by emptying it.
        Solo::instance = nullptr;
        Solo* a = GameObject::Create("a")->AddComponent<Solo>();
        Solo* b = GameObject::Create("b")->AddComponent<Solo>();
        Ref<GameObject> bObj(b->gameObject());
        // Holds under NewestWins too: kept records the result of a's own Awake and is not updated
        // when b takes over.
        EXPECT_TRUE(a->kept);
        EXPECT_EQ(b->kept, c.secondKept);
        EXPECT_EQ(Solo::instance.get(), c.secondKept ? b : a);
        EXPECT_EQ(a->gameObject()->scene() == &world.persistentScene(), c.firstPersistent);
        // The losing object is removed during a frame, so b->kept can still be read above.
        world.Frame(0.02);
        EXPECT_EQ(static_cast<bool>(bObj), c.secondKept);
    }
}

}  // namespace
}  // namespace eng
