/*
 * Makes setPoint callable by name; the base version does nothing.
 */
#include "sniper/CoinUi.h"

namespace tg {

TG_REGISTER_COMPONENT(CoinUi, k) { k.Method("setPoint", &CoinUi::setPoint); }

}  // namespace tg
