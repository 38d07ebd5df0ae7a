#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// Hands out the ways to choose n of the numbers 0 to m - 1, in lexicographic order. A value.
class CombGenerator {
public:
    CombGenerator(int nn, int mm);

    /// False when there is no way; the generator must not be used then.
    bool Solvable = false;
    /// Set by the call that hands out the last combination.
    bool Over = false;

    void Set(int nn, int mm);
    void GetNextComb(Out<List<int>> lstData);

private:
    List<int> mLstData;
    int mM = 0;
    int mN = 0;
};

} // namespace RUDavado
