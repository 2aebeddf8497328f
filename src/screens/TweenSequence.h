#pragma once
// Starts, stops, resets and resumes a list of tweens together; the members' own
// delays stagger them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/TweenBase.h"

namespace tg {

class TweenSequence : public eng::Component {
    TG_COMPONENT(TweenSequence)
public:
    std::string sequenceName;
    bool testSequenceOnStart = false;
    std::vector<eng::Ref<TweenBase>> tweenSequence;  // a member that is gone is skipped

    void Start() override;

    // The member with the greatest duration (the first of equals), or a shared
    // default tween of 0.4 s when no member is longer.
    TweenBase* GetLongestTween() const;
    void BeginSequence();
    void StopSequence();
    void ResetSequence();
    void ResumeSequence();
    void ResetAndPlaySequence();

private:
    template <class F> void ForEach(F fn) {
        for (const auto& t : tweenSequence)
            if (t) fn(*t);
    }
};

}  // namespace tg
