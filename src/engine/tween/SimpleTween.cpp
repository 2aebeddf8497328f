/*
 * Creates tweens that drive a value, alpha, rotation, scale or position of an object. Each factory
 * gives Make two functions: one that records the starting state when the tween starts, and one
 * that applies the eased progress. The handle holds only an id, so setters look the entry up again
 * and do nothing once it is gone.
 */
#include "engine/tween/SimpleTween.h"

#include <memory>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/TweenEngine.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr TweenFrontEnd kFront = TweenFrontEnd::Simple;

// `apply` gets the eased progress and returns the value reported to the update callback.
using Apply = std::function<float(float)>;

SimpleTween Make(GameObject* obj, float time, std::function<void()> onStart, Apply apply) {
    TweenEntry& e = TweenEngine::Get().Create(kFront, time, obj);
    e.onStart = std::move(onStart);
    TweenEntry* self = &e;  // callbacks run only while the entry lives
    // Stores what the apply function returns in the entry, where the callback wrapped by
    // setOnUpdate picks it up.
    e.apply = [self, fn = std::move(apply)](float k) { self->value = fn(k); };
    return SimpleTween(e.id);
}

}  // namespace

SimpleTween SimpleTween::value(GameObject* obj, float from, float to, float time) {
    return Make(obj, time, nullptr, [from, to](float k) { return Mathf::LerpUnclamped(from, to, k); });
}

SimpleTween SimpleTween::alpha(GameObject* obj, float to, float time) {
    if (!obj) return {};
    struct Start {
        CanvasGroup* group = nullptr;
        std::vector<std::pair<Ref<Graphic>, float>> graphics;
        float groupFrom = 1;
    };
    // Shared because the start function fills it and the apply function reads it; captures by
    // value would give each its own copy.
    auto st = std::make_shared<Start>();
    return Make(
        obj, time,
        [obj, st] {
            // Looked up at the start, not at creation, so the fade begins from the alpha the
            // object has by then. With a canvas group the graphics list stays empty and the
            // colours are left alone.
            st->group = obj->GetComponent<CanvasGroup>();
            if (st->group) st->groupFrom = st->group->alpha();
            else
                for (Graphic* g : obj->GetComponents<Graphic>()) st->graphics.push_back({g, g->color.a});
        },
        [st, to](float k) {
            // Unclamped, so back and elastic easing can pass the target value and return.
            if (st->group) st->group->SetAlpha(Mathf::LerpUnclamped(st->groupFrom, to, k));
            for (auto& [g, from] : st->graphics)
                if (g) g->color.a = Mathf::LerpUnclamped(from, to, k);
            return k;
        });
}

SimpleTween SimpleTween::rotate(GameObject* obj, Vector3 to, float time) {
    if (!obj) return {};
    auto range = std::make_shared<std::pair<Vector3, Vector3>>();
    Transform* t = obj->transform();
    return Make(
        obj, time,
        [t, range, to] {
            // The end angle is stored as start plus shortest difference. From 350 to 10 the
            // difference is 20, so the tween runs from 350 to 370 and is at 360 halfway, instead
            // of turning back through 180.
            Vector3 from = t->eulerAngles();
            *range = {from, {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
                             from.z + Mathf::DeltaAngle(from.z, to.z)}};
        },
        [t, range](float k) {
            t->SetRotation(Quaternion::Euler(Vector3::LerpUnclamped(range->first, range->second, k)));
            return k;
        });
}

SimpleTween SimpleTween::scale(GameObject* obj, Vector3 to, float time) {
    if (!obj) return {};
    auto from = std::make_shared<Vector3>();
    Transform* t = obj->transform();
    // The starting scale is read when the tween starts, so changes made between creation and start
    // are respected.
    return Make(
        obj, time, [t, from] { *from = t->localScale(); },
        [t, from, to](float k) {
            t->SetLocalScale(Vector3::LerpUnclamped(*from, to, k));
            return k;
        });
}

SimpleTween SimpleTween::move(GameObject* obj, Vector3 to, float time) {
    if (!obj) return {};
    auto from = std::make_shared<Vector3>();
    Transform* t = obj->transform();
    return Make(
        obj, time, [t, from] { *from = t->position(); },
        [t, from, to](float k) {
            t->SetPosition(Vector3::LerpUnclamped(*from, to, k));
            return k;
        });
}

// The front end tag limits this, and count below, to tweens made here.
void SimpleTween::cancelAll(bool callOnComplete) { TweenEngine::Get().KillAll(kFront, callOnComplete); }
int SimpleTween::count() { return TweenEngine::Get().Count(kFront); }

}  // namespace eng

namespace eng {

bool SimpleTween::isActive() const {
    if (!id_ || !World::HasCurrent()) return false;
    TweenEngine* engine = World::Current().FindService<TweenEngine>();
    return engine && engine->IsAlive(id_);
}

namespace {
// Gives null for id 0, without a current world, without a tween engine or for an entry that is
// gone. Setters rely on this one check.
TweenEntry* Entry(uint64_t id) {
    if (!id || !World::HasCurrent()) return nullptr;
    TweenEngine* engine = World::Current().FindService<TweenEngine>();
    return engine ? engine->Find(id) : nullptr;
}
}  // namespace

SimpleTween& SimpleTween::setEase(Ease ease) {
    // Unset would mean out-quad in the other front end, so it is resolved to this one's default
    // here.
    if (TweenEntry* e = Entry(id_)) e->ease = ease == Ease::Unset ? Ease::Linear : ease;
    return *this;
}
SimpleTween& SimpleTween::setDelay(float seconds) {
    // Negative and NaN delays become 0.
    if (TweenEntry* e = Entry(id_)) e->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}
SimpleTween& SimpleTween::setIgnoreTimeScale(bool on) {
    if (TweenEntry* e = Entry(id_)) e->unscaled = on;
    return *this;
}
SimpleTween& SimpleTween::setOnUpdate(std::function<void(float)> fn) {
    if (TweenEntry* e = Entry(id_)) {
        TweenEntry* self = e;
        // The engine's callback takes no arguments, so this wrapper passes on the value last
        // stored by the apply function. An empty function is accepted and skipped.
        e->onUpdate = [self, fn = std::move(fn)] {
            if (fn) fn(self->value);
        };
    }
    return *this;
}
SimpleTween& SimpleTween::setOnComplete(std::function<void()> fn) {
    if (TweenEntry* e = Entry(id_)) e->onComplete = std::move(fn);
    return *this;
}

}  // namespace eng
