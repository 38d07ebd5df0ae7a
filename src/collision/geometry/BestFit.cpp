/*
 * Fits a plane to points and converts between planes, quaternions, matrices and angles. For the
 * fit, `ComputeBestFitPlane` fills the solver's matrix with the spread of the points about their
 * centroid, and the solver replaces that matrix with eigenvectors, one per column, with their
 * eigenvalues in `mDiag`. The column of least spread becomes the plane's normal. The solver's
 * steps share its members and work only in the order that `DecrSortEigenStuff` gives them. The
 * `fm_` helpers keep no state.
 */
#include "collision/geometry/BestFit.h"

namespace RUDavado {

void BestFit::Eigen::DecrSortEigenStuff() {
    Tridiagonal();
    QLAlgorithm();
    DecreasingSort();
    GuaranteeRotation();
}

void BestFit::Eigen::Tridiagonal() {
    // Copied by value, since `m01` and `m02` are scaled below and `mElement` is overwritten. Only
    // the diagonal and the entries above it are read, so the matrix must be symmetric.
    auto [m00, m01, m02] = mElement[0];
    const float m11 = mElement[1][1];
    const float m12 = mElement[1][2];
    const float m22 = mElement[2][2];
    // With this corner already zero the matrix is tridiagonal and the identity will do, which is a
    // rotation. The other path uses a reflection, and the flag remembers which for
    // `GuaranteeRotation`.
    mIsRotation = m02 == 0;
    if (mIsRotation) {
        mDiag = {m00, m11, m22};
        mSubd = {m01, m12, 0};
        mElement = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        return;
    }
    // For `m01` 3 and `m02` 4 the length is 5 and the scaled pair 0.6 and 0.8. The reflection
    // gathers both entries into one of 5 beside the diagonal and leaves the corner zero.
    const float length = std::sqrt(m01 * m01 + m02 * m02);
    m01 *= 1 / length;
    m02 *= 1 / length;
    const float q = 2 * m01 * m12 + m02 * (m22 - m11);
    mDiag = {m00, m11 + m02 * q, m22 - m02 * q};
    mSubd = {length, m12 - m01 * q, 0};
    mElement = {{{1, 0, 0}, {0, m01, m02}, {0, m02, -m01}}};
}

// Works on one diagonal entry at a time until its link to the next has vanished. Gives false once
// an entry has used up 32 steps.
bool BestFit::Eigen::QLAlgorithm() {
    constexpr int kMostIterations = 32;
    for (int first = 0; first < 3; ++first) {
        int iteration = 0;
        for (; iteration < kMostIterations && EndOfBlock(first) != first; ++iteration)
            ShiftAndRotate(first, EndOfBlock(first));
        if (iteration == kMostIterations)
            return false;
    }
    return true;
}

int BestFit::Eigen::EndOfBlock(int first) const {
    for (int i = first; i < 2; ++i) {
        const float neighbours = std::abs(mDiag[i]) + std::abs(mDiag[i + 1]);
        // The link counts as zero when adding it no longer changes the float sum: beside
        // neighbours of 1 and 1, 1e-8 is lost in rounding. This scales with the values, unlike a
        // fixed tolerance.
        if (std::abs(mSubd[i]) + neighbours == neighbours)
            return i;
    }
    return 2;
}

void BestFit::Eigen::ShiftAndRotate(int first, int last) {
    auto& d = mDiag;
    auto& e = mSubd;
    // The divisor is not zero here, because `EndOfBlock` has just found this link to be
    // significant.
    float g = (d[first + 1] - d[first]) / (2 * e[first]);
    float r = std::sqrt(g * g + 1);
    // Choosing the sign to match `g` makes the two terms add up, so the divisor is at least 1 in
    // size.
    g = d[last] - d[first] + e[first] / (g < 0 ? g - r : g + r);
    float s = 1;
    float c = 1;
    float p = 0;
    for (int i = last - 1; i >= first; --i) {
        const float f = s * e[i];
        const float b = c * e[i];
        // Dividing the smaller by the larger keeps the ratio within 1, so its square cannot
        // overflow. For `f` 4 and `g` 3, `c` is first 0.75 and `r` 1.25; the link becomes 5, `s`
        // 0.8 and `c` 0.6.
        if (std::abs(f) >= std::abs(g)) {
            c = g / f;
            r = std::sqrt(c * c + 1);
            e[i + 1] = f * r;
            s = 1 / r;
            c *= s;
        } else {
            s = f / g;
            r = std::sqrt(s * s + 1);
            e[i + 1] = g * r;
            c = 1 / r;
            s *= c;
        }
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2 * b * c;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        // The same turn is applied to the two columns, so that they end as the eigenvectors of the
        // final diagonal.
        for (auto& row : mElement) {
            const float next = row[i + 1];
            row[i + 1] = s * row[i] + c * next;
            row[i] = c * row[i] - s * next;
        }
    }
    d[first] -= p;
    e[first] = g;
    e[last] = 0;
}

void BestFit::Eigen::DecreasingSort() {
    for (int i = 0; i < 2; ++i) {
        // Of equal values the first is taken, which avoids a needless swap.
        const auto largest = std::max_element(mDiag.begin() + i, mDiag.end()) - mDiag.begin();
        if (largest == i)
            continue;
        std::swap(mDiag[i], mDiag[largest]);
        for (auto& row : mElement)
            std::swap(row[i], row[largest]);
        // Swapping two columns mirrors the basis. Values 1, 3, 2 need two swaps to become 3, 2, 1,
        // and the flag ends as it began.
        mIsRotation = !mIsRotation;
    }
}

void BestFit::Eigen::GuaranteeRotation() {
    if (mIsRotation)
        return;
    // A negated eigenvector is still one, and one negated column undoes the mirroring. The last
    // column, which the plane fit reads, stays untouched.
    for (auto& row : mElement)
        row[0] = -row[0];
}

bool BestFit::ComputeBestFitPlane(const List<Vector3>& points, const std::optional<List<float>>& weights,
                                  InOut<Vector4> plane) {
    // On false the caller's plane is left as it was.
    if (points.empty() || (weights && weights->Count() != points.Count()))
        return false;
    const auto weightOf = [&](int i) { return weights ? (*weights)[i] : 1.0f; };

    Vector3 centroid;
    float total = 0;
    for (int i = 0; i < points.Count(); ++i) {
        centroid += points[i] * weightOf(i);
        total += weightOf(i);
    }
    centroid *= 1 / total;

    Eigen solver;
    Eigen::Rows& matrix = solver.Elements();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int i = 0; i < points.Count(); ++i) {
                const Vector3 offset = (points[i] - centroid) * weightOf(i);
                matrix[row][column] += offset[row] * offset[column];
            }
            matrix[row][column] *= 1 / total;
        }
    }
    solver.DecrSortEigenStuff();

    // After the sort the last column has the smallest eigenvalue, so the points spread least along
    // it. Its sign is not tied to any side of the points.
    const Vector3 normal(matrix[0][2], matrix[1][2], matrix[2][2]);
    plane = {normal.x, normal.y, normal.z, -fm_dot(normal, centroid)};
    return true;
}

