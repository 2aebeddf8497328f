/*
 * Exercises waypoint routes, from looking up a place by distance on a closed loop to following one
 * with a moving unit. Most tests build the same 40-unit square in a world owned by the fixture,
 * then ask the circuit for positions, directions and next points. The tracker tests feed unit
 * positions into Track and read back its progress and target. Others check the letters in waypoint
 * names, the walk by index and the components that list a route's waypoints.
 */
#include <gtest/gtest.h>

#include "battlefield/RouteProgressTracker.h"
#include "battlefield/WaypointCircuit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tg {
namespace {

using eng::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// GoogleTest makes a new fixture object for each test, so every test starts with its own world and
// no objects left from the one before.
class WaypointCircuitTest : public ::testing::Test {
protected:
    // A square of side 10; the circuit is created after its waypoints so it caches them.
    WaypointCircuit* Square(bool smooth, std::vector<std::string> names = {"A", "B", "C", "D"}) {
        const Vector3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
        auto* route = eng::GameObject::Create("Route");
        // The route stays inactive while the list is filled and smoothRoute is set. Switching it
        // on below is what makes the circuit cache its points, so a waypoint added after that
        // would be missing from the cached distances.
        route->SetActive(false);
        auto* c = route->AddComponent<WaypointCircuit>();
        for (int k = 0; k < 4; ++k) {
            auto* wp = eng::GameObject::Create(names[size_t(k)], route->transform());
            wp->transform()->SetPosition(corners[k]);
            c->waypointList.items.push_back(wp->transform());
        }
        c->smoothRoute = smooth;
        route->SetActive(true);
        return c;
    }
    eng::World world;
};

TEST_F(WaypointCircuitTest, CachesCumulativeDistancesOfTheClosedLoop) {
    auto* c = Square(false);
    EXPECT_EQ(c->numPoints, 4);
    ASSERT_EQ(c->Distances().size(), 5u);
    // Four waypoints give five entries: the last one closes the loop, and its distance, 40, is the
    // whole length. points[4] repeats the first waypoint for the same reason.
    const float expected[] = {0, 10, 20, 30, 40};
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(c->Distances()[size_t(k)], expected[k]);
    ExpectNear(c->points[4], Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(c->Length(), 0);  // set by the first lookup
    c->GetRoutePosition(1);
    EXPECT_FLOAT_EQ(c->Length(), 40);
}

TEST_F(WaypointCircuitTest, StraightPositionsByDistanceWrapBothWays) {
    auto* c = Square(false);
    struct Row { float dist; Vector3 pos; };
    // Distances are taken modulo 40 and brought into 0 to 40, so 45 reads as 5, and both -5 and
    // -45 read as 35, halfway down the last edge.
    const Row rows[] = {{0, {0, 0, 0}},   {5, {5, 0, 0}},     {15, {10, 0, 5}}, {25, {5, 0, 10}},
                        {35, {0, 0, 5}},  {40, {0, 0, 0}},    {45, {5, 0, 0}},  {-5, {0, 0, 5}},
                        {-45, {0, 0, 5}}, {39.95f, {0, 0, 0.05f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dist);
        ExpectNear(c->GetRoutePosition(r.dist), r.pos);
    }
}

TEST_F(WaypointCircuitTest, NextPointTable) {
    auto* c = Square(false);
    struct Row { float dist; int next; };
    // The answer is the first index whose cached distance is not below the wrapped one: 10 still
    // gives 1, while 15 gives 2. Index 4 is the closing end rather than a fifth waypoint, and -1
    // reaches it because it wraps to 39.
    const Row rows[] = {{0, 0}, {0.5f, 1}, {10, 1}, {15, 2}, {20, 2}, {35, 4}, {40, 0}, {-1, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dist);
        EXPECT_EQ(c->GetNextPoint(r.dist), r.next);
    }
    EXPECT_FLOAT_EQ(c->GetDistance(-5), 35);
    EXPECT_FLOAT_EQ(c->GetDistance(40), 0);
}

TEST_F(WaypointCircuitTest, RouteDirectionLooksAheadAcrossTheWrap) {
    auto* c = Square(false);
    ExpectNear(c->GetRoutePoint(5).direction, Vector3(1, 0, 0));
    ExpectNear(c->GetRoutePoint(15).direction, Vector3(0, 0, 1));
    // The direction comes from a second point 0.1 further on. From 39.95 that is 40.05, which
    // wraps to 0.05 on the first edge, so the result cuts across the corner. Normalizing such a
    // short difference magnifies rounding, hence the wider tolerance.
    const auto rp = c->GetRoutePoint(39.95f);
    ExpectNear(rp.position, Vector3(0, 0, 0.05f));
    ExpectNear(rp.direction, (Vector3(0.05f, 0, 0) - Vector3(0, 0, 0.05f)).normalized(), 1e-3f);
}

TEST_F(WaypointCircuitTest, SmoothedRoutePassesThroughEveryWaypoint) {
    auto* c = Square(true);
    const Vector3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(c->GetRoutePosition(c->Distances()[size_t(k)]), corners[k]);
    }
    // Between corners the curve bulges outside the straight edge.
    const Vector3 mid = c->GetRoutePosition(5);
    EXPECT_NEAR(mid.x, 5, 1e-4f);
    EXPECT_LT(mid.z, 0);
    EXPECT_NE(c->GetRoutePosition(15).x, 10.0f);
}

// Only p1 and p2 lie on the curve; p0 and p3 just shape it. Adjoining pieces therefore meet at
// their shared waypoint.
TEST_F(WaypointCircuitTest, CatmullRomEndsOnTheMiddlePoints) {
    const Vector3 p0(-1, 2, 0), p1(0, 0, 0), p2(3, 1, 4), p3(5, 5, 5);
    ExpectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 0), p1);
    ExpectNear(WaypointCircuit::CatmullRom(p0, p1, p2, p3, 1), p2);
}

