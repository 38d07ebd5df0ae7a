#pragma once

#include "core/Prelude.h"
#include "host/math/Matrix4x4.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector4.h"

#include <array>

namespace RUDavado {

/// The least-squares plane through points, and small matrix helpers for tools. It keeps no state.
/// A plane (a, b, c, d) holds the points with a x + b y + c z + d = 0.
class BestFit {
public:
    static constexpr float FM_PI = 3.1415927f;
    static constexpr float FM_DEG_TO_RAD = 0.017453292f;
    static constexpr float FM_RAD_TO_DEG = 57.295776f;

    /// Eigenvalues of a symmetric 3 x 3 matrix: a Householder step, then QL with implicit shifts.
    class Eigen {
    public:
        using Rows = std::array<std::array<float, 3>, 3>;

        /// The matrix, of which the upper triangle is read; afterwards the eigenvectors as columns.
        Rows& Elements() { return mElement; }
        const std::array<float, 3>& Values() const { return mDiag; }

        /// All four steps below.
        void DecrSortEigenStuff();
        void Tridiagonal();
        /// False when an eigenvalue does not converge.
        bool QLAlgorithm();
        void DecreasingSort();
        void GuaranteeRotation();

    private:
        /// The first index from `first` on at which the matrix splits into two blocks.
        int EndOfBlock(int first) const;
        void ShiftAndRotate(int first, int last);

        Rows mElement{};
        std::array<float, 3> mDiag{};
        std::array<float, 3> mSubd{};
        bool mIsRotation = false;
    };

    /// False, leaving `plane` alone, without points or with another number of weights.
    static bool ComputeBestFitPlane(const List<Vector3>& points, const std::optional<List<float>>& weights,
                                    InOut<Vector4> plane);

    static void fm_identity(Out<Matrix4x4> matrix);
    static void fm_matrixMultiply(const Matrix4x4& a, const Matrix4x4& b, Out<Matrix4x4> ret);
    static void fm_matrixToQuat(const Matrix4x4& matrix, Out<Quaternion> quat);
    static void fm_quatToMatrix(const Quaternion& quat, Out<Matrix4x4> matrix);
    static void fm_getTranslation(const Matrix4x4& matrix, Out<Vector3> t);
    static void fm_setTranslation(const Vector3& translation, InOut<Matrix4x4> matrix);
    static void fm_rotate(const Matrix4x4& matrix, const Vector3& v, Out<Vector3> t);
    static void fm_transform(const Matrix4x4& matrix, const Vector3& v, Out<Vector3> t);
    /// Undoes a matrix of rotation and translation.
    static void fm_inverseRT(const Matrix4x4& matrix, const Vector3& pos, Out<Vector3> t);
    static void fm_cross(const Vector3& a, const Vector3& b, Out<Vector3> cross);
    static float fm_dot(const Vector3& p1, const Vector3& p2);
    /// The shortest arc between two unit vectors.
    static void fm_rotationArc(const Vector3& v0, const Vector3& v1, Out<Quaternion> quat);
    static void fm_planeToMatrix(const Vector4& plane, Out<Matrix4x4> matrix);
    static void fm_planeToQuat(const Vector4& plane, Out<Quaternion> quat, Out<Vector3> pos);
    /// Radians, about x, y and z.
    static void fm_eulerToQuat(float roll, float pitch, float yaw, Out<Quaternion> quat);
    static void fm_eulerToQuat(const Vector3& euler, Out<Quaternion> quat);
    static void fm_eulerMatrix(float ax, float ay, float az, Out<Matrix4x4> matrix);
};

} // namespace RUDavado