void BestFit::fm_identity(Out<Matrix4x4> matrix) {
    matrix = Matrix4x4::Identity();
}

void BestFit::fm_matrixMultiply(const Matrix4x4& a, const Matrix4x4& b, Out<Matrix4x4> ret) {
    ret = a * b;
}

void BestFit::fm_matrixToQuat(const Matrix4x4& matrix, Out<Quaternion> quat) {
    quat = Quaternion::LookRotation({matrix.m02, matrix.m12, matrix.m22}, {matrix.m01, matrix.m11, matrix.m21});
}

void BestFit::fm_quatToMatrix(const Quaternion& quat, Out<Matrix4x4> matrix) {
    matrix = Matrix4x4::Rotate(quat);
}

void BestFit::fm_getTranslation(const Matrix4x4& matrix, Out<Vector3> t) {
    t = matrix.Position();
}

void BestFit::fm_setTranslation(const Vector3& translation, InOut<Matrix4x4> matrix) {
    matrix.m03 = translation.x;
    matrix.m13 = translation.y;
    matrix.m23 = translation.z;
}

void BestFit::fm_rotate(const Matrix4x4& matrix, const Vector3& v, Out<Vector3> t) {
    t = matrix.MultiplyVector(v);
}

void BestFit::fm_transform(const Matrix4x4& matrix, const Vector3& v, Out<Vector3> t) {
    t = matrix.MultiplyPoint3x4(v);
}

