/*
 * Hides both circles in Awake, then has Start show one of them by the parity of the loop counter.
 */
#include "game/CircleSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/NamedEnum.h"
#include "game/MainValues.h"

namespace tg {

TG_REGISTER_COMPONENT(CircleSelect, k) {
    k.Field("circle_1", &CircleSelect::circle_1);
    k.Field("circle_2", &CircleSelect::circle_2);
    k.FieldFn("circleSelect", [](CircleSelect& c, const nlohmann::json& j, eng::FieldContext&) {
        using S = CircleSelect::Select;
        return eng::ReadNamedEnum(j, c.circleSelect, {{"Circle1", S::Circle1}, {"Circle2", S::Circle2}});
    });
}

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void CircleSelect::Awake() {
    Show(circle_1, false);
    Show(circle_2, false);
}

void CircleSelect::Start() {
    // Without a MainValues instance the loop counts as 1, which shows the first circle.
    const int loop = MainValues::mv ? MainValues::mv->level_loop : 1;
    // Comparing with 0 rather than 1 also counts negative odd numbers, whose remainder is -1.
    const bool odd = loop % 2 != 0;
    Show(circle_1, odd);
    Show(circle_2, !odd);
}

}  // namespace tg
