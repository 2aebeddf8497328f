#pragma once
// The hero state shared by both game modes: cover or exposed.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class HeroController : public eng::Component {
    TG_COMPONENT(HeroController)
public:
    static inline eng::Ref<HeroController> Instance;

    bool isInCover = true;

    void Awake() override;
    // Back to cover at the end of a level, without zooming out.
    void goToCoverSlowMo();

    static void ResetStaticsForTest() { Instance = nullptr; }
};

}  // namespace tg
