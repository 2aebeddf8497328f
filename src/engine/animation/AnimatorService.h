#pragma once
// Runs the enabled animators and legacy clip players once per frame, after the tweens.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

class Animator;
class Animation;

class AnimatorService : public WorldService {
public:
    static AnimatorService& Get();
    int Order() const override { return 200; }  // after TweenEngine (100)
    void OnAfterUpdate() override;

    void Add(Animator* a);
    void Add(Animation* a);

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> clipPlayers_;
};

}  // namespace eng
