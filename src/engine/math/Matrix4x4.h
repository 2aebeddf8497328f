/*
 * Wraps a glm matrix so that callers address elements by row and column while storage stays column
 * by column. Transforms are built by the static factories, chained with operator*, and applied to
 * points, directions or four-component vectors. The point functions differ in how they treat w, so
 * the choice between them matters for projection matrices.
 */
#pragma once
// Column-major 4x4 matrix.
#include <glm/glm.hpp>

#include "engine/math/Quaternion.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Matrix4x4: column-major 4x4 wrapping glm::mat4 (mat[col][row]). Default identity.
// ---------------------------------------------------------------------------------------------
struct Matrix4x4 {
    // Starting as identity lets Translate and Scale write only the elements that differ.
    glm::mat4 mat{1.0f};

    constexpr Matrix4x4() = default;
    constexpr explicit Matrix4x4(const glm::mat4& m_) : mat(m_) {}
    // The arguments are columns, not rows; c3 carries the translation.
    Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : mat(c0.g(), c1.g(), c2.g(), c3.g()) {}

    static Matrix4x4 identity() { return Matrix4x4{}; }
    static Matrix4x4 zero() { return Matrix4x4{glm::mat4(0.0f)}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Left-handed perspective, camera looking down +Z; clip z in [-1, 1] (near -> -1, far -> +1).
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Left-handed orthographic, clip z in [-1, 1].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // Swaps the indices for glm: m(0, 3) is mat[3][0], the x translation.
    float& m(int row, int col) { return mat[col][row]; }
    float m(int row, int col) const { return mat[col][row]; }
    float& operator()(int row, int col) { return mat[col][row]; }
    float operator()(int row, int col) const { return mat[col][row]; }

    Vector4 GetColumn(int i) const { return Vector4::From(mat[i]); }
    // A row is spread over the four columns, so this gathers a copy; write changes back with
    // SetRow.
    Vector4 GetRow(int i) const { return {mat[0][i], mat[1][i], mat[2][i], mat[3][i]}; }
    void SetColumn(int i, const Vector4& v) { mat[i] = v.g(); }
    void SetRow(int i, const Vector4& v) {
        mat[0][i] = v.x;
        mat[1][i] = v.y;
        mat[2][i] = v.z;
        mat[3][i] = v.w;
    }
    // Reads column 3 as it stands, without dividing by its w.
    Vector3 GetPosition() const { return {mat[3][0], mat[3][1], mat[3][2]}; }

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the projective row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // The result's w is dropped, not divided by, so perspective matrices need MultiplyPoint.
        return Vector3::From(glm::vec3(mat * glm::vec4(p.x, p.y, p.z, 1.0f)));
    }
    // Direction transform (upper 3x3 only).
    Vector3 MultiplyVector(const Vector3& v) const { return Vector3::From(glm::mat3(mat) * v.g()); }
    // Meaningful only when the determinant is non-zero; a TRS with a zero scale on one axis has no
    // inverse.
    Matrix4x4 inverse() const { return Matrix4x4{glm::inverse(mat)}; }
    Matrix4x4 transpose() const { return Matrix4x4{glm::transpose(mat)}; }
    float determinant() const { return glm::determinant(mat); }

    glm::mat4 g() const { return mat; }
    static Matrix4x4 From(const glm::mat4& m_) { return Matrix4x4{m_}; }
};

// The right factor acts first: Translate by 1 times Scale by 2 takes x = 3 to 7, while the reverse
// order gives 8.
inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return Matrix4x4{a.mat * b.mat};
}
// Keeps the resulting w, so a projected vector is still in clip space.
inline Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return Vector4::From(a.mat * v.g());
}
// Compares elements exactly, with no tolerance; matrices that are equal in theory may differ after
// rounding.
inline bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.mat == b.mat;
}
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace eng
