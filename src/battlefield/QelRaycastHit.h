#pragma once
// One hit of a database ray query. A default record (a miss) has distance 0,
// no transform and zero vectors.
#include "engine/math/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tg {

using namespace eng;

class QelRaycastHit {
public:
    float distance = 0.0f;
    Ref<Transform> transform;
    Vector2 barycentricCoordinate;
    Vector2 textureCoord;
    Vector3 point;
};

}  // namespace tg
