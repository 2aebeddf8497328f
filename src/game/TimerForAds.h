#pragma once
// Advertisement pacing of the sniper scenes: ready at start, and again 20 s of game
// time after an advertisement was shown. The first instance lives for the whole run.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class TimerForAds : public eng::Component {
    TG_COMPONENT(TimerForAds)
public:
    static inline eng::Ref<TimerForAds> Instance;
    static constexpr float kPause = 20.0f;

    void Awake() override;

    bool IsReady() const;
    // An advertisement was shown: not ready for the next 20 s.
    void showed();

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    bool _shown = false;
    double _readyAt = 0;
};

}  // namespace tg
