/*
 * Animates bursts of coins from one transform to another without touching the coin balance.
 * SpawnMoney takes coins from a pool of the interface elements below this component, gives each a
 * random heading and starts Move. Move lets them scatter for dirChangeTimeOut, then bends them
 * towards endPoint and hides each on arrival, which frees it for reuse. One Move serves the whole
 * pool, so a new burst replaces the running one and carries along coins still in flight.
 */
#include "screens/MoneySpawn.h"

#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "platform/Device.h"

namespace tg {

TG_REGISTER_COMPONENT(MoneySpawn, k) {
    k.Field("speed", &MoneySpawn::speed);
    k.Field("speedMax", &MoneySpawn::speedMax);
    k.Field("directionChangeSpeed", &MoneySpawn::directionChangeSpeed);
    k.Field("rotateSpeed", &MoneySpawn::rotateSpeed);
    k.Field("dirChangeTimeOut", &MoneySpawn::dirChangeTimeOut);
    k.Field("acceleration", &MoneySpawn::acceleration);
}

void MoneySpawn::Awake() { Instance = this; }

void MoneySpawn::Start() { FillPool(); }

void MoneySpawn::FillPool() {
    if (pooled_) return;
    pooled_ = true;
    // Every interface element below this one, hidden ones too, in hierarchy order.
    std::function<void(eng::Transform*)> walk = [&](eng::Transform* t) {
        for (eng::Transform* child : t->children()) {
            if (child->gameObject()->GetComponent<eng::RectTransform>()) {
                Money m;
                m.transform = child;
                moneyList.push_back(m);
            }
            walk(child);
        }
    };
    walk(transform());
    // Scales the coins' steps to the screen: a height of 960 gives 0.5. It is read once, together
    // with the pool.
    speedAdjust = static_cast<float>(eng::Device::ScreenHeight()) / 1920.0f;
}

void MoneySpawn::SpawnMoney(eng::Transform* start, eng::Transform* end, int count) {
    FillPool();  // a burst asked for before the first frame still finds its coins
    startPoint = start;
    endPoint = end;
    // A negative count gives none, and asking for 50 with 20 pooled elements gives 20. Coins are
    // taken from the front of the pool, so those still in flight start over.
    const int n = std::min(std::max(count, 0), static_cast<int>(moneyList.size()));
    for (int i = 0; i < n; ++i) {
        Money& m = moneyList[static_cast<size_t>(i)];
        if (!m.transform) continue;
        m.transform->gameObject()->SetActive(true);
        if (start) m.transform->SetPosition(start->position());
        m.transform->SetLocalEulerAngles(eng::Vector3(0, 0, eng::Random::Range(-180.0f, 180.0f)));
        const eng::Vector2 d = eng::Random::insideUnitCircle().normalized();
        m.direction = eng::Vector3(d.x, d.y, 0);
        m.speed = eng::Random::Range(speed, speedMax);
        m.rotationSpeed = eng::Random::Range(-rotateSpeed, rotateSpeed);
        m.moveDirect = false;
        // Keeps the overshoot test in Move from firing until a real distance has been recorded.
        m.dist = std::numeric_limits<float>::max();
    }
    // Two running routines would step each coin twice a frame.
    if (moveCoroutine) StopCoroutine(moveCoroutine);
    moveCoroutine = StartCoroutine(Move());
}

eng::Routine MoneySpawn::Move() {
    float t = 0;
    float w = directionChangeSpeed;
    for (;;) {
        const float dt = eng::Time::deltaTime();
        int active = 0;
        for (Money& m : moneyList) {
            if (!m.transform || !m.transform->gameObject()->activeSelf()) continue;
            ++active;
            eng::GameObject* coin = m.transform->gameObject();
            const eng::Vector3 target = endPoint ? endPoint->position() : eng::Vector3();
            const eng::Vector3 d = target - m.transform->position();
            const float q = d.sqrMagnitude();
            if (t > dirChangeTimeOut) {
                // q is a squared distance, so 200 means about 14 units. m.dist is recorded only
                // below 30000, about 173 units, so a coin still swinging away farther out is not
                // taken for one that overshot.
                if (q < 200.0f || q > m.dist) {  // arrived, or overshot
                    coin->SetActive(false);
                    continue;
                }
                if (q < 30000.0f) m.dist = q;
                const eng::Vector3 u = d.magnitude() > 0.00001f ? d / d.magnitude() : eng::Vector3();
                if (m.moveDirect) {
                    m.direction = u;
                } else {
                    // A vanishing vector has no usable angle; 0 counts as aligned, so the coin
                    // goes direct from the next frame.
                    const float a = m.direction.magnitude() * u.magnitude() < 1e-15f
                                        ? 0.0f
                                        : eng::Vector3::Angle(m.direction, u);
                    // The turn sharpens as w grows during the flight. Once the heading was within
                    // 5 degrees of the target, the coin stops curving and aims straight at it.
                    m.direction = eng::Vector3::Slerp(m.direction, u, w * dt);
                    w += dt;
                    if (a < 5.0f) m.moveDirect = true;
                }
                m.speed += dt * acceleration;
            }
            const eng::Vector3 s = m.direction * m.speed * dt;
            if (s.sqrMagnitude() >= q) {  // the step would pass the target
                coin->SetActive(false);
                continue;
            }
            m.transform->SetPosition(m.transform->position() + s * speedAdjust);
            m.transform->Rotate(eng::Vector3(0, 0, m.rotationSpeed));
        }
        t += dt;
        // A coin hidden in this pass was still counted, so the routine ends one frame after the
        // last coin goes.
        if (active == 0) co_return;
        co_await eng::NextFrame();
    }
}

}  // namespace tg
