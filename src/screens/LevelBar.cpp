/*
 * Lays out the level bar from the state held in MainValues. Enabling the component runs
 * SetCurrentPoint, which turns the global level into a last point index, has ShowLevelPoints place
 * or hide the points, and then picks the icons and point sprites. The layout is computed afresh on
 * each run, so nothing carries over from the previous level.
 */
#include "screens/LevelBar.h"

#include <cstdlib>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "game/MainValues.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(LevelBar, k) {
    k.Field("winLevel", &LevelBar::winLevel);
    k.Field("currentLevel", &LevelBar::currentLevel);
    k.Field("nextLevel", &LevelBar::nextLevel);
    k.Field("currentBiom", &LevelBar::currentBiom);
    k.Field("nextBiom", &LevelBar::nextBiom);
    k.Field("tankIcon", &LevelBar::tankIcon);
    k.Field("worldsIcons", &LevelBar::worldsIcons);
    k.Field("points", &LevelBar::points);
    k.Method("SetCurrentPoint", &LevelBar::SetCurrentPoint);
    k.Method("ShowLevelPoints", &LevelBar::ShowLevelPoints);
}

namespace {

void SetX(eng::GameObject* go, float x) {
    if (!go) return;
    if (auto* r = go->GetComponent<eng::RectTransform>()) {
        r->SetAnchoredPosition(eng::Vector2(x, r->anchoredPosition().y));
    }
}

eng::GameObject* ParentOf(const eng::Ref<eng::GameObject>& go) {
    return go && go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr;
}

void SetSprite(const eng::Ref<eng::GameObject>& go, const std::shared_ptr<eng::Sprite>& sprite) {
    if (!go) return;
    if (auto* image = go->GetComponent<eng::Image>()) image->sprite = sprite;
}

}  // namespace

// Level 9 falls in the third band and gives 6, so seven points show; levels above 15 all give 8.
int LevelBar::LastPointForLevel(int globalLevel) {
    if (globalLevel <= 3) return 2;
    if (globalLevel <= 8) return 4;
    if (globalLevel <= 15) return 6;
    return 8;
}

void LevelBar::OnEnable() { SetCurrentPoint(0); }

void LevelBar::SetCurrentPoint(int /*position*/) {
    if (!MainValues::mv) return;
    const MainValues& mv = *MainValues::mv;
    ShowLevelPoints(LastPointForLevel(mv.globalLevel));

    const int world = mv.worldId;
    // World 2 wraps back to icon 0; world 1 shows icon 2 as the next one.
    const int next = world >= 2 ? 0 : world + 1;
    // Missing icons are a scene fault; the bar keeps what it shows.
    if (world >= 0 && world < static_cast<int>(worldsIcons.size())) SetSprite(currentBiom, worldsIcons[world]);
    if (next < static_cast<int>(worldsIcons.size())) SetSprite(nextBiom, worldsIcons[next]);

    // levelInWorld counts from 1 and points from 0: at level 3, points 0 and 1 are won, 2 is
    // current and the rest are next.
    const int current = mv.levelInWorld - 1;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        SetSprite(points[i], i < current ? winLevel : i == current ? currentLevel : nextLevel);
    }
}

void LevelBar::ShowLevelPoints(int number) {
    constexpr float kSpacing = 60;
    // Centres number + 1 points around zero: number 4 puts them from -120 to 120 and the parents
    // of the world icons at -230 and 230.
    const float x0 = -30.0f * static_cast<float>(number);
    SetX(ParentOf(currentBiom), x0 - 110.0f);
    SetX(ParentOf(nextBiom), std::abs(x0) + 110.0f);
    eng::Log::Info(std::to_string(number) + "  " + std::to_string(points.size()));

    eng::Transform* connectors = transform()->GetChild(4);
    auto connector = [&](int index, bool on, float x) {
        eng::Transform* c = connectors ? connectors->GetChild(index) : nullptr;
        if (!c) return;
        c->gameObject()->SetActive(on);
        if (on) SetX(c->gameObject(), x);
    };

    float x = x0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        // A connector takes the x of the point it goes with, so this runs before x advances. With
        // number 6, connectors 0 and 1 show and 2 is hidden.
        if (i == 0) connector(0, number > 3, x);
        if (i == 3) connector(1, number > 5, x);
        if (i == 6) connector(2, number > 7, x);
        eng::GameObject* point = points[i].get();
        // An unset point does not advance x, so the later points close the gap.
        if (!point) continue;
        if (i > number) {
            point->SetActive(false);
            continue;
        }
        point->SetActive(true);
        SetX(point, x);
        SetX(tankIcon.get(), x);  // ends at the last shown point
        x += kSpacing;
    }
}

}  // namespace tg
