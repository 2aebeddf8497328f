/*
 * Delays a person's alarm behind two gates, then hands over to the base Human. attemptStart()
 * starts one coroutine, which waits out another person's death, then a delay, and then calls
 * Human::attemptStart(). stopAndShot() marks the end position, and shotEnd() reads that mark to
 * decide whether the shooting chain goes on.
 */
#include "sniper/Human_v2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(Human_v2, k) {
    k.Base("Human");
    k.Field("deadHumanWait", &Human_v2::deadHumanWait);
    k.Field("waitForStart", &Human_v2::waitForStart);
    k.Field("NewLogicEnemy", &Human_v2::NewLogicEnemy);
    k.Field("Loop", &Human_v2::Loop);
}

void Human_v2::attemptStart() {
    // Latched for good, so repeated alarms can't start a second coroutine.
    if (_attampt_v2) return;
    _attampt_v2 = true;
    StartCoroutine(newLogicAttemptStart());
}

eng::Routine Human_v2::newLogicAttemptStart() {
    for (;;) {
        if (deadHumanWait) {
            eng::Ref<Human> other = deadHumanWait->GetComponent<Human>();
            if (other) {
                while (other && !other->IsDead()) co_await eng::WaitForSeconds(kPollSeconds);
            }
            deadHumanWait = nullptr;
            // Each finished wait clears its own gate and restarts the loop, so both gates are
            // tested again before the alarm goes through.
            continue;
        }
        if (waitForStart > 0.0f) {
            co_await eng::WaitForSeconds(waitForStart);
            waitForStart = 0.0f;
            continue;
        }
        Human::attemptStart();
        co_return;
    }
}

void Human_v2::stopAndShot() {
    _endPosition = true;
    if (anim) anim->ResetTrigger("attempt");
    Human::stopAndShot();
}

void Human_v2::shotEnd() {
    --_countShotInPoint;
    // The count starts at 0, so the first call makes it -1 and the chain then depends on
    // _endPosition.
    if (_countShotInPoint > 0 || _endPosition) Human::shotEnd();
}

void Human_v2::Step() {
    // With NewLogicEnemy set, an alarmed person skips the base step and just turns towards its
    // target while shooting.
    if (!NewLogicEnemy || !_isAttempt) {
        Human::Step();
        return;
    }
    if (_isDead || checkPause() || !_isShotting) return;
    lookAt();
}

}  // namespace tg
