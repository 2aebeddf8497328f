#pragma once
// The active hero tank of a level scene.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class Hero : public eng::Component {
    TG_COMPONENT(Hero)
public:
    static inline eng::Ref<Hero> Instance;

    int killedEnemys = 0;

    void Awake() override;
    static void ResetStaticsForTest() { Instance = nullptr; }
};

}  // namespace tg
