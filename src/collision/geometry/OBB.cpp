/*
 * Fits oriented boxes to points and answers point and corner queries on them. A fit takes the
 * covariance of the points, finds its eigenvectors by Jacobi rotations, uses them as the box axes
 * and measures the points' range along each. Corners are derived from the half-axis vectors, not
 * from the axes and Extents, so CompleteExtAxis has to run after either changes. The index tables
 * depend on the order in which Corners lists its points.
 */
#include "collision/geometry/OBB.h"

#include "collision/geometry/AABB.h"
#include "core/math/Matrix3x3.h"

namespace RUDavado {
namespace {

const List<int16_t> mIndexTriangle = {0, 1, 3, 3, 1, 2, 2, 1, 6, 6, 1, 5, 5, 1, 4, 4, 1, 0,
                                      0, 3, 4, 4, 3, 7, 3, 2, 7, 7, 2, 6, 7, 6, 4, 4, 6, 5};
// The ring of the top four corners, the four uprights, then the ring below: 12 edges as index
// pairs.
const List<int16_t> mIndexWire = {0, 1, 1, 2, 2, 3, 3, 0, 0, 4, 1, 5, 2, 6, 3, 7, 4, 5, 5, 6, 6, 7, 7, 4};

constexpr int kMostSweeps = 50;
/// The first sweeps leave small elements alone; later ones drop those that no longer count.
constexpr int kThresholdSweeps = 3;
// Sweeps count from 0, so dropping begins with the fifth.
constexpr int kFirstDroppingSweep = 4;

/// Turns the element (p, q) of `a` to zero, and the eigenvectors `v` with it. Answers the shift of the eigenvalues.
double Annihilate(Matrix3x3& a, Matrix3x3& v, int p, int q, double difference) {
    // The element must not be zero; the caller's strict threshold test sees to that. The smaller
    // of the two possible rotations is taken, at most 45 degrees. For diagonal values 1 and 4 and
    // element 2, theta is 0.75, t is 1 / (0.75 + 1.25) = 0.5 and the shift 1, which gives the
    // eigenvalues 0 and 5.
    const double theta = 0.5 * difference / a(p, q);
    const double size = 1 / (std::abs(theta) + std::sqrt(static_cast<float>(theta * theta + 1)));
    const double t = theta < 0 ? -size : size;
    const double c = 1.0 / std::sqrt(static_cast<float>(t * t + 1));
    const double s = t * c;
    const double tau = s / (1 + c);
    // Has to be read before the element is cleared.
    const double shift = t * a(p, q);
    a.Set(p, q, 0);

    double g = 0;
    double h = 0;
    for (int j = 0; j < 3; ++j) {
        // Only the upper triangle is kept up to date.
        if (j != p && j != q)
            OBB::Rotate(a, g, h, s, tau, std::min(j, p), std::max(j, p), std::min(j, q), std::max(j, q));
        OBB::Rotate(v, g, h, s, tau, j, p, j, q);
    }
    return shift;
}

} // namespace

void OBB::Clear() {
    *this = {};
}

void OBB::CompleteExtAxis() {
    ExtX = XAxis * Extents.x;
    ExtY = YAxis * Extents.y;
    ExtZ = ZAxis * Extents.z;
}

bool OBB::IsPointIn(const Vector3& v) const {
    // Compares projections with half sizes, which holds only for axes of unit length.
    const auto outside = [d = v - Center](const Vector3& axis, float half) {
        return std::abs(Vector3::Dot(axis, d)) > half;
    };
    return !outside(XAxis, Extents.x) && !outside(YAxis, Extents.y) && !outside(ZAxis, Extents.z);
}

void OBB::Build(const AABB& aabb) {
    Center = aabb.Center();
    Extents = aabb.Extents();
    XAxis = Vector3::Right();
    YAxis = Vector3::Up();
    ZAxis = Vector3::Forward();
    CompleteExtAxis();
}

void OBB::Build(const List<Vector3>& points) {
    Clear();
    if (points.empty())
        return;
    const Matrix3x3 frame = GetOBBOrientation(points);
    const Vector3 e0 = frame.GetRow(0);
    const Vector3 e1 = frame.GetRow(1);
    const Vector3 e2 = frame.GetRow(2);
    // Starts inverted, so that the first point sets both limits.
    Vector3 min = Vector3::One() * Math::Infinity;
    Vector3 max = -min;
    for (const Vector3& p : points) {
        const Vector3 inFrame(Vector3::Dot(p, e0), Vector3::Dot(p, e1), Vector3::Dot(p, e2));
        min = Vector3::Min(inFrame, min);
        max = Vector3::Max(inFrame, max);
    }
    const Vector3 middle = (min + max) / 2;
    // The middle is in frame coordinates; summing along the axes takes it back to the space of the
    // points.
    Center = e0 * middle.x + e1 * middle.y + e2 * middle.z;
    XAxis = e0.Normalized();
    YAxis = e1.Normalized();
    ZAxis = e2.Normalized();
    Extents = (max - min) / 2;
    CompleteExtAxis();
}

// The corners are copied out before the box is cleared, so either argument may be this box itself.
void OBB::Build(const OBB& obb1, const OBB& obb2) {
    List<Vector3> points;
    for (const auto& corners : {obb1.Corners(), obb2.Corners()})
        points.insert(points.end(), corners.begin(), corners.end());
    Build(points);
}

std::array<Vector3, 8> OBB::Corners() const {
    return {Center - ExtX + ExtY + ExtZ, Center + ExtX + ExtY + ExtZ, Center + ExtX + ExtY - ExtZ,
            Center - ExtX + ExtY - ExtZ, Center - ExtX - ExtY + ExtZ, Center + ExtX - ExtY + ExtZ,
            Center + ExtX - ExtY - ExtZ, Center - ExtX - ExtY - ExtZ};
}

void OBB::GetVertices(List<Vector3>* vertices, List<int16_t>* indices, bool wire) const {
    const auto corners = Corners();
    if (vertices)
        vertices->assign(corners.begin(), corners.end());
    if (indices)
        *indices = wire ? mIndexWire : mIndexTriangle;
}

Matrix3x3 OBB::GetOBBOrientation(const List<Vector3>& points) {
    Matrix3x3 axes;
    Vector3 spreads;
    if (!points.empty())
        GetEigenVectors(axes, spreads, GetConvarianceMatrix(points));
    return axes;
}

Matrix3x3 OBB::GetConvarianceMatrix(const List<Vector3>& points) {
    Matrix3x3 covariance;
    if (points.empty())
        return covariance;
    double sums[3] = {};
    double products[3][3] = {};
    for (const Vector3& p : points) {
        for (int a = 0; a < 3; ++a) {
            sums[a] += p[a];
            for (int b = 0; b < 3; ++b)
                products[a][b] += p[a] * p[b];
        }
    }
    const int n = points.Count();
    for (int a = 0; a < 3; ++a) {
        // The mean of the products less the product of the means. For 1 and 3 this is (10 - 4 * 4
        // / 2) / 2 = 1. The sums are doubles because the subtraction can cancel most of their
        // digits.
        for (int b = 0; b < 3; ++b)
            covariance.Set(a, b, static_cast<float>(products[a][b] - sums[a] * sums[b] / n) / n);
    }
    return covariance;
}

void OBB::GetEigenVectors(Out<Matrix3x3> vout, Out<Vector3> dout, Matrix3x3 a) {
    Matrix3x3 v = Matrix3x3::identity;
    // The rotations leave the diagonal of `a` untouched; the running eigenvalues live in `d`.
    Vector3 settled(a.m00, a.m11, a.m22);
    Vector3 d = settled;
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        const double offDiagonal = static_cast<double>(std::abs(a.m01)) + std::abs(a.m02) + std::abs(a.m12);
        // The usual way out. After the last sweep the values reached so far are returned without
        // any sign of failure.
        if (offDiagonal == 0)
            break;
        const double threshold = sweep < kThresholdSweeps ? 0.2 * offDiagonal / 9 : 0;
        Vector3 shifts;
        for (const auto& [p, q] : {std::pair(0, 1), std::pair(0, 2), std::pair(1, 2)}) {
            const double g = 100.0 * std::abs(a(p, q));
            // True when even a hundred times the element is lost in rounding beside the
            // eigenvalue.
            const auto swamps = [g](double value) { return std::abs(value) + g == std::abs(value); };
            if (sweep >= kFirstDroppingSweep && swamps(d[p]) && swamps(d[q])) {
                a.Set(p, q, 0);
            } else if (std::abs(a(p, q)) > threshold) {
                const auto shift = static_cast<float>(Annihilate(a, v, p, q, d[q] - d[p]));
                shifts[p] -= shift;
                shifts[q] += shift;
                d[p] -= shift;
                d[q] += shift;
            }
        }
        // Adding a sweep's shifts in one sum to the values from before it keeps the rounding of
        // the single steps from piling up in `d`.
        settled += shifts;
        d = settled;
    }
    // The rotations gather the eigenvectors as columns, while callers read rows.
    v.Transpose();
    vout = v;
    dout = d;
}

void OBB::Rotate(InOut<Matrix3x3> a, Out<double> g, Out<double> h, double s, double tau, int i, int j, int k, int l) {
    g = a(i, j);
    h = a(k, l);
    // The same as c * g - s * h, since 1 - s * tau = c; this form adds a small correction to the
    // old value and so rounds less.
    a.Set(i, j, static_cast<float>(g - s * (h + g * tau)));
    a.Set(k, l, static_cast<float>(h + s * (g - h * tau)));
}

} // namespace RUDavado
