#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// A 3 x 3 matrix for oriented boxes and plane normals. Fields are named m<row><column>; the default is all zero.
struct Matrix3x3 {
    float m00 = 0, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 0, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 0;

    static const Matrix3x3 identity;
    static const Matrix3x3 zero;

    constexpr Matrix3x3() = default;
    constexpr Matrix3x3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                        float m22)
        : m00(m00), m01(m01), m02(m02), m10(m10), m11(m11), m12(m12), m20(m20), m21(m21), m22(m22) {}

    /// The flat index is row * 3 + column. Outside 0..8 reading gives 0 and writing does nothing; row and column are
    /// not checked on their own.
    float Get(int index) const;
    float Get(int row, int col) const;
    void Set(int index, float value);
    void Set(int row, int col, float value);
    float operator[](int index) const { return Get(index); }
    float operator()(int row, int col) const { return Get(row, col); }
    Vector3 GetRow(int row) const;
    Vector3 GetColumn(int col) const;

    /// These three work in place.
    void Clear();
    void Identity();
    void Transpose();

    Matrix3x3 operator*(const Matrix3x3& rhs) const;
    /// The vector is a row on the left of the matrix, whichever side it is written on.
    Vector3 operator*(const Vector3& v) const;
    bool operator==(const Matrix3x3&) const = default;
};

inline constexpr Matrix3x3 Matrix3x3::identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr Matrix3x3 Matrix3x3::zero{};

inline Vector3 operator*(const Vector3& v, const Matrix3x3& m) {
    return m * v;
}

} // namespace RUDavado
