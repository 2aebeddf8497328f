/*
 * Builds transform and projection matrices and applies the projective point transform. The
 * builders write elements as [column][row], so a translation fills column 3. The projections map
 * view depth to clip z, and MultiplyPoint does the divide by w that perspective relies on.
 */
#include "engine/math/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

// --- Matrix4x4 --------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m;
    m.mat[3] = glm::vec4(v.x, v.y, v.z, 1.0f);
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return Matrix4x4{glm::mat4_cast(q.normalized().g())};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.mat[0][0] = v.x;
    m.mat[1][1] = v.y;
    m.mat[2][2] = v.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    glm::mat4 r = glm::mat4_cast(rot.normalized().g());
    // Scaling the columns of the rotation equals rotation * scale; setting column 3 afterwards
    // puts the unscaled translation in front.
    r[0] *= scale.x;
    r[1] *= scale.y;
    r[2] *= scale.z;
    r[3] = glm::vec4(pos.x, pos.y, pos.z, 1.0f);
    return Matrix4x4{r};
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Left-handed: clip w = +z_view, so points in front of the camera have w > 0.
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    glm::mat4 m(0.0f);
    m[0][0] = f / aspect;
    m[1][1] = f;
    // With near 1 and far 3 this is 2 and m[3][2] is -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 /
    // 3 = 1.
    m[2][2] = (zFar + zNear) / (zFar - zNear);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    return Matrix4x4{m};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    glm::mat4 m(1.0f);
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = 2.0f / (zFar - zNear);
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return Matrix4x4{m};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    glm::vec4 r = mat * glm::vec4(p.x, p.y, p.z, 1.0f);
    // A w of 0 yields the zero vector instead of infinities.
    float inv = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * inv, r.y * inv, r.z * inv};
}

}  // namespace eng
