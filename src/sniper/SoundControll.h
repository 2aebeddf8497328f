#pragma once
// The sniper level's clip registry on the main camera. Sound requests are accepted
// and play nothing.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class SoundControll : public eng::Component {
    TG_COMPONENT(SoundControll)
public:
    // The most recently created registry.
    static inline eng::Ref<SoundControll> sound;

    float volume = 1.0f;

    void Awake() override;

    // The preloaded clip of that resource path, or null.
    std::shared_ptr<eng::AudioClip> getClip(const std::string& name) const;
    void playSound(const std::string& names, float val, float timeWait, eng::Object* target);

    // Every sound request made since the last reset, for tests and the trace.
    static int Requests() { return requests_; }
    static void ResetStaticsForTest() {
        sound = nullptr;
        requests_ = 0;
    }

private:
    std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> _allSound;
    static inline int requests_ = 0;
};

}  // namespace tg
