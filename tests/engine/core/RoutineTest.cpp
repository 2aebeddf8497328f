/*
 * Checks when coroutines, named delayed calls and event handlers run relative to the frames of a
 * World. Host's routines write "what@frame" marks to its log, so a comparison proves both the
 * order and the frame number. Tests start a routine or call on the host, step the world, then read
 * the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {
namespace {

class Host : public Component {
    TG_COMPONENT(Host)
public:
    std::vector<std::string> log;
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
    void Named() { Mark("named"); }

    // Leaves two marks when it runs to its end and only "begin" when it is stopped or still
    // waiting, so the size of the log tells which happened.
    Routine Seconds(double s, bool realtime) {
        Mark("begin");
        if (realtime) co_await WaitForSecondsRealtime(s);
        else co_await WaitForSeconds(s);
        Mark("end");
    }
    Routine Frames() {
        co_await NextFrame();
        Mark("next");
        co_await WaitForEndOfFrame();
        Mark("eof");
        co_await WaitForFixedUpdate();
        Mark("step");
    }
    Routine Child() {
        Mark("child-begin");
        co_await NextFrame();
        Mark("child-end");
    }
    Routine Parent() {
        co_await Child();
        Mark("parent-after-child");
    }
};
TG_REGISTER_COMPONENT(Host, k) { k.Method("Named", &Host::Named); }

class Routines : public ::testing::Test {
protected:
    World world;
    // Declared after world because members are constructed in order, and the host is created in
    // that world.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, FirstStepRunsInsideTheStarter) {
    host->StartCoroutine(host->Seconds(1, false));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0"}));
}

TEST_F(Routines, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    struct Case {
        bool realtime;
        bool endsWhilePaused;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        host->log.clear();
        Time::SetTimeScale(0);
        host->StartCoroutine(host->Seconds(0.5, c.realtime));
        world.RunSeconds(1.0);
        // With the time scale at 0 the 0.5 s game-time wait makes no progress during the 1 s run,
        // so only "begin" is logged. The realtime wait ends and logs 2 marks.
        EXPECT_EQ(host->log.size() == 2, c.endsWhilePaused) << "realtime=" << c.realtime;
        Time::SetTimeScale(1);
        world.RunSeconds(1.0);
        EXPECT_EQ(host->log.size(), 2u);
    }
}

TEST_F(Routines, FrameEndOfFrameAndStepWaits) {
    world.Frame(0.01);  // frame 1, no step yet (0.01 < 0.02)
    host->StartCoroutine(host->Frames());
    world.Frame(0.01);  // frame 2: its step runs before the routine starts waiting for one
    EXPECT_EQ(host->log, (std::vector<std::string>{"next@2", "eof@2"}));
    world.Frame(0.02);
    EXPECT_EQ(host->log.back(), "step@3");
}

TEST_F(Routines, ParentResumesWhenChildEnds) {
    host->StartCoroutine(host->Parent());
    world.RunFrames(2);
    // The child resumes in frame 1 and ends there. The parent goes on in the same frame, not one
    // later.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child-begin@0", "child-end@1", "parent-after-child@1"}));
}

TEST_F(Routines, StopOnDeactivateAndByHandle) {
    Coroutine a = host->StartCoroutine(host->Seconds(0.1, false));
    host->gameObject()->SetActive(false);
    // Switching the object back on does not revive the routine that was stopped, so no "end"
    // follows.
    host->gameObject()->SetActive(true);
    Coroutine b = host->StartCoroutine(host->Seconds(0.1, false));
    host->StopCoroutine(b);
    world.RunSeconds(0.5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0", "begin@0"}));
    EXPECT_FALSE(world.IsRoutineRunning(a));
    // Disabling only the component does not stop its sequences.
    host->StartCoroutine(host->Seconds(0.1, false));
    host->SetEnabled(false);
    world.RunSeconds(0.5);
    EXPECT_EQ(host->log.back().substr(0, 3), "end");
}

TEST_F(Routines, NamedCallsStackAndZeroDelayNeverRunsInline) {
    host->Invoke("Named", 0);
    EXPECT_TRUE(host->log.empty());
    host->Invoke("Named", 0.5f);
    host->Invoke("Named", 0.5f);
    world.Frame(0.1);
    // The two 0.5 s calls are still pending at 0.1 s; only the zero-delay call has run, in the
    // first frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"named@1"}));
    world.RunSeconds(0.5);
    EXPECT_EQ(host->log.size(), 3u);
    host->InvokeRepeating("Named", 1, 1);
    // The calls fall due 1, 2 and 3 s from now, which adds 3 to the 3 already logged. The extra
    // 0.05 s keeps the third clear of the boundary.
    world.RunSeconds(3.05);
    EXPECT_EQ(host->log.size(), 6u);
    host->CancelInvoke("Named");
    world.RunSeconds(2);
    EXPECT_EQ(host->log.size(), 6u);
    EXPECT_FALSE(host->IsInvoking("Named"));
}

TEST(Events, HandlerMayUnsubscribeDuringRaise) {
    Event<> ev;
    std::vector<int> calls;
    // Both tokens are captured by reference and read only during Raise, when both have been
    // assigned. The second must be declared before the handler that names it.
    EventToken second = 0;
    EventToken first = ev.Subscribe([&] {
        calls.push_back(1);
        ev.Unsubscribe(first);
        ev.Unsubscribe(second);  // removed before its turn: not called
    });
    second = ev.Subscribe([&] { calls.push_back(2); });
    ev.Subscribe([&] { calls.push_back(3); });
    EXPECT_EQ(ev.SubscriberCount(), 3);
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(ev.SubscriberCount(), 1);
    Event<int> empty;
    empty.Raise(5);  // nothing listens: nothing happens
}

}  // namespace
}  // namespace eng
