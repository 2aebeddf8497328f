/*
 * Checks small interface components one at a time: the level bar, the spinner, the stepwise fade,
 * the label that follows an object and the hit number. The tests create the components in code,
 * set their public fields and then run frames of a chosen length, so that the expected positions
 * and angles can be worked out by hand. The level bar has its own fixture because it relies on a
 * whole tree of children, and the hit number has one because its tests share a builder.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/HitText.h"
#include "screens/Label.h"
#include "screens/LevelBar.h"
#include "screens/RotateUI.h"
#include "screens/UiFade.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

class WidgetTest : public test::ScreenFixture {};

float X(const eng::GameObject* go) { return go->GetComponent<eng::RectTransform>()->anchoredPosition().x; }

// Builds the bar's object tree by hand. The order of the children matters, since the connectors
// are reached by index and not by name.
class WidgetLevelBarTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (int i = 0; i < 3; ++i) icons.push_back(std::make_shared<eng::Sprite>());
        win = std::make_shared<eng::Sprite>();
        current = std::make_shared<eng::Sprite>();
        next = std::make_shared<eng::Sprite>();
        barGo = Element("LevelBar", canvas);
        // Inactive while it is being filled; Show() switches it on once the level values are set.
        barGo->SetActive(false);
        bar = barGo->AddComponent<LevelBar>();
        bar->winLevel = win, bar->currentLevel = current, bar->nextLevel = next;
        Element("Background", barGo);
        bar->worldsIcons = icons;
        // currentBiom is the inner icon. Its parent is the element that moves along the bar, which
        // is why the position checks go through parent().
        bar->currentBiom = Element("Icon", Element("CurrentWorld", barGo));
        bar->currentBiom->AddComponent<eng::Image>();
        bar->nextBiom = Element("Icon", Element("NextWorld", barGo));
        bar->nextBiom->AddComponent<eng::Image>();
        bar->tankIcon = Element("Tank", barGo);
        auto* connectors = Element("Connectors", barGo);  // the fifth child
        for (int i = 0; i < 3; ++i) Element("Connector" + std::to_string(i), connectors);
        auto* row = Element("Points", barGo);
        // Nine points are enough for the longest row in the table of cases; shorter rows leave the
        // rest hidden.
        for (int i = 0; i < 9; ++i) {
            bar->points.push_back(Element("Point" + std::to_string(i), row));
            bar->points.back()->AddComponent<eng::Image>();
        }
    }
    // The bar is switched off and on again so that it lays itself out from the new values;
    // changing MainValues on a bar already shown would not be the same test.
    void Show(int globalLevel, int inWorld, int worldId) {
        MainValues::mv->globalLevel = globalLevel;
        MainValues::mv->levelInWorld = inWorld;
        MainValues::mv->worldId = worldId;
        barGo->SetActive(false);
        barGo->SetActive(true);
    }
    // Hidden points are left out, so the size of the result is the number of points shown, listed
    // from left to right.
    std::vector<float> ShownX() const {
        std::vector<float> out;
        for (const auto& p : bar->points)
            if (p->activeSelf()) out.push_back(X(p.get()));
        return out;
    }
    const std::shared_ptr<eng::Sprite>& SpriteOf(int point) const {
        return bar->points[point]->GetComponent<eng::Image>()->sprite;
    }
    // Child 4 is Connectors, after Background, CurrentWorld, NextWorld and Tank. Adding a child
    // before it in SetUp would shift this index.
    bool Connector(int i) const { return barGo->transform()->GetChild(4)->GetChild(i)->gameObject()->activeSelf(); }

    std::vector<std::shared_ptr<eng::Sprite>> icons;
    std::shared_ptr<eng::Sprite> win, current, next;
    eng::GameObject* barGo = nullptr;
    LevelBar* bar = nullptr;
};

// The points stand 60 apart and centred on 0, and the world icons stand 110 beyond the outer
// points. Five points run from -120 to 120, which puts the icons at -230 and 230; nine run from
// -240 to 240, with the icons at -350 and 350.
TEST_F(WidgetLevelBarTest, WidgetPointsPerWorld) {
    struct Case {
        int level, shown;
        float first, iconX;
        bool c0, c1, c2;
    };
    const Case cases[] = {{1, 3, -60, 170, false, false, false},
                          {5, 5, -120, 230, true, false, false},
                          {12, 7, -180, 290, true, true, false},
                          {16, 9, -240, 350, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Show(c.level, 1, 0);
        const auto xs = ShownX();
        ASSERT_EQ(static_cast<int>(xs.size()), c.shown);
        for (int i = 0; i < c.shown; ++i) EXPECT_FLOAT_EQ(xs[i], c.first + 60.0f * i);
        // The tank stands at the last point shown, although Show is given 1 as the level in the
        // world.
        EXPECT_FLOAT_EQ(X(bar->tankIcon.get()), xs.back());
        EXPECT_FLOAT_EQ(X(bar->currentBiom->transform()->parent()->gameObject()), -c.iconX);
        EXPECT_FLOAT_EQ(X(bar->nextBiom->transform()->parent()->gameObject()), c.iconX);
        EXPECT_EQ(Connector(0), c.c0);
        EXPECT_EQ(Connector(1), c.c1);
        EXPECT_EQ(Connector(2), c.c2);
    }
}

// On the third level of a world the two points before it are won and the third is current. Point 3
// is hidden in a row of three but has its sprite set all the same.
TEST_F(WidgetLevelBarTest, WidgetPointSpritesAndWorldIcons) {
    Show(3, 3, 0);
    EXPECT_EQ(ShownX(), (std::vector<float>{-60, 0, 60}));
    EXPECT_EQ(SpriteOf(0), win);
    EXPECT_EQ(SpriteOf(1), win);
    EXPECT_EQ(SpriteOf(2), current);
    EXPECT_EQ(SpriteOf(3), next);
    EXPECT_FLOAT_EQ(X(bar->tankIcon.get()), 60);
    EXPECT_EQ(bar->currentBiom->GetComponent<eng::Image>()->sprite, icons[0]);
    EXPECT_EQ(bar->nextBiom->GetComponent<eng::Image>()->sprite, icons[1]);
    // World 2 is the last of the three icons, so the next icon wraps round to index 0.
    Show(20, 2, 2);
    EXPECT_EQ(bar->currentBiom->GetComponent<eng::Image>()->sprite, icons[2]);
    EXPECT_EQ(bar->nextBiom->GetComponent<eng::Image>()->sprite, icons[0]) << "after the last world comes the first";
}

// At a speed of 100 degrees per second a frame of 0.1 s turns the spinner by 10 degrees. Clockwise
// lowers z from 30 to 20 and clears the x and y tilt; with rotate off the starting tilt stays as
// it was.
TEST_F(WidgetTest, SpinnerTurnsAboutTheScreenAxisOnly) {
    auto* go = Element("Spinner", canvas);
    go->transform()->SetLocalEulerAngles(eng::Vector3(10, 20, 30));
    auto* spin = go->AddComponent<RotateUI>();
    spin->rotate = false;
    world.Frame(0.1);
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 10, 1e-3);
    spin->rotate = true;
    spin->rotateSpeed = 100;
    world.Frame(0.1);
    const eng::Vector3 e = go->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    EXPECT_NEAR(e.z, 20, 1e-2);
    spin->roteteClockwise = false;
    // Two frames the other way add 10 degrees each: 20 becomes 40.
    world.Frame(0.1), world.Frame(0.1);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 40, 1e-2);
}

TEST_F(WidgetTest, StepwiseFadeOfAFullGroupEndsAtOnce) {
    auto* go = Element("Panel", canvas);
    auto* group = go->AddComponent<eng::CanvasGroup>();
    auto* fade = go->AddComponent<UiFade>();
    // Compared with a count taken beforehand, so that routines the fixture may be running do not
    // matter.
    const size_t before = world.RoutineCount();
    fade->StartFadeInCor();
    // The group is at full alpha already, so the fade-in routine finds nothing to do and is gone
    // after one frame.
    world.Frame(0.1);
    EXPECT_EQ(world.RoutineCount(), before);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    fade->StartFadeOutCor();
    world.RunSeconds(1.0);
    // The bounds are wide on purpose: they ask for a fade under way after one second, not for an
    // exact step.
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 0.6f);
    world.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    fade->FadeIn();
    // FadeIn does not jump: alpha is still 0 right after the call and reaches 1 within 0.3 s.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// The label takes its height from the object's place in the view, while its x is a fixed 2% of the
// width plus the offset. The object's own x of 3 plays no part.
TEST_F(WidgetTest, LabelFollowsTheHeightOfItsObjectAtTheLeftEdge) {
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    auto* target = eng::GameObject::Create("Tank");
    target->transform()->SetPosition(eng::Vector3(3, 2, 10));
    auto* element = Element("Marker", canvas);
    // Qualified, because the fixtures also use a helper called Label that creates a text.
    auto* label = eng::GameObject::Create("Label")->AddComponent<tg::Label>();
    label->labelPosWorld = target;
    label->UI_Element = element->GetComponent<eng::RectTransform>();
    label->offsetLabel = eng::Vector3(40, 0, 0);
    world.Frame(0.01);
    const eng::Vector3 v = cam->WorldToViewportPoint(target->transform()->position());
    const eng::Vector3 p = element->transform()->position();
    // 2% of 1080 is 21.6, and the offset of 40 makes 61.6.
    EXPECT_NEAR(p.x, 0.02f * 1080 + 40, 1e-3);
    EXPECT_NEAR(p.y, v.y * 1920, 1e-2);
    EXPECT_GT(p.y, 960) << "above the middle, as the object is above the camera";
    target->transform()->SetPosition(eng::Vector3(-3, -2, 10));
    world.Frame(0.01);
    EXPECT_LT(element->transform()->position().y, 960);
}

class HitTextTest : public test::ScreenFixture {
protected:
    // Puts the number, its text and its canvas group on one object, so that removing the object
    // takes all three with it.
    HitText* MakeNumber(eng::Vector3 at) {
        auto* go = eng::GameObject::Create("HitText");
        go->transform()->SetPosition(at);
        auto* hit = go->AddComponent<HitText>();
        hit->hitValue = go->AddComponent<eng::Text>();
        hit->canvasGroup = go->AddComponent<eng::CanvasGroup>();
        return hit;
    }
};

TEST_F(HitTextTest, WithoutACameraTheNumberIsRemovedAtOnce) {
    HitText* hit = MakeNumber(eng::Vector3(0, 0, 10));
    // Taken before the flight, because hit itself must not be used once the object is gone.
    const eng::Ref<eng::GameObject> go(hit->gameObject());
    hit->HitTextFly(150);
    // A frame of no length is enough, so the removal does not wait on a timer.
    world.Frame(0.0);
    EXPECT_FALSE(go);
}

TEST_F(HitTextTest, NumberRisesFadesAndGoes) {
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    const eng::Vector3 at(0, 0, 20);
    HitText* a = MakeNumber(at);
    HitText* b = MakeNumber(at);
    // The number is invisible through its zero scale until it flies; it then grows to full size
    // within 0.35 s.
    EXPECT_EQ(a->transform()->localScale(), eng::Vector3(0, 0, 0));
    a->HitTextFly(150);
    b->HitTextFly(150);
    EXPECT_EQ(a->hitValue->text, "150");
    const eng::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    // It starts 1.5 above the hit point, and x and z are shifted by at most 0.5, which keeps two
    // numbers of one hit from covering each other.
    EXPECT_FLOAT_EQ(pa.y, 1.5f);
    EXPECT_LE(std::abs(pa.x - at.x), 0.5f);
    EXPECT_LE(std::abs(pa.z - at.z), 0.5f);
    EXPECT_NE(pa, pb) << "two numbers of one hit land apart";
    const eng::Ref<eng::GameObject> go(a->gameObject());
    world.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
    world.RunSeconds(0.5);
    EXPECT_GT(a->transform()->position().y, 1.5f);
    // 0.35, 0.5 and 0.6 s add up to 1.45 s, just past the end of the flight.
    world.RunSeconds(0.6);
    EXPECT_FALSE(go) << "gone about 1.3 s after it flew";
    world.RunSeconds(4.0);  // the 4 s removal finds nothing left to do
}

}  // namespace
}  // namespace tg
