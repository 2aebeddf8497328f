#include "hero/IExplosion.h"

namespace tg {

IExplosion::~IExplosion() = default;

}  // namespace tg
