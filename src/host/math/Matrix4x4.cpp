/*
 * Builds, inverts, multiplies and takes apart 4x4 matrices that act on column vectors. The values
 * lie column by column, as in GLM, which lets the two types be converted bit for bit and lets the
 * flat index, GetColumn and the product work on one float array. In names such as m03 the row
 * comes first, so translation sits in m03, m13 and m23. Rotate, Scale and LookAt all go through
 * TRS, and Perspective goes through Frustum.
 */
#include "host/math/Matrix4x4.h"

#include <bit>

#include <glm/gtc/matrix_transform.hpp>

#include "host/math/Components.h"

namespace Host {
namespace {

constexpr int Order = 4;

// The compiler checks that the sizes match but not the order of the elements. Reordering the
// matrix members would silently transpose or scramble each result from GLM.
glm::mat4 ToGlm(const Matrix4x4& m) {
    return std::bit_cast<glm::mat4>(m);
}
Matrix4x4 FromGlm(const glm::mat4& m) {
    return std::bit_cast<Matrix4x4>(m);
}

// Row 2 of column 3 is element 14. Both parts are checked separately, since row 5 of column 0
// would otherwise pass as row 1 of column 1.
int IndexOf(int row, int column) {
    return Components::CheckedIndex(row, Order) + Order * Components::CheckedIndex(column, Order);
}

} // namespace

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3) {
    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
    SetColumn(3, column3);
}

// GLM's one-number constructor fills the diagonal only, so 0 clears everything.
Matrix4x4 Matrix4x4::Zero() {
    return FromGlm(glm::mat4(0));
}

// Writes out translation * rotation * scale, so a point is scaled first and moved last. The
// rotation must have unit length. A quarter turn about z (z and w about 0.707) with scale.x 2
// gives m00 = 0 and m10 = 2: the x axis ends up along y, twice as long.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const auto [x, y, z, w] = rotation;
    Matrix4x4 m = Translate(position);
    m.m00 = (1 - 2 * (y * y + z * z)) * scale.x;
    m.m10 = 2 * (x * y + w * z) * scale.x;
    m.m20 = 2 * (x * z - w * y) * scale.x;
    m.m01 = 2 * (x * y - w * z) * scale.y;
    m.m11 = (1 - 2 * (x * x + z * z)) * scale.y;
    m.m21 = 2 * (y * z + w * x) * scale.y;
    m.m02 = 2 * (x * z + w * y) * scale.z;
    m.m12 = 2 * (y * z - w * x) * scale.z;
    m.m22 = (1 - 2 * (x * x + y * y)) * scale.z;
    return m;
}

// Sets only the last column and relies on a new matrix being the identity, as does TRS for its
// bottom row.
Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 m;
    m.m03 = offset.x;
    m.m13 = offset.y;
    m.m23 = offset.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

// Places an object at `from` with its z axis towards `to`. This is a placement in the world, not a
// view matrix.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float zNear, float zFar) {
    // Half the height of the near plane: 90 degrees with `zNear` 0.5 gives 0.5, and an aspect of 2
    // then makes the half width 1.
    const float top = zNear * std::tan(verticalFovDegrees * Math::DegToRad / 2);
    return Frustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

// Right-handed with depth from -1 to 1: the view looks along negative z, while `zNear` and `zFar`
// are given as positive distances.
Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    return FromGlm(glm::frustumRH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return FromGlm(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Interface hierarchies have tiny scales and projections wide ranges, which floats would invert poorly.
    const glm::dmat4 precise(ToGlm(*this));
    // A singular matrix, such as one with a zero scale, gives the zero matrix. The test is exact,
    // so a nearly singular one is still inverted.
    return glm::determinant(precise) == 0 ? Zero() : FromGlm(glm::mat4(glm::inverse(precise)));
}

Matrix4x4 Matrix4x4::Transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

// Computed in floats, unlike the check in Inverse. A uniform scale of 1e-16 underflows to 0 here
// although Inverse can still handle it.
float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

// Reads the z axis as forward and the y axis as up. The x axis is ignored, so a mirrored one goes
// unnoticed; AxisScale reports it.
Quaternion Matrix4x4::Rotation() const {
    return Quaternion::LookRotation({m02, m12, m22}, {m01, m11, m21});
}

Vector3 Matrix4x4::AxisScale() const {
    const Vector3 xAxis(m00, m10, m20);
    const Vector3 yAxis(m01, m11, m21);
    const Vector3 zAxis(m02, m12, m22);
    // Lengths lose their sign, and the matrix does not reveal which axis was mirrored, so x takes
    // the blame: a scale of (1, -2, 3) comes back as (-1, 2, 3).
    const float handedness = Math::Sign(Vector3::Dot(Vector3::Cross(xAxis, yAxis), zAxis));
    return {xAxis.Magnitude() * handedness, yAxis.Magnitude(), zAxis.Magnitude()};
}

float Matrix4x4::Get(int row, int column) const {
    return Data()[IndexOf(row, column)];
}

void Matrix4x4::Set(int row, int column, float value) {
    Data()[IndexOf(row, column)] = value;
}

Vector4 Matrix4x4::GetColumn(int column) const {
    // A column is contiguous, so one checked index is enough; a row has to be gathered from four
    // places.
    const float* values = Data() + IndexOf(0, column);
    return {values[0], values[1], values[2], values[3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)};
}

void Matrix4x4::SetColumn(int column, const Vector4& values) {
    for (int row = 0; row < Order; ++row)
        Set(row, column, values[row]);
}

void Matrix4x4::SetRow(int row, const Vector4& values) {
    for (int column = 0; column < Order; ++column)
        Set(row, column, values[column]);
}

// The flat index counts down the columns: 12 is m03, not the start of the last row.
float& Matrix4x4::operator[](int index) {
    return Data()[Components::CheckedIndex(index, Order * Order)];
}

float Matrix4x4::operator[](int index) const {
    return Data()[Components::CheckedIndex(index, Order * Order)];
}

float& Matrix4x4::operator()(int row, int column) {
    return Data()[IndexOf(row, column)];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    // The division by w is what makes perspective work. A point with w = 0 has no finite image and
    // becomes zero.
    return w == 0 ? Vector3::Zero() : MultiplyPoint3x4(point) / w;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < Order; ++row) {
        // Tabs separate the columns, and each row ends in a line break, including the last.
        for (int column = 0; column < Order; ++column)
            text += Text::Fixed(Get(row, column), 5) + (column + 1 < Order ? '\t' : '\n');
    }
    return text;
}

// The product applies `other` first and this matrix second. It is built in a separate object, so a
// matrix can be multiplied by itself.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 product;
    const float* left = Data();
    const float* right = other.Data();
    float* out = product.Data();
    // `out` runs through the product in storage order, so columns must form the outer loop.
    // `right` moves on by one column each time, while steps of 4 in `left` walk along a row.
    for (int column = 0; column < Order; ++column, right += Order) {
        for (int row = 0; row < Order; ++row)
            *out++ =
                left[row] * right[0] + left[row + 4] * right[1] + left[row + 8] * right[2] + left[row + 12] * right[3];
    }
    return product;
}

// Returns w as it is, without dividing by it as MultiplyPoint does.
Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w, m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
            m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w, m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
}

bool Matrix4x4::operator==(const Matrix4x4& other) const {
    for (int column = 0; column < Order; ++column) {
        // Leaves the comparison to Vector4, so its allowance for rounding applies here too.
        if (GetColumn(column) != other.GetColumn(column))
            return false;
    }
    return true;
}

} // namespace Host