// One waypoint has no edge and no length to wrap by. Each lookup must still answer: the point
// itself, index 0 and a zero direction.
TEST_F(WaypointCircuitTest, TooShortCircuitDoesNotFail) {
    auto* route = eng::GameObject::Create("Route");
    route->SetActive(false);
    auto* c = route->AddComponent<WaypointCircuit>();
    auto* wp = eng::GameObject::Create("A", route->transform());
    wp->transform()->SetPosition({3, 0, 1});
    c->waypointList.items.push_back(wp->transform());
    route->SetActive(true);
    EXPECT_EQ(c->numPoints, 1);
    ExpectNear(c->GetRoutePosition(12), Vector3(3, 0, 1));
    EXPECT_EQ(c->GetNextPoint(3), 0);
    ExpectNear(c->GetRoutePoint(2).direction, Vector3::zero());
}

TEST(WaypointCodeTest, CodesAreCapitalLettersAnywhereInTheName) {
    using C = WaypointCircuit::Code;
    // W wins over S, and S over J, wherever they stand in the name. J counts only with canJump.
    // The search is for letters, not words, so "Waypoint 3" means Wait because of its capital W,
    // and renaming an object can change its behaviour.
    struct Row { const char* name; bool canJump; C code; };
    const Row rows[] = {
        {"Point", false, C::Move},     {"W", false, C::Wait},         {"WS", false, C::Wait},
        {"SW", false, C::Wait},        {"Stop S", false, C::Stop},    {"w lower", false, C::Move},
        {"s lower", false, C::Move},   {"J", false, C::Move},         {"J", true, C::Jump},
        {"JW", true, C::Wait},         {"JS", true, C::Stop},         {"Waypoint 3", false, C::Wait},
        {"point 7", true, C::Move},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(WaypointCircuit::ReadCode(r.name, r.canJump), r.code);
    }
    EXPECT_TRUE(WaypointCircuit::IsReverse("R"));
    EXPECT_FALSE(WaypointCircuit::IsReverse("r"));
}

TEST(WaypointCodeTest, WalkByIndexTurnsBackAtReverseAndWrapsAtTheEnds) {
    // Children: 0 "a", 1 "b", 2 "R", 3 "c".
    const char* names[] = {"a", "b", "R", "c"};
    bool back = false;
    int k = 0;
    std::vector<int> visited;
    // The name passed in is that of the child being left, and back carries the heading between
    // calls. Leaving 2, "R", turns the walk back to 1 and 0; leaving 0 while going back turns it
    // forward again. Child 3 is therefore not reached from here.
    for (int step = 0; step < 7; ++step) {
        k = WaypointCircuit::NextIndexOnWalk(k, names[k], 4, back);
        visited.push_back(k);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 0, 1, 2, 1}));
    back = false;
    // Going forward past the last child wraps to 0, but going back from 0 turns round instead of
    // wrapping to 3.
    EXPECT_EQ(WaypointCircuit::NextIndexOnWalk(3, "c", 4, back), 0);
    back = true;
    EXPECT_EQ(WaypointCircuit::NextIndexOnWalk(0, "a", 4, back), 1);
    EXPECT_FALSE(back);
}

// Adds nothing to the fixture; it only gives the tracker tests a suite name of their own.
class RouteTrackerTest : public WaypointCircuitTest {};

