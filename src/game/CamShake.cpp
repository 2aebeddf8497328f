/*
 * Shakes a transform through six channels that run the same two-phase cycle: swing for a set time,
 * then ease back. The Shake methods only arm channels, through StartChannel; all movement happens
 * in Update, which hands each channel to UpdatePosition or UpdateRotation. A channel's flag stays
 * set through both phases, and ShakeHouse relies on that to tell repeated hits from a fresh one.
 * Awake has to record the rest position before the first Update, because the return phase steers
 * towards it.
 */
#include "game/CamShake.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/Hero.h"
#include "platform/Log.h"

namespace tg {

using eng::Mathf::Clamp01;
using eng::Quaternion;
using eng::Vector3;

// Pointers to the members that make up one channel, so the shake code is written once and applied
// as this->*c.power and so on. The first eight are all pointers to float, so a row in Channels()
// with two of them swapped would still compile and drive the wrong field.
struct CamShake::Channel {
    float CamShake::*target;
    float CamShake::*swingStart;
    float CamShake::*power;
    float CamShake::*speed;
    float CamShake::*time;
    float CamShake::*timeStart;
    float CamShake::*factor;
    float CamShake::*progress;
    bool CamShake::*flag;
};

TG_REGISTER_COMPONENT(CamShake, k) {
    k.Field("powerX", &CamShake::powerX).Field("speedX", &CamShake::speedX).Field("timeX", &CamShake::timeX);
    k.Field("isShakingX", &CamShake::isShakingX);
    k.Field("powerY", &CamShake::powerY).Field("speedY", &CamShake::speedY).Field("timeY", &CamShake::timeY);
    k.Field("isShakingY", &CamShake::isShakingY);
    k.Field("powerZ", &CamShake::powerZ).Field("speedZ", &CamShake::speedZ).Field("timeZ", &CamShake::timeZ);
    k.Field("isShakingZ", &CamShake::isShakingZ);
    k.Field("powerRotateX", &CamShake::powerRotateX).Field("speedRotateX", &CamShake::speedRotateX);
    k.Field("timeRotateX", &CamShake::timeRotateX).Field("isRotatingX", &CamShake::isRotatingX);
    k.Field("powerRotateY", &CamShake::powerRotateY).Field("speedRotateY", &CamShake::speedRotateY);
    k.Field("timeRotateY", &CamShake::timeRotateY).Field("isRotatingY", &CamShake::isRotatingY);
    k.Field("powerRotateZ", &CamShake::powerRotateZ).Field("speedRotateZ", &CamShake::speedRotateZ);
    k.Field("timeRotateZ", &CamShake::timeRotateZ).Field("isRotatingZ", &CamShake::isRotatingZ);
}

// Request and update order: position x, y, z, then rotation x, y, z.
const CamShake::Channel* CamShake::Channels() {
    using C = CamShake;
    // Callers depend on the row order: index / 3 separates position from rotation and index % 3 is
    // the axis. The rows hold member pointers and no values, so all instances can share the one
    // table.
    static const CamShake::Channel kChannels[6] = {
        {&C::moveX, &C::moveXStartPos, &C::powerX, &C::speedX, &C::timeX, &C::timeXStart, &C::factorX, &C::moveTimeX,
         &C::isShakingX},
        {&C::moveY, &C::moveYStartPos, &C::powerY, &C::speedY, &C::timeY, &C::timeYStart, &C::factorY, &C::moveTimeY,
         &C::isShakingY},
        {&C::moveZ, &C::moveZStartPos, &C::powerZ, &C::speedZ, &C::timeZ, &C::timeZStart, &C::factorZ, &C::moveTimeZ,
         &C::isShakingZ},
        {&C::rotateX, &C::rotateXStartPos, &C::powerRotateX, &C::speedRotateX, &C::timeRotateX, &C::timeRotateXStart,
         &C::factorRotateX, &C::rotateTimeX, &C::isRotatingX},
        {&C::rotateY, &C::rotateYStartPos, &C::powerRotateY, &C::speedRotateY, &C::timeRotateY, &C::timeRotateYStart,
         &C::factorRotateY, &C::rotateTimeY, &C::isRotatingY},
        {&C::rotateZ, &C::rotateZStartPos, &C::powerRotateZ, &C::speedRotateZ, &C::timeRotateZ, &C::timeRotateZStart,
         &C::factorRotateZ, &C::rotateTimeZ, &C::isRotatingZ},
    };
    return kChannels;
}

namespace {
float Axis(const Vector3& v, int i) { return v[i]; }
}  // namespace

void CamShake::Awake() {
    startPos = transform()->localPosition();
    if (gameObject()->name().find("House") != std::string::npos)
        eng::ClaimSingleton(InstanceHouse, this, eng::SingletonMode::NewestWins);
    else
        eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins);
}

