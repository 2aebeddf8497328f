/*
 * Builds tweens as callbacks on an engine entry. In most helpers onStart reads the start value
 * when the tween begins, apply writes the blend for the eased progress it is given, and both reach
 * the same state through a shared pointer. Helpers that take a component pass it as the target, so
 * the engine drops the tween once it is destroyed, and return an empty handle for null. Entries
 * made here carry the kFront tag, which the kill and count calls filter by.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr TweenFrontEnd kFront = TweenFrontEnd::Tweens;

// Progress is not clamped: from 10 to 20, a t of 1.1 gives 21.
template <class T> T LerpValue(const T& a, const T& b, float t) { return a + (b - a) * t; }

// The start value is written by one callback and read by the other, so it lives in a shared State;
// separate copies would leave apply without it. With no getter the blend starts from T{}.
template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, Object* target) {
    struct State {
        std::function<T()> get;
        std::function<void(T)> set;
        T start{};
        T end{};
    };
    auto s = std::make_shared<State>();
    s->get = std::move(getter);
    s->set = std::move(setter);
    s->end = end;
    TweenEntry& e = TweenEngine::Get().Create(kFront, duration, target);
    e.onStart = [s] {
        if (s->get) s->start = s->get();
    };
    e.apply = [s](float t) {
        if (s->set) s->set(LerpValue(s->start, s->end, t));
    };
    return Tween(e.id);
}

// From 350 to 10 the shortest way is +20, so the end becomes 370 and the blend does not run back
// through 340 degrees. With FastBeyond360, going from 0 to 720 makes two full turns.
Vector3 EulerEnd(const Vector3& from, const Vector3& to, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return to;
    return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z)};
}

Tween MakeRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    struct State {
        Vector3 from, to;
    };
    auto s = std::make_shared<State>();
    TweenEntry& e = TweenEngine::Get().Create(kFront, duration, t);
    e.onStart = [s, t, endEuler, mode, local] {
        s->from = local ? t->localEulerAngles() : t->eulerAngles();
        s->to = EulerEnd(s->from, endEuler, mode);
    };
    e.apply = [s, t, local](float k) {
        // Blending angles and not quaternions is what allows turns of more than half a circle.
        Quaternion q = Quaternion::Euler(LerpValue(s->from, s->to, k));
        if (local) t->SetLocalRotation(q);
        else t->SetRotation(q);
    };
    return Tween(e.id);
}

// Offsets of a shake: zero, then turning points, then zero.
std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // One segment per move, at least 2 so that a turning point exists: 10 per second over 0.5 s
    // gives 5 segments and 6 points. The loop leaves the first and last at zero.
    int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    std::vector<Vector3> points(static_cast<size_t>(n) + 1, Vector3::zero());
    Vector3 dir = Random::onUnitSphere();
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            Vector3 axis = Random::onUnitSphere();
            float angle = Random::Range(-randomness, randomness);
            // A randomness of 0 swings back and forth along one line.
            dir = Quaternion::AngleAxis(angle, axis) * (-dir);
        }
        // With 5 segments the turning points keep 0.8, 0.6, 0.4 and 0.2 of the strength.
        float decay = fadeOut ? 1.0f - float(i) / float(n) : 1.0f;
        points[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * decay;
    }
    return points;
}

Vector3 SamplePoints(const std::vector<Vector3>& p, float t) {
    if (p.size() < 2) return Vector3::zero();
    float f = Mathf::Clamp01(t) * float(p.size() - 1);
    // The cap keeps i + 1 in range at t = 1: with 6 points f is 5, i is 4 and the fraction 1 gives
    // the last point. At 0.5, f is 2.5, halfway between points 2 and 3.
    size_t i = std::min(static_cast<size_t>(f), p.size() - 2);
    return Vector3::LerpUnclamped(p[i], p[i + 1], f - float(i));
}

Tween MakeShake(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                bool rotation) {
    struct State {
        std::vector<Vector3> points;
        Vector3 origin;
        Quaternion originRot;
    };
    auto s = std::make_shared<State>();
    TweenEntry& e = TweenEngine::Get().Create(kFront, duration, t);
    // Linear progress gives the moves equal time; the front end's default ease would rush the
    // first ones.
    e.ease = Ease::Linear;
    e.onStart = [s, t, duration, strength, vibrato, randomness, fadeOut] {
        // Drawn when the shake begins, so random numbers are used in the order shakes start, not
        // the order they are created.
        s->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
        s->origin = t->localPosition();
        s->originRot = t->localRotation();
    };
    e.apply = [s, t, rotation](float k) {
        // Offsets apply to the saved pose, not the current one, so they do not build up, and the
        // zero last point restores it.
        Vector3 off = SamplePoints(s->points, k);
        if (rotation) t->SetLocalRotation(s->originRot * Quaternion::Euler(off));
        else t->SetLocalPosition(s->origin + off);
    };
    return Tween(e.id);
}

}  // namespace

void Tweens::Init() { TweenEngine::Get(); }

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeTo<float>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return MakeTo<Vector2>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeTo<Vector3>(std::move(g), std::move(s), end, d, nullptr);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeTo<Color>(std::move(g), std::move(s), end, d, nullptr);
}

// The start is known up front, so no onStart is needed.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenEntry& e = TweenEngine::Get().Create(kFront, duration);
    e.apply = [from, to, fn = std::move(onValue)](float k) {
        if (fn) fn(Mathf::LerpUnclamped(from, to, k));
    };
    return Tween(e.id);
}

Tween Tweens::FieldOfView(Camera* camera, float end, float d) {
    if (!camera) return {};
    return MakeTo<float>([camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; }, end,
                         d, camera);
}

Tween Tweens::Move(Transform* t, Vector3 end, float d) {
    if (!t) return {};
    return MakeTo<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, d, t);
}
Tween Tweens::LocalMove(Transform* t, Vector3 end, float d) {
    if (!t) return {};
    return MakeTo<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, d, t);
}
Tween Tweens::Rotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    if (!t) return {};
    return MakeRotate(t, endEuler, d, mode, false);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    if (!t) return {};
    return MakeRotate(t, endEuler, d, mode, true);
}
Tween Tweens::Scale(Transform* t, Vector3 end, float d) {
    if (!t) return {};
    return MakeTo<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, d, t);
}
Tween Tweens::Fill(Image* image, float end, float d) {
    if (!image) return {};
    return MakeTo<float>([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                         end, d, image);
}
Tween Tweens::Fade(CanvasGroup* group, float end, float d) {
    if (!group) return {};
    return MakeTo<float>([group] { return group->alpha(); }, [group](float v) { group->SetAlpha(v); }, end, d, group);
}
// Only alpha is written, but ColorTo writes the whole colour, so with both on one graphic the
// tween stepped later decides the alpha.
Tween Tweens::Fade(Graphic* g, float end, float d) {
    if (!g) return {};
    return MakeTo<float>([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, end, d, g);
}
Tween Tweens::ColorTo(Graphic* g, Color end, float d) {
    if (!g) return {};
    return MakeTo<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, end, d, g);
}

Tween Tweens::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return MakeShake(t, d, strength, vibrato, randomness, fadeOut, false);
}
Tween Tweens::ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return MakeShake(t, d, strength, vibrato, randomness, fadeOut, true);
}

// Starts with no length; AddToSequence and AddCallback extend it as items arrive. Linear ease
// keeps timeline seconds equal to played seconds.
eng::Sequence Tweens::Sequence() {
    TweenEntry& e = TweenEngine::Get().Create(kFront, 0.0f);
    e.isSequence = true;
    e.ease = Ease::Linear;
    return eng::Sequence(e.id);
}

// A null target returns 0, so this does not reach tweens that have no target.
int Tweens::Kill(Object* target, bool complete) { return TweenEngine::Get().KillTarget(target, kFront, complete); }
int Tweens::KillById(const std::string& id, bool complete) { return TweenEngine::Get().KillById(id, kFront, complete); }
int Tweens::KillAll(bool complete) { return TweenEngine::Get().KillAll(kFront, complete); }
int Tweens::Count() { return TweenEngine::Get().Count(kFront); }

}  // namespace eng
