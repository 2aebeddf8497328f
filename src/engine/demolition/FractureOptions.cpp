/*
 * Lists the members of the options component for the component registry, pairing each with a
 * string key.
 */
#include "engine/demolition/FractureOptions.h"

#include "engine/scene/Assets.h"

namespace eng {

// Each key is spelled exactly like its member, the capital C of CrushMaterial included. Renaming a
// member leaves its key as it was, so the two have to be changed together.
TG_REGISTER_COMPONENT(FractureOptions, k) {
    k.Field("isHit", &FractureOptions::isHit);
    k.Field("crossSectionUV", &FractureOptions::crossSectionUV);
    k.Field("localForce", &FractureOptions::localForce);
    k.Field("explosionForce", &FractureOptions::explosionForce);
    k.Field("hitPoint", &FractureOptions::hitPoint);
    k.Field("direction", &FractureOptions::direction);
    k.Field("noForce", &FractureOptions::noForce);
    k.Field("mass", &FractureOptions::mass);
    k.Field("dust", &FractureOptions::dust);
    k.Field("centralExplosion", &FractureOptions::centralExplosion);
    k.Field("doNotHideObj", &FractureOptions::doNotHideObj);
    k.Field("partsNumber", &FractureOptions::partsNumber);
    k.Field("fragmentMaterial", &FractureOptions::fragmentMaterial);
    k.Field("CrushMaterial", &FractureOptions::CrushMaterial);
}

}  // namespace eng
