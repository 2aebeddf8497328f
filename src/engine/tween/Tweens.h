#pragma once
// The first tween front end: helpers that start a tween and return its handle. Defaults: out-quad
// easing (sequences and shakes: linear), one loop, scaled game time. Helpers that take a
// component bind the tween to it, so the tween dies with it and Kill(component) reaches it.
// Start values are read when the tween begins (after its delay).
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;
class Image;
class Graphic;
class CanvasGroup;
class Camera;

enum class RotateMode {
    Fast,           // each Euler angle the shortest way
    FastBeyond360,  // Euler angles straight to the given values
};

class Tweens {
public:
    // Makes sure the engine exists (the boot code calls it once).
    static void Init();

    // Getter/setter tweens to an end value. When the getter and setter reach into an object, bind
    // the tween to it with SetTarget so that it dies with the object.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // A free value from `from` to `to`, handed to `onValue` on every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Field of view (or any float property) through its getter and setter.
    static Tween FieldOfView(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
        return To(std::move(getter), std::move(setter), end, duration);
    }
    static Tween FieldOfView(Camera* camera, float end, float duration);

    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }
    static Tween Fill(Image* image, float end, float duration);
    static Tween Fade(CanvasGroup* group, float end, float duration);
    static Tween Fade(Graphic* graphic, float end, float duration);
    static Tween ColorTo(Graphic* graphic, Color end, float duration);

    // Shakes around the value at the start and back to it: `vibrato` moves per second, each
    // turning from the opposite of the last by up to `randomness` degrees, shrinking to nothing
    // over the duration with fadeOut. Draws from the seeded random service.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true) {
        return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
    }
    static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true) {
        return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
    }

    static eng::Sequence Sequence();

    // Kill calls of this front end only; they return how many tweens they stopped.
    static int Kill(Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillById(int id, bool complete = false) { return KillById(std::to_string(id), complete); }
    static int KillAll(bool complete = false);
    // Live tweens of this front end.
    static int Count();
};

}  // namespace eng
