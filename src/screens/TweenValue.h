#pragma once
// One number from startValue to endValue; a fresh one fades 1 to 0.
#include "screens/TweenBase.h"

namespace tg {

class TweenValue : public TweenBase {
    TG_COMPONENT(TweenValue)
public:
    float startValue = 1;
    float endValue = 0;
    float value = 0;

    void Update() override;
    void Begin() override;
    void SwitchTargets() override;
    void Completed() override;

    // Sets the endpoints and plays on from where the timer stands.
    void Begin(float start, float end);
    float getValueResults() const { return value; }
};

}  // namespace tg