void BestFit::fm_inverseRT(const Matrix4x4& matrix, const Vector3& pos, Out<Vector3> t) {
    // The transpose undoes the matrix only when its axes are of unit length and square to each
    // other, so a scaled matrix gives a wrong point.
    t = matrix.Transpose().MultiplyVector(pos - matrix.Position());
}

void BestFit::fm_cross(const Vector3& a, const Vector3& b, Out<Vector3> cross) {
    cross = Vector3::Cross(a, b);
}

float BestFit::fm_dot(const Vector3& p1, const Vector3& p2) {
    return Vector3::Dot(p1, p2);
}

void BestFit::fm_rotationArc(const Vector3& v0, const Vector3& v1, Out<Quaternion> quat) {
    const Vector3 axis = Vector3::Cross(v0, v1);
    // Both vectors must be of unit length. At right angles `s` is about 1.414 and the last
    // component 0.707, a quarter turn. For opposite vectors `s` is zero, or not a number if
    // rounding takes the sum below zero; both fail the test and avoid the division.
    const float s = std::sqrt((Vector3::Dot(v0, v1) + 1) * 2);
    quat = s > 0 ? Quaternion(axis.x / s, axis.y / s, axis.z / s, s / 2) : Quaternion::FromToRotation(v0, v1);
}

void BestFit::fm_planeToMatrix(const Vector4& plane, Out<Matrix4x4> matrix) {
    Quaternion rotation;
    Vector3 position;
    fm_planeToQuat(plane, rotation, position);
    fm_quatToMatrix(rotation, matrix);
    // Negated so that the matrix sits on the plane: for (0, 1, 0, -5) `position` is (0, -5, 0),
    // and the matrix lands at y 5, where the plane's equation gives zero.
    fm_setTranslation(-position, matrix);
}

void BestFit::fm_planeToQuat(const Vector4& plane, Out<Quaternion> quat, Out<Vector3> pos) {
    fm_rotationArc(Vector3::Up(), {plane.x, plane.y, plane.z}, quat);
    pos = quat * Vector3(0, plane.w, 0);
}

void BestFit::fm_eulerToQuat(float roll, float pitch, float yaw, Out<Quaternion> quat) {
    // The rightmost factor acts first: roll about x, then pitch about y, then yaw about z, all in
    // radians.
    quat = Quaternion(0, 0, std::sin(yaw / 2), std::cos(yaw / 2)) *
           Quaternion(0, std::sin(pitch / 2), 0, std::cos(pitch / 2)) *
           Quaternion(std::sin(roll / 2), 0, 0, std::cos(roll / 2));
}

void BestFit::fm_eulerToQuat(const Vector3& euler, Out<Quaternion> quat) {
    fm_eulerToQuat(euler.x, euler.y, euler.z, quat);
}

void BestFit::fm_eulerMatrix(float ax, float ay, float az, Out<Matrix4x4> matrix) {
    Quaternion rotation;
    fm_eulerToQuat(ax, ay, az, rotation);
    fm_quatToMatrix(rotation, matrix);
}

} // namespace RUDavado
