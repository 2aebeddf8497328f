/*
 * Flies one coin to collectPoint and adds coinWeight to the player's coins on arrival. Start picks
 * a random heading and launches Move, which steps the coin, bends its heading and tests the
 * distance once a frame. collectPoint is read anew each time, so changing it redirects a coin in
 * flight.
 */
#include "screens/MoneyMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/MainValues.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(MoneyMove, k) {
    k.Field("directionChange", &MoneyMove::directionChange);
    k.Field("speedChange", &MoneyMove::speedChange);
    k.Field("speed", &MoneyMove::speed);
    k.Field("duration", &MoneyMove::duration);
    k.Field("coinWeight", &MoneyMove::coinWeight);
}

void MoneyMove::Start() {
    coin = transform();
    const float x = static_cast<float>(eng::Random::Range(-10, 10));
    const float y = static_cast<float>(eng::Random::Range(-10, 10));
    direction = eng::Vector3(x, y, 0).normalized();
    StartCoroutine(Move());
}

eng::Routine MoneyMove::Move() {
    startTime = eng::Time::time();
    for (;;) {
        // The elapsed share of duration, which must not be zero. It is not capped, so a long
        // flight evaluates the curves beyond 1.
        const float p = (eng::Time::time() - startTime) / duration;
        eng::Transform* t = transform();
        t->SetPosition(t->position() + direction * speed * speedChange.Evaluate(p) * eng::Time::deltaTime());
        const eng::Vector3 u = (collectPoint - t->position()).normalized();
        // A factor of 0 keeps the heading and 1 points straight at the target; the default curve
        // gives an even blend at half the duration.
        direction = direction + (u - direction) * directionChange.Evaluate(p);
        if ((collectPoint - t->position()).magnitude() <= 70.0f) {
            if (MainValues::mv) MainValues::mv->coins += coinWeight;
            if (UIManager::Instance) UIManager::Instance->UpdateCoinsText();
            eng::Object::Destroy(gameObject());
            co_await eng::NextFrame();
            co_return;
        }
        co_await eng::WaitForEndOfFrame();
    }
}

}  // namespace tg
