#include "sniper/SoundControll.h"

namespace tg {

TG_REGISTER_COMPONENT(SoundControll, k) { k.Field("volume", &SoundControll::volume); }

void SoundControll::Awake() { sound = this; }

void SoundControll::playSound(const std::string& /*names*/, float /*val*/, float /*timeWait*/,
                              eng::GameObject* /*target*/) {
    ++requests_;
}

}  // namespace tg