// Arms a channel for the next Update. Swing progress and swing start are left as they were, so a
// restart gives the current swing a new goal instead of beginning a new swing.
void CamShake::StartChannel(const Channel& c, float power, float speed, float time, float now) {
    this->*c.power = power;
    // Only the first target is random in size. Later ones use the full remaining amplitude and
    // just change sides.
    this->*c.target = eng::Random::Range(-power, power);
    this->*c.flag = true;
    this->*c.timeStart = now;
    this->*c.factor = 0;
    this->*c.time = time;
    this->*c.speed = speed;
}

void CamShake::ShakeShoot(Vector3 shakePower, Vector3 shakeSpeed, Vector3 shakeTime, Vector3 rotatePower,
                          Vector3 rotateSpeed, Vector3 rotateTime) {
    const float now = eng::Time::time();
    const Channel* channels = Channels();
    for (int i = 0; i < 6; ++i) {
        const bool rotation = i >= 3;
        const int axis = i % 3;
        const float p = Axis(rotation ? rotatePower : shakePower, axis);
        // Zero leaves the axis alone. Without this test a rotation channel heading for -2 degrees
        // at factor 0.5 would have a remainder of -1, which 0 beats, and the request would flatten
        // a running shake.
        if (p == 0) continue;
        const Channel& c = channels[i];
        // Rotation channels weigh the signed target, so any positive request beats a
        // swing heading for a negative angle.
        const float running = rotation ? this->*c.target : this->*c.power;
        // Amplitude left at this moment: a position channel with power 2 at factor 0.75 has 0.5
        // left, so a request of 0.6 restarts it and one of 0.4 is dropped.
        const float remainder = running * (1 - Clamp01(this->*c.factor));
        if (p > remainder)
            StartChannel(c, p, Axis(rotation ? rotateSpeed : shakeSpeed, axis),
                         Axis(rotation ? rotateTime : shakeTime, axis), now);
    }
}

void CamShake::ShakeHouse(Vector3 shakePower, Vector3 shakeSpeed, Vector3 shakeTime, Vector3 rotatePower,
                          Vector3 rotateSpeed, Vector3 rotateTime) {
    const float now = eng::Time::time();
    const Channel* channels = Channels();
    bool anyShaking = false;
    // Has to be read before the loop below sets the flags, or a first hit would count as a repeat.
    // Channels that are still easing back count as shaking.
    for (int i = 0; i < 6; ++i) anyShaking = anyShaking || this->*channels[i].flag;
    // The first hit on a resting rig has a tenth of the asked amplitude, the second 0.2, and from
    // the tenth on the full amount, as long as the rig never settles in between.
    powerIncr = anyShaking ? eng::Mathf::Min(powerIncr + 0.1f, 1.0f) : 0.1f;
    for (int i = 0; i < 6; ++i) {
        const bool rotation = i >= 3;
        const int axis = i % 3;
        const Channel& c = channels[i];
        const float speed = Axis(rotation ? rotateSpeed : shakeSpeed, axis);
        const float time = Axis(rotation ? rotateTime : shakeTime, axis);
        const float p = Axis(rotation ? rotatePower : shakePower, axis) * powerIncr;
        if (p != 0) StartChannel(c, p, speed, time, now);
        // Written for zero amplitudes too, so a channel that isn't restarted still takes the new
        // timing: 0.8 s into its shake, a new duration of 0.5 sends it straight into its return.
        this->*c.speed = speed;
        this->*c.time = time;
    }
}

