/*
 * Shows a damage number for about a second. Awake hides it at zero scale; HitTextFly places it,
 * turns it and chains the tweens, and the end of the fade destroys the object. The timed destroy
 * in Start covers a flight that does not get that far.
 */
#include "screens/HitText.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace tg {

TG_REGISTER_COMPONENT(HitText, k) {
    k.Field("hitValue", &HitText::hitValue);
    k.Field("canvasGroup", &HitText::canvasGroup);
    k.Method("HitTextFly", &HitText::HitTextFly);
}

void HitText::Awake() { transform()->SetLocalScale(eng::Vector3(0, 0, 0)); }

// A number whose flight was cut short still goes.
void HitText::Start() { eng::Object::Destroy(gameObject(), 4.0f); }

void HitText::HitTextFly(int value) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        eng::Object::Destroy(gameObject());
        return;
    }
    eng::Transform* t = transform();
    t->SetPosition(t->position() + eng::Vector3(0, 1.5f, 0));
    // A random sideways shift keeps several hits on one spot from covering each other.
    const float dx = eng::Random::Range(-0.5f, 0.5f);
    const float dz = eng::Random::Range(-0.5f, 0.5f);
    t->SetPosition(t->position() + eng::Vector3(dx, 0, dz));
    if (hitValue) hitValue->text = std::to_string(value);
    const eng::Vector3 look = t->position() - cam->transform()->position();
    // Two equal positions give a zero vector, which has no direction to look along, so the
    // rotation is left alone.
    if (look.sqrMagnitude() > 0) t->SetRotation(eng::Quaternion::LookRotation(look));

    eng::Ref<HitText> self(this);
    eng::Tweens::Scale(t, 1.0f, 0.3f).SetEase(eng::Ease::OutBack).SetTarget(this).OnComplete([self] {
        if (!self) return;
        eng::Transform* tr = self->transform();
        eng::Tweens::Move(tr, tr->position() + eng::Vector3(0, self->upValue, 0), 1.0f).SetTarget(self.get());
        if (!self->canvasGroup) return;
        // The 0.7 s delay plus the 0.3 s fade equals the 1 s rise, so the number vanishes just as
        // it reaches the top.
        eng::Tweens::Fade(self->canvasGroup.get(), 0.0f, 0.3f)
            .SetDelay(0.7f)
            .SetTarget(self.get())
            .OnComplete([self] {
                if (self) eng::Object::Destroy(self->gameObject());
            });
    });
}

}  // namespace tg
