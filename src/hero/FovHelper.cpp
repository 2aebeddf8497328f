#include "hero/FovHelper.h"

namespace tg {

TG_REGISTER_COMPONENT(FovHelper, k) {
    k.Field("fovOut", &FovHelper::fovOut);
    k.Field("fovCorrector", &FovHelper::fovCorrector);
    k.Field("isOn", &FovHelper::isOn);
    k.Field("debugOn", &FovHelper::debugOn);
}

}  // namespace tg
