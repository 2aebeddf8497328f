/*
 * Redraws a two-strip health bar after a change in health: the red strip jumps to the new share
 * while a tween sequence pulls the orange one after it.
 */
#include "game/SomeHelper.h"

#include "engine/tween/Tweens.h"
#include "platform/Log.h"

namespace tg {

using eng::Mathf::Clamp01;
using eng::Vector3;

bool SomeHelper::UpdateHealthBar(eng::Transform* _orange, eng::Transform* _red, int health, int startHealth,
                                 eng::GameObject* healthBar, eng::Sequence& healthSequence, bool& isHealthBarOn,
                                 bool hideAtEnd) {
    // Must run before red changes: orange takes the old red width, and the gap between them is
    // what the trail closes.
    if (_orange && _red) _orange->SetLocalScale(_red->localScale());
    float fill = 0;
    if (startHealth > 0) {
        fill = Clamp01(static_cast<float>(health) / static_cast<float>(startHealth));
    } else {
        eng::Log::Warning("SomeHelper: health bar with start health " + std::to_string(startHealth) +
                          " shown empty");
    }
    if (_red) _red->SetLocalScale(Vector3(fill, 1, 1));
    if (healthBar) healthBar->SetActive(true);

    healthSequence.Kill();
    eng::Ref<eng::Transform> orange = _orange;
    eng::Ref<eng::Transform> red = _red;
    eng::Ref<eng::GameObject> bar = healthBar;
    // The tweened number itself is unused; the tween serves as a clock that runs the update. With
    // orange at 1 and red at 0.5, one update gives 1 + 0.05 * -0.5 = 0.975.
    eng::Tween trail = eng::Tweens::Float(2, 0, kTrailSeconds, nullptr).OnUpdate([orange, red] {
        eng::Transform* o = orange.get();
        if (!o) return;
        const float ox = o->localScale().x;
        const float rx = red ? red->localScale().x : ox;
        o->SetLocalScale(Vector3(Clamp01(ox + kTrailStep * (rx - ox)), 1, 1));
    });
    bool* flag = &isHealthBarOn;
    healthSequence = eng::Tweens::Sequence();
    healthSequence.Append(trail).AppendCallback([bar, flag, hideAtEnd] {
        eng::GameObject* b = bar.get();
        if (!hideAtEnd) return;
        // The flag is a raw pointer, so it is written only while the bar still exists.
        if (!b) return;
        b->SetActive(false);
        *flag = false;
    });
    if (healthBar) healthSequence.SetTarget(healthBar);

    isHealthBarOn = true;
    return true;
}

}  // namespace tg
