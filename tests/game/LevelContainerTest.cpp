/*
 * Checks how LevelContainer ages and removes broken-off parts and remembered impulses. The
 * component works on two static lists, partsList and lastAddForce, which the tests fill directly
 * before letting frames of a World drive it. The fixture resets the statics around each test,
 * because the lists outlive both a container and its scene. Removal is checked to the exact frame,
 * so time advances in fixed steps of 1/60 second and the expected frame counts come from the
 * component's own constants.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/air_foot/Soldier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/LevelContainer.h"

namespace tg {
namespace {

constexpr double kDt = 1.0 / 60.0;

class LevelContainerTest : public ::testing::Test {
protected:
    // The reset has to come before AddComponent, because adding the component is what makes it the
    // Instance.
    void SetUp() override {
        LevelContainer::ResetStaticsForTest();
        container = eng::GameObject::Create("LevelContainer")->AddComponent<LevelContainer>();
        parts = eng::GameObject::Create("Parts", container->transform());
        container->SetPartsContainer(parts);
    }
    // GoogleTest calls TearDown before it destroys the fixture, so the lists are emptied while the
    // world still exists and no entry outlasts the objects it refers to.
    void TearDown() override { LevelContainer::ResetStaticsForTest(); }

    // Breaks a part off now: under the parts container, listed with the current time.
    eng::GameObject* Break(const char* name, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create(name, parent ? parent : parts->transform());
        // A parts entry is the object followed by its break time; entries of lastAddForce have the
        // time first.
        LevelContainer::partsList.push_back({go, eng::Time::time()});
        return go;
    }
    // Frames at 60 per second until game time reaches t.
    void RunUntil(double t) {
        while (eng::Time::timeAsDouble() + 1e-9 < t) world.Frame(kDt);
    }
    // How many due frames a part of scale 1 shrinks before it is below the removal size.
    static int FramesToRemove() {
        // Repeats the shrink in float arithmetic: each due frame moves the scale towards 0 by the
        // fraction f, leaving x * (1 - f). Counting in double could put the crossing of
        // kRemoveScale on a different frame. The loop ends only while hideSpeed is positive.
        const float f = static_cast<float>(kDt) * LevelContainer::hideSpeed;
        float x = 1;
        int n = 0;
        while (x >= LevelContainer::kRemoveScale) {
            x = x + (0 - x) * f;
            ++n;
        }
        return n;
    }

    eng::World world;
    LevelContainer* container = nullptr;
    eng::GameObject* parts = nullptr;
};

TEST_F(LevelContainerTest, NewestContainerIsTheInstance) {
    EXPECT_EQ(LevelContainer::Instance.get(), container);
    EXPECT_EQ(container->PartsContainer(), parts);
    EXPECT_EQ(container->waitTime, 3.0f);
    // The newer container takes over as soon as it is added, with no frame in between.
    auto* next = eng::GameObject::Create("Next level")->AddComponent<LevelContainer>();
    EXPECT_EQ(LevelContainer::Instance.get(), next);
}

TEST_F(LevelContainerTest, PartKeepsItsSizeAndColliderUntilDueThenShrinksAndGoes) {
    RunUntil(10);
    eng::GameObject* part = Break("Turret piece");
    part->AddComponent<eng::BoxCollider>();
    eng::Ref<eng::GameObject> ref = part;
    // With the default wait of 3 seconds, a part broken off at 10 is due at 13.
    const float due = 10 + container->waitTime;

    // The condition looks one frame ahead, so the loop stops just before the frame that reaches
    // the due time. The slack of 1e-4 absorbs the rounding of float time.
    while (eng::Time::time() + static_cast<float>(kDt) < due - 1e-4f) {
        world.Frame(kDt);
        ASSERT_EQ(part->transform()->localScale(), eng::Vector3::one()) << eng::Time::time();
        ASSERT_TRUE(part->GetComponent<eng::BoxCollider>());
    }
    world.Frame(kDt);  // due now
    ASSERT_GE(eng::Time::time(), due - 1e-4f);
    EXPECT_LT(part->transform()->localScale().x, 1.0f);
    // The collider goes in the same frame as the first shrink, not at the final removal.
    EXPECT_FALSE(part->GetComponent<eng::BoxCollider>());

    const int frames = FramesToRemove();
    // If FramesToRemove gives n, one due frame plus these n - 2 make n - 1 shrinks, which leaves
    // the scale at or above kRemoveScale. The following frame makes shrink n and must also remove
    // the part.
    world.RunFrames(frames - 2);  // one due frame has run already
    ASSERT_TRUE(ref);
    EXPECT_GE(part->transform()->localScale().x, LevelContainer::kRemoveScale);
    world.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(LevelContainer::partsList.empty());
    EXPECT_TRUE(parts);  // only the part went
}

TEST_F(LevelContainerTest, PartsDueTogetherShrinkTogetherButGoOnePerFrame) {
    eng::Ref<eng::GameObject> a = Break("A");
    eng::Ref<eng::GameObject> b = Break("B");
    // The extra 0.001 forces a frame clearly past the due time, so the result does not hang on how
    // 3.0 rounds.
    RunUntil(container->waitTime + 0.001);
    EXPECT_EQ(a->transform()->localScale(), b->transform()->localScale());
    EXPECT_LT(a->transform()->localScale().x, 1.0f);

    // Holds B's scale from before the latest frame, so after the loop it is the scale B had just
    // before A was removed.
    float bBefore = 1;
    while (a) {
        bBefore = b->transform()->localScale().x;
        world.Frame(kDt);
    }
    ASSERT_TRUE(b);
    // B skipped the shrink of the frame in which A went, and goes in the next one.
    EXPECT_EQ(b->transform()->localScale().x, bBefore);
    EXPECT_EQ(LevelContainer::partsList.size(), 1u);
    // B was level with A, one shrink away from the limit, so a single further frame is enough to
    // remove it.
    world.Frame(kDt);
    EXPECT_FALSE(b);
    EXPECT_TRUE(LevelContainer::partsList.empty());
}

TEST_F(LevelContainerTest, RemovalTakesTheWholeOwnerWhereThereIsOne) {
    // Without a wait a part is due at once, and each row needs only its shrink frames.
    container->waitTime = 0;
    // build returns the listed part and reports through its references which object must vanish
    // with it and which must survive.
    struct Row {
        const char* what;
        std::function<eng::GameObject*(eng::GameObject*& expectGone, eng::GameObject*& expectKept)> build;
    };
    const Row rows[] = {
        {"soldier limb",
         [&](eng::GameObject*& gone, eng::GameObject*& kept) {
             auto* soldier = eng::GameObject::Create("Soldier", parts->transform());
             soldier->AddComponent<Soldier>();
             // The arm hangs below an intermediate object, so finding the soldier takes more than
             // a look at the direct parent.
             auto* hips = eng::GameObject::Create("Hips", soldier->transform());
             gone = soldier;
             kept = parts;
             return Break("Arm", hips->transform());
         }},
        {"character rig",
         [&](eng::GameObject*& gone, eng::GameObject*& kept) {
             auto* owner = eng::GameObject::Create("Pilot", parts->transform());
             auto* rig = eng::GameObject::Create("SA_Character", owner->transform());
             gone = owner;
             kept = parts;
             return Break("Leg", rig->transform());
         }},
        {"character rig at the root",
         [&](eng::GameObject*& gone, eng::GameObject*& kept) {
             // With no parent above the rig, the rig itself is the topmost thing to remove.
             auto* rig = eng::GameObject::Create("SA_Character");
             gone = rig;
             kept = parts;
             return Break("Leg", rig->transform());
         }},
        {"plain part",
         [&](eng::GameObject*& gone, eng::GameObject*& kept) {
             // An ordinary parent is not an owner: the wheel goes alone and the wreck stays.
             auto* wreck = eng::GameObject::Create("Wreck", parts->transform());
             eng::GameObject* p = Break("Wheel", wreck->transform());
             gone = p;
             kept = wreck;
             return p;
         }},
    };
    for (const Row& row : rows) {
        eng::GameObject* gone = nullptr;
        eng::GameObject* kept = nullptr;
        eng::Ref<eng::GameObject> part = row.build(gone, kept);
        // The raw pointers may dangle once frames run, so they are wrapped in references first;
        // only those can be tested afterwards.
        eng::Ref<eng::GameObject> goneRef = gone, keptRef = kept;
        world.RunFrames(FramesToRemove() + 1);
        EXPECT_FALSE(part) << row.what;
        EXPECT_FALSE(goneRef) << row.what;
        EXPECT_TRUE(keptRef) << row.what;
        EXPECT_TRUE(LevelContainer::partsList.empty()) << row.what;
    }
}

TEST_F(LevelContainerTest, ImpulsesLiveHalfASecondAndExpireOnePerFrame) {
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    RunUntil(1);
    const float t = eng::Time::time();
    for (int i = 0; i < 5; ++i) {
        auto* rb = eng::GameObject::Create("Piece")->AddComponent<eng::Rigidbody>();
        rb->SetKinematic(true);
        LevelContainer::lastAddForce.push_back({t, rb});
        bodies.push_back(rb);
    }
    // An entry whose age equals kForceMemory is still kept, hence the comparison with <=.
    while (eng::Time::time() + static_cast<float>(kDt) <= t + LevelContainer::kForceMemory) {
        world.Frame(kDt);
        ASSERT_EQ(LevelContainer::lastAddForce.size(), 5u) << eng::Time::time();
    }
    // All five share one time stamp and have expired together, yet a frame drops just one. With
    // left at 4 the list must hold bodies[1] to bodies[4].
    for (int left = 4; left >= 0; --left) {
        world.Frame(kDt);
        ASSERT_EQ(LevelContainer::lastAddForce.size(), static_cast<size_t>(left));
        // The oldest go first, in the order they were listed.
        for (int i = 0; i < left; ++i)
            EXPECT_EQ(LevelContainer::lastAddForce[static_cast<size_t>(i)].rb, bodies[static_cast<size_t>(5 - left + i)]);
    }
}

TEST_F(LevelContainerTest, EntriesWhoseObjectIsGoneAreDropped) {
    eng::GameObject* part = Break("Piece");
    auto* rb = eng::GameObject::Create("Body")->AddComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    LevelContainer::lastAddForce.push_back({eng::Time::time(), rb});
    Break("Kept");
    eng::Object::Destroy(part);
    eng::Object::Destroy(rb->gameObject());
    // Two frames are about 0.03 seconds, far less than either list's time limit, so entries vanish
    // here because their objects are gone and not because of age.
    world.RunFrames(2);
    ASSERT_EQ(LevelContainer::partsList.size(), 1u);
    EXPECT_EQ(LevelContainer::partsList[0].part->name(), "Kept");
    EXPECT_TRUE(LevelContainer::lastAddForce.empty());
}

TEST_F(LevelContainerTest, ListsOutliveTheSceneButNotItsObjects) {
    Break("Old level piece");
    auto* rb = eng::GameObject::Create("Old body")->AddComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    LevelContainer::lastAddForce.push_back({eng::Time::time(), rb});
    world.RunFrames(1);

    // The fixture's container and parts belong to the old scene, so the rest of the test uses only
    // next and nextParts.
    world.BeginNewScene("Level_2", 2);
    auto* next = eng::GameObject::Create("LevelContainer")->AddComponent<LevelContainer>();
    auto* nextParts = eng::GameObject::Create("Parts", next->transform());
    next->SetPartsContainer(nextParts);
    auto* fresh = eng::GameObject::Create("New piece", nextParts->transform());
    LevelContainer::partsList.push_back({fresh, eng::Time::time()});
    // The old piece is listed ahead of the new one; a single frame must drop it and leave the new
    // entry at index 0.
    world.RunFrames(1);

    EXPECT_EQ(LevelContainer::Instance.get(), next);
    ASSERT_EQ(LevelContainer::partsList.size(), 1u);
    EXPECT_EQ(LevelContainer::partsList[0].part.get(), fresh);
    EXPECT_TRUE(LevelContainer::lastAddForce.empty());
}

}  // namespace
}  // namespace tg
