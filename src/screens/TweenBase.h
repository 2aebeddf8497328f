#pragma once
// The game's own tween components: one quantity moved from a start to an end over
// a delay plus a duration, shaped by an editor curve, in one of five play styles.
// TweenCompleted is raised at the end of every run and leg, before the final
// value is written, so a handler sees the last frame's result.
#include <cstdint>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/Event.h"

namespace tg {

class TweenBase : public eng::Component {
    TG_COMPONENT(TweenBase)
public:
    enum class playStyles : int32_t { Single = 0, PingPong = 1, Looping = 2, SingleAndSwitch = 3, PingPongOnce = 4 };
    using TweenCompletedEvent = eng::Event<>;

    std::string MyTweenName;
    playStyles myTweenType = playStyles::Single;
    // Keys (0, 0) and (1, 1) with flat tangents: 3t^2 - 2t^3.
    eng::AnimationCurve myCurve{eng::Keyframe{0, 0, 0, 0}, eng::Keyframe{1, 1, 0, 0}};
    float delay = 0;
    float duration = 0.4f;
    float totalTime = 0;
    bool IgnoreTimeScale = false;
    float timer = 0;
    bool isPlaying = false;
    bool delayOver = false;
    bool isDone = false;
    float percentComplete = 0;
    bool playOnStart = false;
    bool paused = false;
    float pingPongCount = 0;
    TweenCompletedEvent TweenCompleted;

    void Start() override;
    void Update() override;

    virtual void Begin() {}
    virtual void SwitchTargets() {}
    virtual void Completed();
    virtual void Pause() { paused = true; }
    virtual void Stop();
    virtual void Resume() { paused = false; }

    void BeginInstantly();
    void Reset();
    eng::EventToken SubscribeCompleted(TweenCompletedEvent::Handler fn) { return TweenCompleted.Subscribe(std::move(fn)); }
    bool UnsubscribeCompleted(eng::EventToken token) { return TweenCompleted.Unsubscribe(token); }

protected:
    // Shared by the value, vector and colour tweens: the mirror of a re-begun SingleAndSwitch run.
    void MirrorAndSwitch();
    // Progress of the movement in 0..1; a tween without duration is at its end.
    float Progress() const;
    // The curve at the current progress, clamped to 0..1.
    float Eased() const;
    bool Moving() const { return isPlaying && delayOver; }

private:
    void EndOfRun();
};

}  // namespace tg
