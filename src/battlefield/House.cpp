#include "battlefield/House.h"

namespace tg {

TG_REGISTER_COMPONENT(House, k) {
    k.Field("coordUV", &House::coordUV);
    k.Method("PlayHouseFall", &House::PlayHouseFall);
}

void House::PlayHouseFall() { ++falls; }

}  // namespace tg