TEST_F(RouteTrackerTest, TargetStaysAheadByTheLookAhead) {
    auto* c = Square(false);
    auto* unit = eng::GameObject::Create("Drone");
    RouteProgressTracker tr;
    tr.circuit = c;
    eng::Transform* target = tr.EnsureTarget(*unit);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->name(), "Drone Waypoint Target");
    EXPECT_EQ(tr.EnsureTarget(*unit), target);  // made once

    // Standing still at the start: speed 0, target 2 units ahead.
    tr.lastPosition = unit->transform()->position();
    // Speed comes from the movement since lastPosition, so setting that to the unit's place first
    // keeps the speed at 0. The target then sits at 0 + 2 + 0.1 * 0.
    tr.Track(*unit->transform(), 0.02f);
    ExpectNear(target->position(), Vector3(2, 0, 0));

    // Moving at 10 units/s along the first edge: speed converges and the target
    // leads by 2 + 0.1 * speed; progress follows the unit.
    float before = 0;
    // A step of 0.2 in 0.02 s is 10 units/s. After 25 steps the unit is at x = 5 and the target
    // still short of 10, so the whole run stays on the first edge and only x changes.
    for (int f = 1; f <= 25; ++f) {
        unit->transform()->SetPosition({0.2f * float(f), 0, 0});
        before = tr.progressDistance;  // the target is placed from the progress it had
        tr.Track(*unit->transform(), 0.02f);
    }
    const float x = unit->transform()->position().x;
    EXPECT_GT(tr.speed, 3.0f);
    EXPECT_GT(tr.progressDistance, 0.0f);
    EXPECT_LE(tr.progressDistance, x + 1e-3f);
    ExpectNear(target->position(), Vector3(before + 2 + 0.1f * tr.speed, 0, 0), 1e-3f);
    EXPECT_GT(target->position().x, x);
}

TEST_F(RouteTrackerTest, ProgressOnlyGrowsWhenPassed) {
    auto* c = Square(false);
    auto* unit = eng::GameObject::Create("Mech");
    RouteProgressTracker tr;
    tr.circuit = c;
    unit->transform()->SetPosition({4, 0, 0});
    tr.lastPosition = unit->transform()->position();
    tr.Track(*unit->transform(), 0.02f);
    EXPECT_FLOAT_EQ(tr.progressDistance, 2);  // half the way to the unit
    unit->transform()->SetPosition({-4, 0, 0});
    // The progress point is now at x = 2 and the unit at -4 is behind it, so progress neither
    // advances nor falls back.
    tr.Track(*unit->transform(), 0.02f);
    EXPECT_FLOAT_EQ(tr.progressDistance, 2);
    tr.Reset();
    EXPECT_EQ(tr.progressDistance, 0);
}

TEST_F(RouteTrackerTest, NextPointIdReadsTheClosingEndAsWaypointZero) {
    auto* c = Square(false, {"A", "B W", "C", "D S"});
    RouteProgressTracker tr;
    tr.circuit = c;
    tr.progressDistance = 5;
    EXPECT_EQ(tr.NextPointId(), 1);
    EXPECT_EQ(WaypointCircuit::ReadCode(tr.Waypoint(tr.NextPointId())->gameObject()->name()),
              WaypointCircuit::Code::Wait);
    // From 36 the circuit's next index is 4, the closing end, which has no entry in the waypoint
    // list. The tracker turns it into 0 so that the result can be passed to Waypoint; without a
    // circuit it gives -1.
    tr.progressDistance = 36;
    EXPECT_EQ(tr.NextPointId(), 0);
    tr.circuit.reset();
    EXPECT_EQ(tr.NextPointId(), -1);
}

}  // namespace
}  // namespace tg

#include "battlefield/SpawnPoint.h"
#include "battlefield/Waypoint.h"
#include "battlefield/Waypoints.h"

namespace tg {
namespace {

// Waypoints and SpawnPoint list the children of their own object, while Waypoint lists those of
// its parent, itself included. The grandchild "a1" must not appear in any of the lists.
TEST(WaypointListsTest, ListChildrenOrSiblings) {
    eng::World world;
    auto* route = eng::GameObject::Create("Route");
    auto* a = eng::GameObject::Create("a", route->transform());
    auto* b = eng::GameObject::Create("b", route->transform());
    eng::GameObject::Create("a1", a->transform());
    auto* list = route->AddComponent<Waypoints>();
    auto* spawn = route->AddComponent<SpawnPoint>();
    auto* wp = b->AddComponent<Waypoint>();
    const std::vector<eng::Transform*> both{a->transform(), b->transform()};
    EXPECT_EQ(list->GetPoints(), both);
    EXPECT_EQ(spawn->GetWayPoints(), both);
    EXPECT_EQ(wp->GetPoints(), both);
}

}  // namespace
}  // namespace tg
