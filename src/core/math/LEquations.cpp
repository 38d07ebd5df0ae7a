/*
 * Solves a square linear system by Gauss elimination, exchanging both rows and columns to bring
 * the largest remaining coefficient onto the diagonal. GetRootsetGauss checks the sizes, copies
 * the constants and lets an Elimination work on that copy and on the shared coefficients.
 * Elimination goes down the diagonal, substitutes back from the last unknown, and finally undoes
 * its column exchanges. The coefficients are used up by a solve, so a second solve needs them
 * filled in again.
 */
#include "core/math/LEquations.h"

namespace RUDavado {
namespace {

/// The steps of one solve of a x = b, in place: `b` ends as x.
class Elimination {
public:
    Elimination(List<double>& coefficients, List<double>& constants, int unknowns)
        : mCoefficients(coefficients), b(constants), n(unknowns), mPivotColumns(unknowns) {}

    bool Solve() {
        for (int k = 0; k < n - 1; ++k) {
            if (!MovePivotToDiagonal(k))
                return false;
            EliminateBelow(k);
        }
        if (a(n - 1, n - 1) == 0)
            return false;
        b[n - 1] /= a(n - 1, n - 1);
        SubstituteBack();
        // Exchanging columns renumbers the unknowns, so the exchanges are undone last one first.
        // With n = 3 and pivot columns 2 and 2, b[1] and b[2] change places, then b[0] and b[2].
        for (int k = n - 2; k >= 0; --k)
            std::swap(b[k], b[mPivotColumns[k]]);
        return true;
    }

private:
    double& a(int row, int col) { return mCoefficients[row * n + col]; }

    bool MovePivotToDiagonal(int k) {
        double largest = 0;
        int pivotRow = k;
        for (int i = k; i < n; ++i) {
            for (int j = k; j < n; ++j) {
                if (std::abs(a(i, j)) > largest) {
                    largest = std::abs(a(i, j));
                    pivotRow = i;
                    mPivotColumns[k] = j;
                }
            }
        }
        if (largest == 0)
            return false;
        // Whole columns move, since the finished rows above k are read again in SubstituteBack.
        // The row exchange can start at column k because nothing to its left is read again.
        for (int i = 0; i < n; ++i)
            std::swap(a(i, k), a(i, mPivotColumns[k]));
        for (int j = k; j < n; ++j)
            std::swap(a(k, j), a(pivotRow, j));
        std::swap(b[k], b[pivotRow]);
        return true;
    }

    void EliminateBelow(int k) {
        const double pivot = a(k, k);
        for (int j = k + 1; j < n; ++j)
            a(k, j) /= pivot;
        b[k] /= pivot;
        // Column k is not zeroed: a(i, k) is still needed as the factor for b[i]. For rows (4, 2 |
        // 8) and (1, 3 | 7), the first becomes (1, 0.5 | 2) and the second 2.5 | 5, which gives x
        // = (1, 2).
        for (int i = k + 1; i < n; ++i) {
            for (int j = k + 1; j < n; ++j)
                a(i, j) -= a(k, j) * a(i, k);
            b[i] -= a(i, k) * b[k];
        }
    }

    void SubstituteBack() {
        for (int i = n - 2; i >= 0; --i) {
            double known = 0;
            for (int j = i + 1; j < n; ++j)
                known += a(i, j) * b[j];
            // No division is needed, because EliminateBelow has already scaled the row to a
            // diagonal of 1.
            b[i] -= known;
        }
    }

    List<double>& mCoefficients;
    List<double>& b;
    int n;
    /// The column that step k exchanged with column k.
    List<int> mPivotColumns;
};

} // namespace

LEquations::LEquations(const Ref<Matrix>& mtxCoef, const Ref<Matrix>& mtxConst) {
    // When the row counts differ, both references stay null, so GetNumUnknowns gives 0 and
    // GetRootsetGauss answers false.
    Init(mtxCoef, mtxConst);
}

bool LEquations::Init(const Ref<Matrix>& mtxCoef, const Ref<Matrix>& mtxConst) {
    if (mtxCoef->RowNum != mtxConst->RowNum)
        return false;
    MtxCoef = mtxCoef;
    MtxConst = mtxConst;
    return true;
}

int LEquations::GetNumEquations() const {
    return MtxCoef ? MtxCoef->RowNum : 0;
}

int LEquations::GetNumUnknowns() const {
    return MtxCoef ? MtxCoef->ColNum : 0;
}

bool LEquations::GetRootsetGauss(Out<Ref<Matrix>> result) {
    result = MtxConst ? New<Matrix>(*MtxConst) : nullptr;
    const int n = GetNumUnknowns();
    // Dividing the element count by n tests for n * n elements without a product that could
    // overflow.
    if (!result || n < 1 || MtxCoef->LstData.Count() / n < n || result->LstData.Count() < n)
        return false;
    return Elimination(MtxCoef->LstData, result->LstData, n).Solve();
}

} // namespace RUDavado