void CamShake::ShakeTankExplosion(const eng::RaycastHit& hit) {
    Hero* hero = Hero::Instance.get();
    if (!hero) {
        eng::Log::Warning("CamShake: no hero tank to measure the explosion from");
        return;
    }
    const float d = Vector3::Distance(hit.point, hero->transform()->position());
    // Falls from 3 at the hero to 0.5 at 100 units and beyond. At 40 units it is 3 - 2.5 * 0.4 =
    // 2, which gives 1 degree about x and y and 2 about z. The zero position vectors leave those
    // channels untouched.
    const float a = 3 - 2.5f * eng::Mathf::Min(0.01f * d, 1.0f);
    ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), Vector3(0.5f * a, 0.5f * a, a),
               Vector3(20, 20, 20), Vector3(0.3f, 0.3f, 0.6f));
}

// Channels run one after another on the same transform. Each reads it afresh and alters its own
// axis, so the change made by one is kept by the next.
void CamShake::Update() {
    const float now = eng::Time::time();
    const float dt = eng::Time::deltaTime();
    const Channel* channels = Channels();
    for (int i = 0; i < 3; ++i) UpdatePosition(channels[i], i, now, dt);
    for (int i = 0; i < 3; ++i) UpdateRotation(channels[3 + i], i, now, dt);
}

void CamShake::UpdatePosition(const Channel& c, int axis, float now, float dt) {
    eng::Transform* t = transform();
    Vector3 local = t->localPosition();
    // When this is false the return branch below runs, for idle channels as well as for ones whose
    // time is up.
    const bool running = this->*c.flag && now < this->*c.timeStart + this->*c.time;
    if (running) {
        float& target = this->*c.target;
        float& progress = this->*c.progress;
        // A finished swing spends this frame on choosing the other side, without moving. With
        // power 2 at factor 0.25, a target of 0.7 becomes -1.5.
        if (progress >= 1) {
            // Targets are local coordinates about 0, alternating sides.
            const float left = this->*c.power * (1 - Clamp01(this->*c.factor));
            target = target > 0 ? -left : left;
            progress = 0;
            this->*c.swingStart = local[axis];
        } else {
            local[axis] = this->*c.swingStart + (target - this->*c.swingStart) * Clamp01(progress);
            t->SetLocalPosition(local);
            progress += dt * this->*c.speed;
        }
        // Reaches about 1 as the time runs out, which fades the amplitude to 0. A zero duration
        // fails the running test, so it never becomes the divisor.
        this->*c.factor += dt / this->*c.time;
        return;
    }
    const float rest = startPos[axis];
    // Covers a share of the remaining gap: speed 5 and a 0.02 s frame give 0.4. The clamp stops a
    // long frame from overshooting, and speed 0 leaves the axis where it is.
    local[axis] += (rest - local[axis]) * Clamp01(4 * this->*c.speed * dt);
    t->SetLocalPosition(local);
    const float left = rest - local[axis];
    // The channel is released once it is within 0.00001 units of rest.
    if (left * left < 1e-10f) this->*c.flag = false;
}

void CamShake::UpdateRotation(const Channel& c, int axis, float now, float dt) {
    eng::Transform* t = transform();
    const Quaternion current = t->localRotation();
    Vector3 euler = current.eulerAngles();
    const bool running = this->*c.flag && now < this->*c.timeStart + this->*c.time;
    if (running) {
        float& target = this->*c.target;
        float& progress = this->*c.progress;
        if (progress >= 1) {
            const float left = this->*c.power * (1 - Clamp01(this->*c.factor));
            target = target > 0 ? -left : left;
            progress = 0;
            this->*c.swingStart = euler[axis];
        } else {
            // From wherever the rig is, so each frame covers a growing share of what is left.
            euler[axis] = target;
            t->SetLocalRotation(Quaternion::Slerp(current, Quaternion::Euler(euler), Clamp01(progress)));
            progress += dt * this->*c.speed;
        }
        this->*c.factor += dt / this->*c.time;
        return;
    }
    // Only this axis is zeroed and the other two angles are kept, so the channels can return at
    // different times. Because idle channels come here as well, a rotation given to the rig by
    // other code is drawn back to zero.
    euler[axis] = 0;
    const Quaternion rest = Quaternion::Euler(euler);
    // The rate is fixed, unlike the position return, which scales with the channel's speed: a 0.02
    // s frame covers 0.28 of the way.
    const Quaternion moved = Quaternion::Slerp(current, rest, Clamp01(14 * dt));
    t->SetLocalRotation(moved);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // corresponds to roughly 0.16 degrees from rest.
    if (std::fabs(Quaternion::Dot(moved, rest)) > 0.999999f) this->*c.flag = false;
}

}  // namespace tg
