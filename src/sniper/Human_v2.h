#pragma once
// A person whose alarm waits for another person's death and then for its own delay,
// and whose shooting chain runs only from its end position.
#include "sniper/Human.h"

namespace tg {

class Human_v2 : public Human {
    TG_COMPONENT(Human_v2)
public:
    static constexpr float kPollSeconds = 0.4f;

    eng::Ref<eng::GameObject> deadHumanWait;
    float waitForStart = 0.0f;
    bool NewLogicEnemy = false;
    bool Loop = false;  // read by nothing

    void attemptStart() override;
    void stopAndShot() override;
    void shotEnd() override;

protected:
    void Step() override;

private:
    eng::Routine newLogicAttemptStart();

    bool _attampt_v2 = false;
    bool _endPosition = false;
    int _countShotInPoint = 0;
};

}  // namespace tg
