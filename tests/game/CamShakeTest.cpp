/*
 * Drives CamShake rigs frame by frame and compares their public fields and their transform with
 * worked-out values. A rig has six channels, position and rotation on x, y and z, each with its
 * own amplitude, speed, duration, random target and decay factor. A request starts channels or is
 * turned down by what is already running; the swing then decays, and the rig returns to rest.
 * Targets come from the shared random generator, so tests reseed it to predict them, and the
 * static rig and hero references are cleared around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/CamShake.h"
#include "hero/Hero.h"
#include "platform/Log.h"

namespace tg {
namespace {

using eng::Vector3;

constexpr double kDt = 1.0 / 60.0;
const Vector3 kZero = Vector3::zero();

// Signed local Euler angle in (-180, 180].
float Signed(float deg) { return deg > 180 ? deg - 360 : deg; }

class CamShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CamShake::ResetStaticsForTest();
        Hero::ResetStaticsForTest();
        eng::Random::InitState(777);
    }
    void TearDown() override {
        CamShake::ResetStaticsForTest();
        Hero::ResetStaticsForTest();
    }
    CamShake* MakeRig(const char* name, Vector3 local = kZero) {
        auto* go = eng::GameObject::Create(name);
        // The position has to be set before the component is added, because CamShake records its
        // rest position when it is created.
        go->transform()->SetLocalPosition(local);
        return go->AddComponent<CamShake>();
    }
    // A channel keeps its flag during the return as well as the shake, so no flag set means the
    // rig is fully at rest.
    bool AnyFlag(const CamShake* s) {
        return s->isShakingX || s->isShakingY || s->isShakingZ || s->isRotatingX || s->isRotatingY || s->isRotatingZ;
    }
    // Runs until every channel is back at rest; false if that takes longer than `limit` seconds.
    bool RunToRest(const CamShake* s, double limit = 10) {
        // The limit is counted in game time from this call, so it keeps a shake that fails to end
        // from hanging the test.
        const double end = eng::Time::timeAsDouble() + limit;
        while (AnyFlag(s)) {
            if (eng::Time::timeAsDouble() > end) return false;
            world.Frame(kDt);
        }
        return true;
    }

    eng::LogCapture log;
    eng::World world;
};

// The object's name picks the slot: one containing "House" becomes InstanceHouse, anything else
// Instance. Each slot is replaced by the newest rig of its sort without touching the other.
TEST_F(CamShakeTest, HouseRigAndMainRigAreSeparateAndTheNewestWins) {
    CamShake* main = MakeRig("ShakeContainer");
    CamShake* house = MakeRig("HouseShakeContainer");
    EXPECT_EQ(CamShake::Instance.get(), main);
    EXPECT_EQ(CamShake::InstanceHouse.get(), house);

    CamShake* lower = MakeRig("house rig");  // the test is case-sensitive
    EXPECT_EQ(CamShake::Instance.get(), lower);
    EXPECT_EQ(CamShake::InstanceHouse.get(), house);
    CamShake* newerHouse = MakeRig("House2");
    EXPECT_EQ(CamShake::InstanceHouse.get(), newerHouse);
    EXPECT_EQ(CamShake::Instance.get(), lower);
}

TEST_F(CamShakeTest, RecordsItsRestPositionAtCreation) {
    CamShake* rig = MakeRig("ShakeContainer", Vector3(0.5f, 1.5f, -2));
    EXPECT_EQ(rig->startPos, Vector3(0.5f, 1.5f, -2));
}

// Every request the game makes: amplitude, speed and duration land on the asked
// channels only, each target drawn from [-p, p] in channel order.
TEST_F(CamShakeTest, ShootRequestsStartTheAskedChannels) {
    struct Row {
        const char* what;
        Vector3 power, speed, time, rotPower, rotSpeed, rotTime;
    };
    // Zeros mark channels that are not asked for. The hero impact row works out the amplitude for
    // a distance of 40: 4 - 3.5 * 0.4 = 2.6.
    const Row rows[] = {
        {"hero shot", kZero, kZero, kZero, {0, 0, 1}, {0, 0, 15}, {0, 0, 0.5f}},
        {"hero impact d=40", kZero, kZero, kZero, {0, 0, 4 - 3.5f * 0.4f}, {0, 0, 15}, {0, 0, 0.3f}},
        {"enemy shot strong", kZero, kZero, kZero, {0.5f, 0.5f, 0}, {20, 20, 0}, {0.5f, 0.5f, 0}},
        {"enemy shot weak", kZero, kZero, kZero, {0.25f, 0.25f, 0}, {10, 10, 0}, {0.25f, 0.25f, 0}},
        {"soldier strong", kZero, kZero, kZero, {0.4f, 0.4f, 0}, {20, 20, 0}, {0.4f, 0.4f, 0}},
        {"soldier weak", kZero, kZero, kZero, {0.1f, 0.1f, 0}, {20, 20, 0}, {0.2f, 0.2f, 0}},
        {"robot laser", kZero, kZero, kZero, {0.3f, 0.3f, 0}, {20, 20, 0}, {0.1f, 0.1f, 0}},
        {"mech jump d=0", kZero, kZero, kZero, {0, 0, 3}, {0, 0, 20}, {0, 0, 0.4f}},
        {"patrol tank hit", {0.03f, 0.03f, 0.03f}, {20, 20, 20}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {10, 10, 10},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Row& row : rows) {
        // A new rig for each row means no shake is running that could turn the request down.
        CamShake* rig = MakeRig(row.what);
        const float now = eng::Time::time();
        // The expected targets are drawn first and the seed is set again before the request. A
        // channel with zero amplitude takes no draw, so "hero shot" uses one number and "patrol
        // tank hit" six, in the order of the amplitudes.
        eng::Random::InitState(31);
        std::vector<float> draws;
        const float amps[6] = {row.power.x, row.power.y, row.power.z, row.rotPower.x, row.rotPower.y, row.rotPower.z};
        for (float p : amps)
            if (p != 0) draws.push_back(eng::Random::Range(-p, p));
        eng::Random::InitState(31);
        rig->ShakeShoot(row.power, row.speed, row.time, row.rotPower, row.rotSpeed, row.rotTime);

        struct Got {
            float power, speed, time, target, start, factor;
            bool flag;
        };
        const Got got[6] = {
            {rig->powerX, rig->speedX, rig->timeX, rig->moveX, rig->timeXStart, rig->factorX, rig->isShakingX},
            {rig->powerY, rig->speedY, rig->timeY, rig->moveY, rig->timeYStart, rig->factorY, rig->isShakingY},
            {rig->powerZ, rig->speedZ, rig->timeZ, rig->moveZ, rig->timeZStart, rig->factorZ, rig->isShakingZ},
            {rig->powerRotateX, rig->speedRotateX, rig->timeRotateX, rig->rotateX, rig->timeRotateXStart,
             rig->factorRotateX, rig->isRotatingX},
            {rig->powerRotateY, rig->speedRotateY, rig->timeRotateY, rig->rotateY, rig->timeRotateYStart,
             rig->factorRotateY, rig->isRotatingY},
            {rig->powerRotateZ, rig->speedRotateZ, rig->timeRotateZ, rig->rotateZ, rig->timeRotateZStart,
             rig->factorRotateZ, rig->isRotatingZ},
        };
        const float speeds[6] = {row.speed.x, row.speed.y, row.speed.z, row.rotSpeed.x, row.rotSpeed.y, row.rotSpeed.z};
        const float times[6] = {row.time.x, row.time.y, row.time.z, row.rotTime.x, row.rotTime.y, row.rotTime.z};
        size_t d = 0;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(row.what) + " channel " + std::to_string(i));
            if (amps[i] == 0) {
                EXPECT_FALSE(got[i].flag);
                EXPECT_EQ(got[i].power, 0.0f);
                continue;
            }
            EXPECT_TRUE(got[i].flag);
            EXPECT_FLOAT_EQ(got[i].power, amps[i]);
            EXPECT_FLOAT_EQ(got[i].speed, speeds[i]);
            EXPECT_FLOAT_EQ(got[i].time, times[i]);
            EXPECT_FLOAT_EQ(got[i].start, now);
            EXPECT_EQ(got[i].factor, 0.0f);
            // The index moves on only for channels that were asked for, matching how the draws
            // were collected. The values come from the same generator state, so they must be equal
            // to the last bit.
            EXPECT_EQ(got[i].target, draws[d++]);
            EXPECT_LE(std::fabs(got[i].target), amps[i]);
        }
        EXPECT_TRUE(RunToRest(rig)) << row.what;
        EXPECT_LT((rig->transform()->localPosition() - rig->startPos).magnitude(), 1e-4f) << row.what;
        // The size of the dot product is taken because q and -q are the same rotation. The bound
        // of 0.99999 allows about half a degree away from rest.
        EXPECT_GT(std::fabs(eng::Quaternion::Dot(rig->transform()->localRotation(), eng::Quaternion::identity())),
                  0.99999f)
            << row.what;
        eng::Object::DestroyImmediate(rig->gameObject());
    }
}

// A position swing, frame by frame: three steps towards the target, a turnaround
// frame that picks the opposite side at the decayed amplitude, and so on.
TEST_F(CamShakeTest, PositionSwingTimeline) {
    CamShake* rig = MakeRig("ShakeContainer");
    rig->ShakeShoot({0.03f, 0, 0}, {20, 0, 0}, {0.5f, 0, 0}, kZero, kZero, kZero);
    const float target = rig->moveX;
    // 20 / 60 is a third, so the swing shows progress 0, 1/3 and 2/3 and reaches its end on the
    // fourth frame.
    const float step = static_cast<float>(kDt) * 20;  // swing progress per frame
    auto x = [&] { return rig->transform()->localPosition().x; };

    world.Frame(kDt);  // progress 0: still at the swing start
    EXPECT_NEAR(x(), 0.0f, 1e-6f);
    world.Frame(kDt);
    EXPECT_NEAR(x(), target * step, 1e-6f);
    world.Frame(kDt);
    EXPECT_NEAR(x(), target * 2 * step, 1e-6f);
    const float before = x();
    world.Frame(kDt);  // turnaround: nothing moves
    EXPECT_NEAR(x(), before, 1e-7f);
    // Three frames of decay have counted by now: 3 / 60 / 0.5 = 0.1, which brings 0.03 down to
    // 0.027. The new target takes the side opposite to the old one.
    const float decayed = 0.03f * (1 - 3 * static_cast<float>(kDt) / 0.5f);
    EXPECT_NEAR(rig->moveX, target > 0 ? -decayed : decayed, 1e-6f);
    EXPECT_EQ(rig->moveTimeX, 0.0f);
    // The next swing starts from where the rig really is, two thirds of the way out, and not from
    // the old target. Starting from the target would make the camera jump.
    EXPECT_NEAR(rig->moveXStartPos, before, 1e-7f);

    // Amplitude never exceeds the request and the targets alternate sides.
    float last = rig->moveX;
    int turns = 0;
    while (eng::Time::time() < rig->timeXStart + rig->timeX) {
        world.Frame(kDt);
        EXPECT_LE(std::fabs(x()), 0.03f + 1e-6f);
        // The target changes only at a turnaround, so a new value marks one. A negative product
        // means the sides alternate; the tiny allowance covers targets that have decayed to almost
        // nothing.
        if (rig->moveX != last) {
            EXPECT_LT(rig->moveX * last, 0.0f + 1e-12f);
            EXPECT_LE(std::fabs(rig->moveX), std::fabs(last) + 1e-6f);
            last = rig->moveX;
            ++turns;
        }
    }
    // A swing takes about four of the 30 frames in half a second, which leaves room for at least
    // five turns after the first.
    EXPECT_GE(turns, 5);
    // Speed 20 returns within one frame (4 x 20 x dt is past 1).
    EXPECT_FALSE(rig->isShakingX);
    // An exact comparison, since the return must finish by setting the rest position and not
    // merely come close to it.
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(CamShakeTest, RollSwingStaysWithinItsAmplitudeAndReturnsToRest) {
    CamShake* rig = MakeRig("ShakeContainer");
    rig->ShakeShoot(kZero, kZero, kZero, {0, 0, 1}, {0, 0, 15}, {0, 0, 0.5f});
    float peak = 0;
    while (eng::Time::time() < rig->timeRotateZStart + 0.5f) {
        world.Frame(kDt);
        const Vector3 e = rig->transform()->localEulerAngles();
        EXPECT_LE(std::fabs(Signed(e.z)), 1.0f + 1e-3f);
        EXPECT_NEAR(Signed(e.x), 0.0f, 1e-3f);
        EXPECT_NEAR(Signed(e.y), 0.0f, 1e-3f);
        peak = std::max(peak, std::fabs(Signed(e.z)));
    }
    // Without this a rig that never moved would pass the limits above.
    EXPECT_GT(peak, 0.2f);
    const float factorAtEnd = rig->factorRotateZ;
    EXPECT_TRUE(RunToRest(rig, 1));
    EXPECT_EQ(rig->factorRotateZ, factorAtEnd);  // the shake is over; only the return ran
    EXPECT_LT(std::fabs(Signed(rig->transform()->localEulerAngles().z)), 0.2f);
}

TEST_F(CamShakeTest, WeakerRequestWaitsUntilTheRunningShakeHasDecayed) {
    CamShake* rig = MakeRig("ShakeContainer");
    rig->ShakeShoot({1, 0, 0}, {5, 0, 0}, {1, 0, 0}, kZero, kZero, kZero);
    const float start = rig->timeXStart;
    // Six frames are 0.1 s of a 1 s shake, so about 0.9 of the amplitude is left. That outweighs
    // the 0.5 asked for, and the request must change nothing.
    world.RunFrames(6);
    rig->ShakeShoot({0.5f, 0, 0}, {9, 0, 0}, {2, 0, 0}, kZero, kZero, kZero);
    EXPECT_EQ(rig->powerX, 1.0f);
    EXPECT_EQ(rig->speedX, 5.0f);
    EXPECT_EQ(rig->timeXStart, start);

    while (rig->powerX * (1 - std::min(rig->factorX, 1.0f)) >= 0.5f) world.Frame(kDt);
    const float progress = rig->moveTimeX;
    rig->ShakeShoot({0.5f, 0, 0}, {9, 0, 0}, {2, 0, 0}, kZero, kZero, kZero);
    EXPECT_EQ(rig->powerX, 0.5f);
    EXPECT_EQ(rig->speedX, 9.0f);
    EXPECT_EQ(rig->timeX, 2.0f);
    EXPECT_EQ(rig->factorX, 0.0f);
    EXPECT_EQ(rig->timeXStart, eng::Time::time());
    EXPECT_EQ(rig->moveTimeX, progress);  // the swing under way carries on
}

TEST_F(CamShakeTest, RotationRequestsWeighTheSignedTarget) {
    CamShake* rig = MakeRig("ShakeContainer");
    rig->ShakeShoot(kZero, kZero, kZero, {0, 0, 1}, {0, 0, 15}, {0, 0, 0.5f});
    struct Row {
        float target;
        bool replaced;
    };
    // The running target is compared with its sign, not by its size. With a request of 0.1, a
    // target of -0.9 counts as smaller and is replaced, 0.9 holds, and 0.05 gives way.
    for (const Row& row : {Row{-0.9f, true}, Row{0.9f, false}, Row{0.05f, true}}) {
        // Target, decay and amplitude are set by hand for each row, because a request accepted in
        // an earlier row would have changed them.
        rig->rotateZ = row.target;
        rig->factorRotateZ = 0;
        rig->powerRotateZ = 1;
        rig->ShakeShoot(kZero, kZero, kZero, {0, 0, 0.1f}, {0, 0, 15}, {0, 0, 0.5f});
        EXPECT_EQ(rig->powerRotateZ == 0.1f, row.replaced) << row.target;
    }
}

// With all amplitudes at zero the request is dropped as a whole. The speeds and durations passed
// along must not overwrite the 3 and 4 set beforehand, and the generator must not advance.
TEST_F(CamShakeTest, AllZeroShootChangesNothingAndDrawsNothing) {
    CamShake* rig = MakeRig("ShakeContainer");
    rig->speedX = 3;
    rig->timeRotateY = 4;
    eng::Random::InitState(8);
    rig->ShakeShoot(kZero, {9, 9, 9}, {9, 9, 9}, kZero, {9, 9, 9}, {9, 9, 9});
    EXPECT_FALSE(AnyFlag(rig));
    EXPECT_EQ(rig->speedX, 3.0f);
    EXPECT_EQ(rig->timeRotateY, 4.0f);
    const uint64_t next = eng::Random::NextBits();
    eng::Random::InitState(8);
    EXPECT_EQ(next, eng::Random::NextBits());
}

TEST_F(CamShakeTest, HouseMultiplierGrowsWhileShakingAndRestartsAtRest) {
    MakeRig("ShakeContainer");
    CamShake* house = MakeRig("HouseShake");
    const Vector3 amp(0.7f, 0.7f, 0.7f), speed(10, 10, 10), time(1.5f, 1.5f, 1.5f);
    // Each request made while the house still shakes adds 0.1 to the multiplier, so an amplitude
    // of 0.7 lands as 0.07, 0.14 and then 0.21.
    const float expected[] = {0.1f, 0.2f, 0.3f};
    for (float m : expected) {
        CamShake::InstanceHouse->ShakeHouse(kZero, kZero, kZero, amp, speed, time);
        EXPECT_NEAR(house->powerIncr, m, 1e-6f);
        EXPECT_NEAR(house->powerRotateX, 0.7f * m, 1e-6f);
        EXPECT_NEAR(house->powerRotateZ, 0.7f * m, 1e-6f);
        EXPECT_LE(std::fabs(house->rotateY), 0.7f * m);
        EXPECT_FALSE(house->isShakingX);  // position amplitudes were zero
        // Three frames are far less than the 1.5 s duration, so the next request finds the shake
        // still running and the multiplier grows instead of starting again.
        world.RunFrames(3);
    }
    // The main rig is untouched.
    EXPECT_FALSE(AnyFlag(CamShake::Instance.get()));
    EXPECT_EQ(CamShake::Instance->transform()->localRotation(), eng::Quaternion::identity());

    // Twenty more steps of 0.1 would lead to 2.3, so this shows the cap at 1.
    for (int i = 0; i < 20; ++i) CamShake::InstanceHouse->ShakeHouse(kZero, kZero, kZero, amp, speed, time);
    EXPECT_NEAR(house->powerIncr, 1.0f, 1e-6f);

    ASSERT_TRUE(RunToRest(house));
    CamShake::InstanceHouse->ShakeHouse(kZero, kZero, kZero, amp, speed, time);
    EXPECT_NEAR(house->powerIncr, 0.1f, 1e-6f);
}

// Unlike ShakeShoot, ShakeHouse stores speeds and durations even when no amplitude is given. The
// rig is at rest, so the multiplier starts again at 0.1 and the preset 0.5 is lost.
TEST_F(CamShakeTest, AllZeroHouseRequestStillSetsSpeedsDurationsAndMultiplier) {
    CamShake* house = MakeRig("HouseShake");
    house->powerIncr = 0.5f;
    house->ShakeHouse(kZero, {1, 2, 3}, {4, 5, 6}, kZero, {7, 8, 9}, {10, 11, 12});
    EXPECT_FALSE(AnyFlag(house));
    EXPECT_NEAR(house->powerIncr, 0.1f, 1e-6f);
    EXPECT_EQ(Vector3(house->speedX, house->speedY, house->speedZ), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(house->timeX, house->timeY, house->timeZ), Vector3(4, 5, 6));
    EXPECT_EQ(Vector3(house->speedRotateX, house->speedRotateY, house->speedRotateZ), Vector3(7, 8, 9));
    EXPECT_EQ(Vector3(house->timeRotateX, house->timeRotateY, house->timeRotateZ), Vector3(10, 11, 12));
}

TEST_F(CamShakeTest, TankExplosionWeakensWithDistanceFromTheHero) {
    auto* heroObject = eng::GameObject::Create("Hero tank");
    heroObject->AddComponent<Hero>();
    // The hero stands away from the origin, so a distance measured from the world's centre instead
    // of from the hero would give other amplitudes.
    heroObject->transform()->SetPosition({10, 0, 10});
    ASSERT_TRUE(Hero::Instance);
    struct Row {
        float distance, a;
    };
    // The strength falls in a straight line from 3 at the hero to 0.5 at a distance of 100 and
    // stays there beyond it. At 50 that is 3 - 2.5 * 0.5 = 1.75. Roll gets the full value, the
    // other two axes half of it.
    for (const Row& row : {Row{0, 3}, Row{50, 1.75f}, Row{100, 0.5f}, Row{400, 0.5f}}) {
        CamShake* rig = MakeRig("ShakeContainer");
        eng::RaycastHit hit;
        hit.point = Vector3(10, 0, 10 + row.distance);
        rig->ShakeTankExplosion(hit);
        EXPECT_NEAR(rig->powerRotateX, 0.5f * row.a, 1e-5f) << row.distance;
        EXPECT_NEAR(rig->powerRotateY, 0.5f * row.a, 1e-5f) << row.distance;
        EXPECT_NEAR(rig->powerRotateZ, row.a, 1e-5f) << row.distance;
        EXPECT_EQ(Vector3(rig->speedRotateX, rig->speedRotateY, rig->speedRotateZ), Vector3(20, 20, 20));
        EXPECT_EQ(Vector3(rig->timeRotateX, rig->timeRotateY, rig->timeRotateZ), Vector3(0.3f, 0.3f, 0.6f));
        EXPECT_FALSE(rig->isShakingX || rig->isShakingY || rig->isShakingZ);
        // Removing the rig keeps finished rows from shaking on while later ones are checked.
        eng::Object::DestroyImmediate(rig->gameObject());
    }
}

// SetUp cleared the hero reference and none is created here, so there is no distance to work with.
// The request must be dropped with one log line.
TEST_F(CamShakeTest, TankExplosionWithoutHeroIsReportedAndSkipped) {
    CamShake* rig = MakeRig("ShakeContainer");
    rig->ShakeTankExplosion(eng::RaycastHit{});
    EXPECT_FALSE(AnyFlag(rig));
    EXPECT_EQ(log.Count("no hero tank"), 1);
}

TEST_F(CamShakeTest, SlowMotionStretchesTheShake) {
    CamShake* rig = MakeRig("ShakeContainer");
    eng::Time::SetTimeScale(0.2f);
    rig->ShakeShoot(kZero, kZero, kZero, {0, 0, 1}, {0, 0, 15}, {0, 0, 0.5f});
    // At a time scale of 0.2 these 2.4 s are 0.48 s of game time, and 0.48 / 0.5 gives the factor
    // of 0.96. The shake therefore ends after 2.5 s instead of 0.5 s.
    world.RunSeconds(2.4);
    const float factor = rig->factorRotateZ;
    EXPECT_NEAR(factor, 0.96f, 0.02f);
    world.RunSeconds(0.2);
    EXPECT_NEAR(rig->factorRotateZ, 1.0f, 0.02f);
    const float ended = rig->factorRotateZ;
    world.RunSeconds(0.5);
    // The factor stands still once the shake is over, although frames keep running.
    EXPECT_EQ(rig->factorRotateZ, ended);
    // The scale belongs to Time and not to the rig, so it is put back for whatever runs next.
    eng::Time::SetTimeScale(1);
}

// Swing targets are about 0 in local space; the rig comes back to where it was placed.
TEST_F(CamShakeTest, OffsetRigReturnsToItsStartPosition) {
    CamShake* rig = MakeRig("ShakeContainer", Vector3(0, 1.5f, 0));
    rig->ShakeShoot({0, 0.03f, 0}, {0, 20, 0}, {0, 0.5f, 0}, kZero, kZero, kZero);
    world.RunSeconds(0.25);
    // The swing aims at a target within 0.03 of local zero, not of the rest height, so a rig
    // placed at 1.5 is pulled far down while it shakes. Only the return phase brings it back up.
    EXPECT_LT(rig->transform()->localPosition().y, 1.0f);
    EXPECT_TRUE(RunToRest(rig, 2));
    EXPECT_NEAR(rig->transform()->localPosition().y, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace tg
