/*
 * Gives indexed access to a matrix that is stored as nine named fields, and builds the products on
 * it. Row and column are turned into a flat index, which a table of member pointers turns into a
 * field.
 */
#include "core/math/Matrix3x3.h"

namespace RUDavado {
namespace {

constexpr int Order = 3;
// The order must stay row * 3 + column, as Get and Set rely on it: (1, 2) is index 5, which is
// m12.
constexpr float Matrix3x3::*Elements[] = {
    &Matrix3x3::m00, &Matrix3x3::m01, &Matrix3x3::m02, &Matrix3x3::m10, &Matrix3x3::m11,
    &Matrix3x3::m12, &Matrix3x3::m20, &Matrix3x3::m21, &Matrix3x3::m22,
};

bool IsElement(int index) {
    return index >= 0 && index < Order * Order;
}

} // namespace

float Matrix3x3::Get(int index) const {
    return IsElement(index) ? this->*Elements[index] : 0;
}

float Matrix3x3::Get(int row, int col) const {
    return Get(row * Order + col);
}

void Matrix3x3::Set(int index, float value) {
    if (IsElement(index))
        this->*Elements[index] = value;
}

void Matrix3x3::Set(int row, int col, float value) {
    Set(row * Order + col, value);
}

Vector3 Matrix3x3::GetRow(int row) const {
    return {Get(row, 0), Get(row, 1), Get(row, 2)};
}

Vector3 Matrix3x3::GetColumn(int col) const {
    return {Get(0, col), Get(1, col), Get(2, col)};
}

void Matrix3x3::Clear() {
    *this = zero;
}

void Matrix3x3::Identity() {
    *this = identity;
}

void Matrix3x3::Transpose() {
    std::swap(m01, m10);
    std::swap(m02, m20);
    std::swap(m12, m21);
}

// Because vectors are rows, v * (a * b) applies a first and then b.
Matrix3x3 Matrix3x3::operator*(const Matrix3x3& rhs) const {
    Matrix3x3 product;
    for (int row = 0; row < Order; ++row) {
        for (int col = 0; col < Order; ++col)
            product.Set(row, col, Vector3::Dot(GetRow(row), rhs.GetColumn(col)));
    }
    return product;
}

// Each component is the vector's dot product with a column, so (1, 0, 0) gives row 0.
Vector3 Matrix3x3::operator*(const Vector3& v) const {
    return {v.x * m00 + v.y * m10 + v.z * m20, v.x * m01 + v.y * m11 + v.z * m21, v.x * m02 + v.y * m12 + v.z * m22};
}

} // namespace RUDavado
