/*
 * Keeps the current world's animators and legacy clip players and steps them once per frame. Add
 * registers an object; OnAfterUpdate advances the animators, then the clip players, and finally
 * drops references whose object is gone.
 */
#include "engine/animation/AnimatorService.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

namespace eng {

AnimatorService& AnimatorService::Get() { return World::Current().Service<AnimatorService>(); }

void AnimatorService::Add(Animator* a) {
    // A duplicate entry would advance the same animator twice per frame.
    for (auto& r : animators_)
        if (r.get() == a) return;
    animators_.push_back(a);
}

void AnimatorService::Add(Animation* a) {
    for (auto& r : clipPlayers_)
        if (r.get() == a) return;
    clipPlayers_.push_back(a);
}

void AnimatorService::OnAfterUpdate() {
    const Clock& c = World::Current().clock();
    bool dead = false;
    // Indexing with a fresh size() stays valid if Update registers another animator, where a
    // range-for could be left with dangling iterators. Dead entries are only flagged here, so
    // nothing shifts during the loops.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            dead = true;
            continue;
        }
        if (!a->isActiveAndEnabled()) continue;
        float dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime;
        a->Update(dt);
    }
    for (size_t i = 0; i < clipPlayers_.size(); ++i) {
        Animation* a = clipPlayers_[i].get();
        if (!a) {
            dead = true;
            continue;
        }
        if (a->isActiveAndEnabled()) a->Advance(c.deltaTime);
    }
    if (dead) {
        animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                         animators_.end());
        clipPlayers_.erase(
            std::remove_if(clipPlayers_.begin(), clipPlayers_.end(), [](const Ref<Animation>& r) { return !r; }),
            clipPlayers_.end());
    }
}

}  // namespace eng
