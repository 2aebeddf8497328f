/*
 * Checks how pooled coins fly from a start to an end point, how they vanish, and which kind of
 * coin changes the balance. The burst tests build a small pool, launch from it and count the coins
 * still active after a given game time. A burst is pure decoration and leaves the balance alone,
 * while the single MoneyMove coin credits its weight when it arrives. Speeds and directions are
 * pinned where a test needs an exact distance or moment.
 */
#include <gtest/gtest.h>

#include "screens/MoneyMove.h"
#include "screens/MoneySpawn.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

class CoinTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Clears the static state so that a pool from an earlier test cannot carry over.
        MoneySpawn::ResetStaticsForTest();
    }
    // Creates the pool and both end points. The frame of zero length lets the new components start
    // without using up flight time.
    MoneySpawn* MakePool(int coins) {
        MoneySpawn* spawn = CoinPool(coins);
        start = eng::GameObject::Create("Start")->transform();
        end = eng::GameObject::Create("End")->transform();
        end->SetPosition(eng::Vector3(300, 800, 0));
        world.Frame(0.0);
        return spawn;
    }
    int Flying(const MoneySpawn* spawn) const {
        int n = 0;
        for (const auto& m : spawn->moneyList) n += m.transform->gameObject()->activeSelf();
        return n;
    }
    eng::Transform* start = nullptr;
    eng::Transform* end = nullptr;
};

// A request larger than the pool is cut to its size: ten coins from a pool of four launch four.
TEST_F(CoinTest, BurstLaunchesAtMostThePool) {
    MoneySpawn* spawn = MakePool(4);
    ASSERT_EQ(spawn->moneyList.size(), 4u);
    struct Case {
        int count, flying;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{10, 4}}) {
        SCOPED_TRACE(c.count);
        // Coins of the previous case would still be flying and would be counted, so all are
        // switched off first.
        for (auto& m : spawn->moneyList) m.transform->gameObject()->SetActive(false);
        spawn->SpawnMoney(start, end, c.count);
        EXPECT_EQ(Flying(spawn), c.flying);
    }
}

TEST_F(CoinTest, SpeedFollowsTheScreenHeight) {
    for (int height : {1080, 1920}) {
        SCOPED_TRACE(height);
        // The resolution must be set before the pool is made, because speedAdjust is checked right
        // after its creation.
        eng::Device::SetResolution(height * 9 / 16, height);
        MoneySpawn* spawn = MakePool(1);
        EXPECT_FLOAT_EQ(spawn->speedAdjust, static_cast<float>(height) / 1920.0f);
        // With both limits equal the speed is exactly 600. In 0.1 s a coin covers 60 units at
        // height 1920 and 33.75 at 1080, where the factor is 0.5625.
        spawn->speed = spawn->speedMax = 600;
        spawn->SpawnMoney(start, end, 1);
        world.Frame(0.1);
        const float moved = (spawn->moneyList[0].transform->position() - start->position()).magnitude();
        EXPECT_NEAR(moved, 60.0f * spawn->speedAdjust, 0.01f);
    }
}

// The coins have no speed and stay 10 units from the target. They are still there at 0.3 s and
// gone at 0.5 s, so closeness counts only after the free flight.
TEST_F(CoinTest, CoinCloseToTheTargetVanishesWhenFreeFlightEnds) {
    MoneySpawn* spawn = MakePool(2);
    spawn->speed = spawn->speedMax = 0;
    spawn->acceleration = 0;
    end->SetPosition(start->position() + eng::Vector3(10, 0, 0));  // q = 100
    spawn->SpawnMoney(start, end, 2);
    world.RunSeconds(0.3);
    EXPECT_EQ(Flying(spawn), 2);
    world.RunSeconds(0.2);
    EXPECT_EQ(Flying(spawn), 0);
}

TEST_F(CoinTest, CoinMovingAwayFromTheTargetVanishes) {
    MoneySpawn* spawn = MakePool(1);
    spawn->speed = spawn->speedMax = 100;
    spawn->directionChangeSpeed = 0;  // it never turns
    spawn->acceleration = 0;
    end->SetPosition(start->position() + eng::Vector3(100, 0, 0));
    spawn->SpawnMoney(start, end, 1);
    // Set after the launch, because SpawnMoney gives the coin its own direction.
    spawn->moneyList[0].direction = eng::Vector3(-1, 0, 0);
    world.RunSeconds(0.4);
    EXPECT_EQ(Flying(spawn), 1);
    world.RunSeconds(0.1);
    EXPECT_EQ(Flying(spawn), 0);
}

TEST_F(CoinTest, BurstHomesOntoTheCounterAndCreditsNothing) {
    MainValues::mv->coins = 50;
    MoneySpawn* spawn = MakePool(6);
    spawn->SpawnMoney(start, end, 6);
    world.RunSeconds(0.2);
    EXPECT_EQ(Flying(spawn), 6);
    world.RunSeconds(6.0);
    EXPECT_EQ(Flying(spawn), 0);
    EXPECT_EQ(MainValues::mv->coins, 50);
}

// A new burst takes coins from the front of the list even if they are in flight. Asking for one
// moves coin 0 back to the start and leaves coins 1 and 2 on their way.
TEST_F(CoinTest, NewBurstRelaunchesCoinsInFlight) {
    MoneySpawn* spawn = MakePool(3);
    spawn->SpawnMoney(start, end, 3);
    world.RunSeconds(0.2);
    spawn->SpawnMoney(start, end, 1);
    // Back at the start; the new sequence's first step has already moved it a little.
    EXPECT_LT((spawn->moneyList[0].transform->position() - start->position()).magnitude(), 30.0f);
    EXPECT_GT((spawn->moneyList[1].transform->position() - start->position()).magnitude(), 100.0f);
    EXPECT_EQ(Flying(spawn), 3) << "the others fly on";
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

class CoinMoveTest : public test::ScreenFixture {};

TEST_F(CoinMoveTest, SingleCoinCreditsItsWeightOnArrival) {
    MainValues::mv->coins = 5;
    auto* go = eng::GameObject::Create("Money");
    // The coin stays inactive until weight, target and speed are set, so it does not move with
    // half of its values.
    go->SetActive(false);
    auto* move = go->AddComponent<MoneyMove>();
    move->CoinWeight(10);
    move->CollectPoint(eng::Vector3(300, 0, 0));
    move->Speed(400);
    go->SetActive(true);
    // The reference turns false when the coin is destroyed, which a raw pointer could not show.
    const eng::Ref<eng::GameObject> coin(go);
    world.RunSeconds(3.0);
    EXPECT_FALSE(coin);
    EXPECT_EQ(MainValues::mv->coins, 15);
}

}  // namespace
}  // namespace tg
