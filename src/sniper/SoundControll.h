#pragma once
// The sniper levels' sound request desk on the main camera. Requests are
// accepted and play nothing. The newest instance answers through `sound`, a
// weak handle: callers skip the request when no instance lives.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class SoundControll : public eng::Component {
    TG_COMPONENT(SoundControll)
public:
    static inline eng::Ref<SoundControll> sound;

    float volume = 1;

    void Awake() override;
    void playSound(const std::string& names, float val, float timeWait, eng::GameObject* target);

    static void ResetStaticsForTest() { sound = nullptr; }
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

}  // namespace tg
