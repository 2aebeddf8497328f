/*
 * Registers the one field so that scene data can fill it.
 */
#include "battlefield/ObjectCenter.h"

namespace tg {

TG_REGISTER_COMPONENT(ObjectCenter, k) { k.Field("objectCenter", &ObjectCenter::objectCenter); }

}  // namespace tg
