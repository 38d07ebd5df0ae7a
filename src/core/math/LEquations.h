#pragma once

#include "core/math/Matrix.h"

namespace RUDavado {

/// A system of linear equations over the caller's own matrices, which are shared and not copied.
class LEquations {
public:
    /// n x n for n unknowns.
    Ref<Matrix> MtxCoef;
    /// n x 1.
    Ref<Matrix> MtxConst;

    LEquations() = default;
    LEquations(const Ref<Matrix>& mtxCoef, const Ref<Matrix>& mtxConst);

    /// False, storing nothing, when the numbers of rows differ.
    bool Init(const Ref<Matrix>& mtxCoef, const Ref<Matrix>& mtxConst);
    int GetNumEquations() const;
    int GetNumUnknowns() const;

    /// Gauss elimination with full pivoting, which overwrites the coefficients. `result` is n x 1. False when a pivot
    /// is exactly 0, or when the matrices are missing or too small.
    bool GetRootsetGauss(Out<Ref<Matrix>> result);
};

} // namespace RUDavado
