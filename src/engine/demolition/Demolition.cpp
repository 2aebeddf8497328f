/*
 * Looks the service up in the current world, creating it on first use.
 */
#include "engine/demolition/Demolition.h"

namespace eng {

Demolition& Demolition::Get() {
    return World::Current().Service<Demolition>();
}

}  // namespace eng
