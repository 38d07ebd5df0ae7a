/*
 * Steps a sorted list of indexes through its successors, storing the next combination while it
 * hands out the current one.
 */
#include "collision/hull/CombGenerator.h"

#include <numeric>

namespace RUDavado {

CombGenerator::CombGenerator(int nn, int mm) {
    Set(nn, mm);
}

void CombGenerator::Set(int nn, int mm) {
    mN = nn;
    mM = mm;
    Solvable = nn >= 1 && mm >= nn;
    Over = false;
    mLstData.resize(Solvable ? nn : 0);
    std::iota(mLstData.begin(), mLstData.end(), 0);
}

void CombGenerator::GetNextComb(Out<List<int>> lstData) {
    lstData = mLstData;
    int i = mLstData.Count() - 1;
    // Finds the rightmost index still below its limit: choosing 3 of 5, 0 1 4 is followed by 0 2
    // 3.
    while (i >= 0 && mLstData[i] == mM - mN + i)
        --i;
    Over = i < 0;
    if (!Over)
        std::iota(mLstData.begin() + i, mLstData.end(), mLstData[i] + 1);
}

} // namespace RUDavado
