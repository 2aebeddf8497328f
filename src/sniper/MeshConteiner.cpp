/*
 * Registers the store's mesh lists, skin list and boss skin by name, with no logic of its own.
 */
#include "sniper/MeshConteiner.h"

namespace tg {

TG_REGISTER_COMPONENT(MeshConteiner, k) {
    k.Field("meshBandits", &MeshConteiner::meshBandits);
    k.Field("meshBanditHeads", &MeshConteiner::meshBanditHeads);
    k.Field("texureSkins", &MeshConteiner::texureSkins);
    k.Field("bossSkinn", &MeshConteiner::bossSkinn);
}

}  // namespace tg
