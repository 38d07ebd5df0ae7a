#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

#include <array>

namespace RUDavado {

struct AABB;
struct Matrix3x3;

/// An oriented box. A value. Writing an axis or `Extents` leaves the half-axis vectors to `CompleteExtAxis`.
struct UE_SCRIPT UE_BY_REFERENCE OBB {
    Vector3 Center;
    Vector3 XAxis;
    Vector3 YAxis;
    Vector3 ZAxis;
    /// Each axis times its half size.
    Vector3 ExtX;
    Vector3 ExtY;
    Vector3 ExtZ;
    Vector3 Extents;

    void Clear();
    void CompleteExtAxis();
    /// The surface counts as inside.
    bool IsPointIn(const Vector3& v) const;

    /// From the box's centre form.
    void Build(const AABB& aabb);
    /// Fits the box to the points along their principal axes.
    void Build(const List<Vector3>& points);
    void Build(const OBB& obb1, const OBB& obb2);

    /// The top four, from (-x, +z) through (+x, +z) round to (-x, -z), and then the four below them.
    UE_HIDDEN std::array<Vector3, 8> Corners() const;
    /// Refills whichever lists are given: the corners, and the indices of the edges or of the triangles.
    UE_HIDDEN void GetVertices(List<Vector3>* vertices, List<int16_t>* indices, bool wire) const;

    /// The unit eigenvectors of the points' covariance, as rows. Zero without points.
    UE_HIDDEN static Matrix3x3 GetOBBOrientation(const List<Vector3>& points);
    UE_HIDDEN static Matrix3x3 GetConvarianceMatrix(const List<Vector3>& points);
    /// The cyclic Jacobi method for a symmetric matrix: eigenvectors as the rows of `vout`, eigenvalues in `dout`.
    UE_HIDDEN static void GetEigenVectors(Out<Matrix3x3> vout, Out<Vector3> dout, Matrix3x3 a);
    /// One plane rotation of the elements (i, j) and (k, l), whose old values go to `g` and `h`.
    UE_HIDDEN static void Rotate(InOut<Matrix3x3> a, Out<double> g, Out<double> h, double s, double tau, int i, int j,
                                 int k, int l);
};

} // namespace RUDavado
