/*
 * Puts people of several kinds into a small scene and checks their health, damage, death reports,
 * firing sequence, health bar and vibration. The hub, a GameController, supplies the hero's damage
 * and the level switches and collects kills, headshots and civil or target deaths. A person is
 * created, given its kind and then run for a frame before the test acts on it, because its health
 * is set up from the kind and hub values by then. Timing is counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/MainValues.h"
#include "hero/HeroController.h"
#include "platform/Device.h"
#include "battlefield/EnemyBullet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "sniper/CameraShake.h"
#include "sniper/HealthBar.h"
#include "sniper/Human.h"
#include "sniper/Human_v2.h"
#include "support/HubFixture.h"

namespace tg {
namespace {

using Kind = Human::HumanBanditType;

// A person that keeps the animator triggers it sets.
template <class Base>
class Recording : public Base {
public:
    // Trigger names in the order they were set, repeats included, so a firing sequence can be
    // compared as a list.
    std::vector<std::string> triggers;

protected:
    // Replaces the base version without calling it, so the sequence is recorded and no animator is
    // driven.
    void SetTrigger(const char* name) override { triggers.emplace_back(name); }
};
using TriggerLog = Recording<Human>;
using LinkedLog = Recording<Human_v2>;

class HumanTest : public test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The callback fills in the hub's object: it doubles as the main camera and carries the
        // CameraShake that the vibration test fetches from the hub. The hero is assigned here too,
        // before any person exists.
        hub = MakeHub([](eng::GameObject& go, GameController& gc) {
            go.SetTag("MainCamera");
            go.AddComponent<eng::Camera>();
            go.AddComponent<CameraShake>();
            auto* hero = eng::GameObject::Create("Player");
            hero->SetTag("Player");
            hero->transform()->SetPosition(eng::Vector3(0, 1, -10));
            hero->AddComponent<HeroController>();
            gc.hero = hero;
        });
        // Aim points for people who shoot. They must be present when a person starts; one test
        // destroys the holder to get a person with nothing to aim at.
        holder = eng::GameObject::Create("targetForShot");
        for (const char* n : {"t1", "collider", "t2"}) eng::GameObject::Create(n)->transform()->SetParent(holder->transform());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    // T selects the recording class, Human or Human_v2 based. The kind is set right after the
    // component is added, so callers must run a frame before reading health.
    template <class T = TriggerLog>
    T* Person(Kind kind, const char* name = "Bandit") {
        auto* go = eng::GameObject::Create(name);
        auto* h = go->AddComponent<T>();
        h->humanBanditType = kind;
        return h;
    }
    // A hit on a named part of the person's body.
    eng::RaycastHit HitOn(Human* h, const char* part) {
        // The object's name is what tells a head from a body hit in these tests. It's a child of
        // the person and tagged "human", and the hit carries just its collider.
        auto* go = eng::GameObject::Create(part);
        go->transform()->SetParent(h->transform(), false);
        go->SetTag("human");
        eng::RaycastHit hit;
        hit.collider = go->AddComponent<eng::BoxCollider>();
        return hit;
    }

    GameController* hub = nullptr;
    eng::GameObject* holder = nullptr;
};

TEST_F(HumanTest, HealthByKindAndHeroDamage) {
    struct Case {
        bool bonus;
        int damage;
        Kind kind;
        int hp;
    };
    // Ordinary kinds get 1.2 times the hero's damage: 80 gives 96 and 180 gives 216. Bosses have
    // 500 or 1000, and a civil on a bonus level has 100. With 2000000000 the product would be
    // 2400000000, beyond int, so health is held at 2147483647.
    const Case cases[] = {
        {false, 80, Kind::idleShot, 96},  {false, 180, Kind::runNonStop, 216}, {false, 80, Kind::boss, 500},
        {false, 180, Kind::boss, 1000},  {true, 80, Kind::civil, 100},        {true, 180, Kind::boss, 1000},
        {false, 2000000000, Kind::idleShot, 2147483647},
    };
    for (const Case& c : cases) {
        // Hub values go in before the person is made, as its health is derived from them.
        hub->IsBonusLevel = c.bonus;
        hub->damageHero = c.damage;
        Human* h = Person(c.kind);
        Frames(1);
        EXPECT_EQ(h->MaxHP(), c.hp) << c.damage << " " << static_cast<int>(c.kind);
        EXPECT_EQ(h->CurrHP(), c.hp);
    }
}

TEST_F(HumanTest, HitsBodyAndHeadByKind) {
    // A minimal template with a lone Text, which the test reads back as the damage number.
    eng::test::TempFolder::Put(assets_ / "resources/prebaf/UI/textDamage.json",
                               R"({"object": {"name": "textDamage", "components": [{"kind": "Text"}]}})");
    struct Case {
        bool bonus;
        Kind kind;
        const char* part;
        int hpAfter;
        int headshots;
        const char* shown;  // the damage number, none for a kill
    };
    // A body hit takes 80: 96 leaves 16, and 100 on a bonus level leaves 20. A head hit kills
    // ordinary kinds and counts as a headshot, and Hat_Mesh counts as the head. A boss takes
    // double instead, 500 - 160 = 340, with no headshot counted.
    const Case cases[] = {
        {false, Kind::idleShot, "spine", 16, 0, "80"}, {false, Kind::idleShot, "head", 0, 1, nullptr},
        {false, Kind::target, "Hat_Mesh", 0, 1, nullptr}, {true, Kind::idleShot, "spine", 20, 0, "80"},
        {true, Kind::idleShot, "head", 0, 1, nullptr},    {false, Kind::boss, "head", 340, 0, "160"},
    };
    for (const Case& c : cases) {
        hub->IsBonusLevel = c.bonus;
        // The hub's counter runs on from case to case, so the difference is compared.
        const int headBefore = hub->HeadShot();
        Human* h = Person(c.kind);
        Frames(1);
        h->addDamage(HitOn(h, c.part), eng::Vector3(), 80);
        EXPECT_EQ(h->CurrHP(), c.hpAfter) << c.part << " " << static_cast<int>(c.kind);
        EXPECT_EQ(h->IsDead(), c.hpAfter == 0);
        EXPECT_EQ(hub->HeadShot() - headBefore, c.headshots);
        std::vector<std::string> numbers;
        for (eng::Text* t : eng::FindObjectsOfType<eng::Text>()) {
            numbers.push_back(t->text);
            // Removed at once, otherwise this number would be found again in the next case.
            eng::Object::DestroyImmediate(t->gameObject());
        }
        EXPECT_EQ(numbers, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    }
}

TEST_F(HumanTest, ASecondHitWithinTheCooldownIsIgnored) {
    Human* h = Person(Kind::idleShot);
    Frames(1);
    h->addDamage(HitOn(h, "spine"), eng::Vector3(), 80);
    Frames(6);  // 0.1 s
    h->addDamage(HitOn(h, "spine"), eng::Vector3(), 80);
    // Still 96 - 80 = 16, so the hit after 0.1 s was dropped. The third comes 16 frames after the
    // first, about 0.27 s, and is accepted.
    EXPECT_EQ(h->CurrHP(), 16);
    Frames(10);
    h->addDamage(HitOn(h, "spine"), eng::Vector3(), 80);
    EXPECT_TRUE(h->IsDead());
    EXPECT_EQ(hub->CountKillEnemy(), 1);
}

TEST_F(HumanTest, EachKindReportsItsOwnDeathOnce) {
    Human* bandit = Person(Kind::runAndStop);
    Human* civil = Person(Kind::civil);
    Human* target = Person(Kind::target);
    Frames(1);
    // The second round hits people who are already dead and must not report them again, so the
    // kill count stays at 1.
    for (int i = 0; i < 2; ++i) {
        bandit->addDamageExplosuv(false);
        civil->addDamageExplosuv(false);
    }
    EXPECT_EQ(hub->CountKillEnemy(), 1);
    EXPECT_TRUE(hub->CivilDead());
    EXPECT_FALSE(hub->TargetDead());
    // A target's death sets its own flag and leaves the count of killed enemies alone.
    target->addDamageExplosuv(true);
    EXPECT_TRUE(hub->TargetDead());
    EXPECT_EQ(hub->CountKillEnemy(), 1);
}

TEST_F(HumanTest, TheDeadIgnoreAlarmAndAimlessPeopleDoNotFire) {
    TriggerLog* h = Person(Kind::idleShot);
    Frames(1);
    h->addDamageExplosuv(false);
    h->attemptStart();
    EXPECT_FALSE(h->IsAttempt());

    // Has to be gone before the next person's first frame, hence the immediate form. Without aim
    // points, effectShotPlay must create no bullet.
    eng::Object::DestroyImmediate(holder);
    TriggerLog* late = Person(Kind::idleShot);
    Frames(1);
    late->effectShotPlay();
    EXPECT_TRUE(eng::FindObjectsOfType<EnemyBullet>().empty());
}

TEST_F(HumanTest, RifleAndRevolverShotChains) {
    TriggerLog* rifle = Person(Kind::idleShot, "Bandit_rifl");
    auto* muzzle = eng::GameObject::Create("Riffle_flash");
    muzzle->transform()->SetParent(rifle->transform());
    rifle->effectShot = muzzle->AddComponent<eng::ParticleSystem>();
    TriggerLog* revolver = Person(Kind::idleShot);
    Frames(1);
    for (TriggerLog* h : {rifle, revolver}) {
        h->attemptStart();
        // The alarm gives pointStay and the first shot, then each shotEnd leads to one more
        // trigger after the wait. Six rounds make eight entries: the rifle spends its fifth round
        // on a reload after five shots, while the revolver goes on to seven shots.
        for (int i = 0; i < 6; ++i) {
            h->shotEnd();
            // 60 frames are the full second; one more makes sure the wait has run out.
            Frames(61);  // shotWait 1 s
        }
    }
    const std::vector<std::string> rifleWant = {"pointStay", "shot", "shot", "shot", "shot", "shot", "reload", "shot"};
    EXPECT_EQ(rifle->triggers, rifleWant);
    const std::vector<std::string> revolverWant = {"pointStay", "shot", "shot", "shot", "shot", "shot", "shot", "shot"};
    EXPECT_EQ(revolver->triggers, revolverWant);
}

TEST_F(HumanTest, BossFiresThreeShotsAndTakesTrapsAsDamage) {
    TriggerLog* boss = Person(Kind::boss);
    Frames(1);
    boss->attemptStart();
    for (int i = 0; i < 5; ++i) {
        boss->effectShotPlay();
        boss->shotEnd();
        Frames(61);
    }
    int shots = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& t : boss->triggers) shots += t == "shot";
    EXPECT_EQ(shots, 3);  // the alarm's, then two more
    boss->addDamageExplosuv(false);  // 2 x 80
    EXPECT_EQ(boss->CurrHP(), 340);
    boss->addDamageExplosuv(false);  // within the cooldown
    EXPECT_EQ(boss->CurrHP(), 340);
    // No frame has passed since the ignored hit, so true gets through the cooldown and kills
    // outright, whatever health is left. The boss's death is reported as the target's.
    boss->addDamageExplosuv(true);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(hub->TargetDead());
}

TEST_F(HumanTest, LinkedPersonWaitsForTheDeathThenItsDelay) {
    TriggerLog* first = Person(Kind::idleShot);
    LinkedLog* linked = Person<LinkedLog>(Kind::idleShot);
    linked->deadHumanWait = first->gameObject();
    linked->waitForStart = 3.0f;
    LinkedLog* never = Person<LinkedLog>(Kind::idleShot);
    // This person waits for someone who stays alive, so it must still be idle at the end.
    never->deadHumanWait = eng::GameObject::Create("Survivor")->AddComponent<Human>()->gameObject();
    Frames(1);
    // The alarm alone must not start a linked person: after 2 s its awaited human is still alive.
    hub->AttamptEnemy();
    Frames(120);
    EXPECT_FALSE(linked->IsAttempt());
    first->addDamageExplosuv(false);
    Frames(150);  // the next poll, then 2.5 s of the delay
    EXPECT_FALSE(linked->IsAttempt());
    // Now 3.5 s after the death, which covers the 3 s delay and leaves half a second for the poll
    // to notice it.
    Frames(60);
    EXPECT_TRUE(linked->IsAttempt());
    EXPECT_FALSE(never->IsAttempt());
    // Its end-position chain: one shot from the alarm, no more until it reached its point.
    linked->shotEnd();
    Frames(61);
    EXPECT_EQ(std::count(linked->triggers.begin(), linked->triggers.end(), "shot"), 1);
    // Reaching the point lets the chain continue, so the next shotEnd brings the count from 1 to
    // 2.
    linked->stopAndShot();
    linked->shotEnd();
    Frames(61);
    EXPECT_EQ(std::count(linked->triggers.begin(), linked->triggers.end(), "shot"), 2);
}

TEST_F(HumanTest, HealthBarShowsOnlyAMeasuredLoss) {
    Human* h = Person(Kind::idleShot);
    auto* barGo = eng::GameObject::Create("bar");
    auto* renderer = barGo->AddComponent<eng::MeshRenderer>();
    auto* bar = barGo->AddComponent<HealthBar>();
    bar->meshRenderer = renderer;
    bar->setEnemy(h);
    Frames(1);
    EXPECT_FALSE(renderer->enabled());  // full health
    // With an argument CurrHP and MaxHP set the value, without one they read it. 40 of 96 is a
    // loss, so the bar appears.
    h->CurrHP(40);
    Frames(1);
    EXPECT_TRUE(renderer->enabled());
    // A maximum of 0 gives no ratio to draw, so the renderer goes off even though health is 40.
    h->MaxHP(0);  // nothing to measure against
    Frames(1);
    EXPECT_FALSE(renderer->enabled());
    // The timer keeps running while the renderer is off, and it deactivates the whole object, not
    // just the renderer.
    Frames(120);
    EXPECT_FALSE(barGo->activeSelf());  // hidden 2 s after it was shown
}

TEST_F(HumanTest, VibrationNeedsBothSwitches) {
    struct Case {
        bool saved;
        bool level;
        size_t pulses;
    };
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        // Clears the recorded pulses, so the count belongs to this case.
        eng::Device::ResetForTest();
        MainValues::mv = std::make_unique<MainValues>();
        MainValues::mv->IsVibroOn = c.saved;
        hub->VibroEnable(c.level);
        Human* h = Person(Kind::idleShot);
        Frames(1);
        // A head hit that kills is the event that should give one pulse, if both the saved setting
        // and the level's switch are on.
        h->addDamage(HitOn(h, "head"), eng::Vector3(), 80);
        EXPECT_EQ(eng::Device::Vibrations().size(), c.pulses);
    }
    MainValues::mv.reset();  // no tank state: counts as on
    eng::Device::ResetForTest();
    hub->VibroEnable(true);
    hub->GetComponent<CameraShake>()->Vibrate(true);
    ASSERT_EQ(eng::Device::Vibrations().size(), 1u);
    EXPECT_EQ(eng::Device::Vibrations()[0], eng::VibrationKind::VeryShort);
}

}  // namespace
}  // namespace tg
