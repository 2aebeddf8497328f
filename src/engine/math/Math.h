#pragma once
// Engine math, the whole family: vectors, quaternions, matrices, colours, bounds, rays, planes, rects, Mathf.
// Guarantees (docs/architecture.md, "Math", binding):
//  - Left-handed frame, Y up, Z forward, X right. Positive rotation about Y turns +Z toward +X
//    (yaw right), about X turns +Z toward -Y (pitch down), about Z turns +X toward +Y.
//  - Euler(x, y, z) in degrees is applied z first, then x, then y: q = qy * qx * qz;
//    eulerAngles() reads back each angle in [0, 360).
//  - LookRotation points +Z along forward; a zero forward keeps identity.
//  - Normalize returns zero below length 1e-5; the angle between vectors is 0 if either is zero.
//  - Angles are degrees at the API unless a name or comment says radians. glm underneath.

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
