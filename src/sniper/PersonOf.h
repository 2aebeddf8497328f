#pragma once
// The person a physics shape belongs to: shapes of a person carry the tag "human"
// and sit somewhere below its Human.
#include "engine/physics/Collider.h"
#include "sniper/Human.h"

namespace tg {

// The nearest Human above a shape tagged "human", or null.
Human* PersonOf(const eng::Collider* shape);

}  // namespace tg
