#pragma once
// The legacy clip player: named clips with a length, played one at a time, each with its own time
// and speed. A playing clip advances with the frame (after tweens); Once clips stop at their end,
// Loop clips wrap, ClampForever clips hold their last frame. A missing clip name is logged with
// the object path and gives a scratch state, so game code never follows a null.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace eng {

struct AnimationState {
    enum class WrapMode { Once, Loop, ClampForever };
    std::string name;
    float length = 1;
    float time = 0;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing
    float normalizedTime() const { return length > 0 ? time / length : 0; }
};

class Animation : public Component {
    TG_COMPONENT(Animation)
public:
    std::string clip;  // the default clip
    bool playAutomatically = true;

    void Start() override;
    void OnEnable() override;

    void AddClip(const std::string& name, float length, AnimationState::WrapMode wrap = AnimationState::WrapMode::Once);
    bool HasClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationState& operator[](std::string_view name);

    bool Play();  // the default clip
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Applies the current times now (headless: counted, nothing else to pose).
    void Sample() { ++sampleCount_; }
    int sampleCount() const { return sampleCount_; }

    void Advance(float dt);  // the frame calls it

private:
    AnimationState* Find(std::string_view name);
    std::vector<AnimationState> states_;
    AnimationState scratch_;
    int sampleCount_ = 0;
};

}  // namespace eng
