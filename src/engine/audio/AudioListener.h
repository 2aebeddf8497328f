#pragma once
// Where the world is heard from (one per scene, usually on the camera or the
// hero). The listener's volume and pause are global to the running world: a
// paused listener holds every source that does not ignore listener pause.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

class AudioListener : public Component {
    TG_COMPONENT(AudioListener)
public:
    static float volume();
    static void SetVolume(float v);  // clamped to [0, 1]
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace eng
