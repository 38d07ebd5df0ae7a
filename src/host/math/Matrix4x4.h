#pragma once

#include "host/math/Quaternion.h"
#include "host/math/Vector4.h"

namespace Host {

/// A transform of column vectors; the default is the identity. Fields are named m<row><column> and stored column by
/// column, so an element's index is row + 4 * column and the translation lies at 12 to 14.
struct UE_SCRIPT UE_RECORD Matrix4x4 {
    float m00 = 1, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 1, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 1, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 1;

    constexpr Matrix4x4() = default;
    Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3);

    UE_PROPERTY static constexpr Matrix4x4 Identity() { return {}; }
    UE_PROPERTY static Matrix4x4 Zero();
    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// The pose (not the view matrix) of something at `from` that faces `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    /// The projections take a view space that looks along -z to clip depths of -1..1.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// All zero for a singular matrix.
    UE_PROPERTY Matrix4x4 Inverse() const;
    UE_PROPERTY Matrix4x4 Transpose() const;
    UE_PROPERTY float Determinant() const;
    UE_PROPERTY bool IsIdentity() const { return *this == Identity(); }
    UE_PROPERTY constexpr Vector3 Position() const { return {m03, m13, m23}; }
    UE_PROPERTY Quaternion Rotation() const;
    /// The lengths of the three axes; a mirroring shows as a negative x.
    UE_PROPERTY Vector3 AxisScale() const;

    /// These throw for an index out of range.
    float Get(int row, int column) const;
    void Set(int row, int column, float value);
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& values);
    void SetRow(int row, const Vector4& values);
    UE_HIDDEN float& operator[](int index);
    UE_HIDDEN float operator[](int index) const;
    UE_HIDDEN float& operator()(int row, int column);
    UE_HIDDEN float operator()(int row, int column) const { return Get(row, column); }
    /// The sixteen elements, column by column.
    UE_HIDDEN const float* Data() const { return &m00; }
    UE_HIDDEN float* Data() { return &m00; }

    /// With the perspective division.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// For affine transforms: the last row is ignored.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    /// Without the translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }
    std::string ToString() const;

    /// The transform that applies `other` first and this one second.
    Matrix4x4 operator*(const Matrix4x4& other) const;
    Vector4 operator*(const Vector4& v) const;
    /// Compares column by column, allowing for rounding as vectors do.
    bool operator==(const Matrix4x4& other) const;
    UE_HIDDEN Matrix4x4& operator*=(const Matrix4x4& other) { return *this = *this * other; }
};

} // namespace Host
