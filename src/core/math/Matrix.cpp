/*
 * Stores a matrix as two dimensions and one flat list, and builds sums, differences, transposes
 * and products as new matrices. Element access goes through PositionOf, which tests the dimensions
 * and the real length of the list, so the loops can run over RowNum and ColNum even when the list
 * is shorter. Scaling is the exception and works on the list itself.
 */
#include "core/math/Matrix.h"

namespace RUDavado {
namespace {

bool SameSize(const Matrix& a, const Matrix& b) {
    return a.ColNum == b.ColNum && a.RowNum == b.RowNum;
}

/// A new matrix whose elements are `element(row, col)`.
template <class Element>
Ref<Matrix> Tabulate(int rows, int cols, Element element) {
    const Ref<Matrix> result = New<Matrix>(rows, cols);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col)
            result->SetElement(row, col, element(row, col));
    }
    return result;
}

} // namespace

Matrix::Matrix(int row, int col) {
    // The answer of Init is dropped here: a size it refuses leaves a matrix with those dimensions
    // and no elements, which reads as 0 throughout.
    Init(row, col);
}

Matrix::Matrix(int row, int col, const List<double>& lstData) : RowNum(row), ColNum(col), LstData(lstData) {}

bool Matrix::Init(int row, int col) {
    LstData.Clear();
    RowNum = row;
    ColNum = col;
    // The product is taken in 64 bits, since 70000 x 70000 is 4900000000 and does not fit an int.
    // Such a size is refused just as a negative product is.
    const int64_t count = int64_t{row} * col;
    if (count < 0 || !std::in_range<int>(count))
        return false;
    LstData.resize(count);
    return true;
}

bool Matrix::SetData(const List<double>& data) {
    // Data at least as long as the list replaces it whole, even beyond the dimensions. Shorter
    // data covers only the front: {9, 8} over {1, 2, 3, 4} gives {9, 8, 3, 4}.
    if (data.empty() || data.size() >= LstData.size())
        LstData = data;
    else
        std::copy(data.begin(), data.end(), LstData.begin());
    return true;
}

bool Matrix::MakeUnitMatrix(int size) {
    if (!Init(size, size))
        return false;
    // Init has filled the list with zeros, so only the diagonal is left to set.
    for (int i = 0; i < size; ++i)
        SetElement(i, i, 1);
    return true;
}

int Matrix::PositionOf(int row, int col) const {
    // Computed in 64 bits before the range test, so that wild arguments cannot overflow. In a 2 x
    // 3 matrix (1, 2) gives 5. The column needs its own test, or (0, 3) would land on element (1,
    // 0).
    const int64_t position = col + int64_t{row} * ColNum;
    const bool inside = row >= 0 && col >= 0 && row < RowNum && col < ColNum && LstData.HasIndex(position);
    return inside ? static_cast<int>(position) : -1;
}

bool Matrix::SetElement(int row, int col, double value) {
    const int position = PositionOf(row, col);
    if (position >= 0)
        LstData[position] = value;
    return position >= 0;
}

double Matrix::GetElement(int row, int col) const {
    const int position = PositionOf(row, col);
    return position >= 0 ? LstData[position] : 0;
}

// A row outside the matrix still yields ColNum entries, all 0; GetColVector does the same for a
// column.
int Matrix::GetRowVector(int row, List<double>& lstVec) const {
    lstVec.Clear();
    for (int col = 0; col < ColNum; ++col)
        lstVec.Add(GetElement(row, col));
    return ColNum;
}

int Matrix::GetColVector(int col, List<double>& lstVec) const {
    lstVec.Clear();
    for (int row = 0; row < RowNum; ++row)
        lstVec.Add(GetElement(row, col));
    return RowNum;
}

Ref<Matrix> Matrix::Transpose() const {
    return Tabulate(ColNum, RowNum, [&](int row, int col) { return GetElement(col, row); });
}

bool Matrix::CMul(const Matrix& AR, const Matrix& AI, const Matrix& BR, const Matrix& BI, Out<Ref<Matrix>> CR,
                  Out<Ref<Matrix>> CI) {
    if (!SameSize(AR, AI) || !SameSize(BR, BI) || BR.RowNum != AR.ColNum) {
        CR = nullptr;
        CI = nullptr;
        return false;
    }
    // The results are collected in new matrices and handed out after the loops, so the inputs stay
    // unchanged while they are read.
    const Ref<Matrix> real = New<Matrix>(AR.RowNum, BR.ColNum);
    const Ref<Matrix> imaginary = New<Matrix>(AR.RowNum, BR.ColNum);
    for (int i = 0; i < AR.RowNum; ++i) {
        for (int j = 0; j < BR.ColNum; ++j) {
            double realSum = 0;
            double imaginarySum = 0;
            for (int k = 0; k < AR.ColNum; ++k) {
                // Three multiplications do the work of four: s - p - q equals the two cross
                // products. For (1 + 2i)(3 + 4i), p = 3, q = 8 and s = 3 * 7 = 21, which gives -5
                // + 10i.
                const double p = AR.GetElement(i, k) * BR.GetElement(k, j);
                const double q = AI.GetElement(i, k) * BI.GetElement(k, j);
                const double s =
                    (AR.GetElement(i, k) + AI.GetElement(i, k)) * (BR.GetElement(k, j) + BI.GetElement(k, j));
                realSum += p - q;
                imaginarySum += s - p - q;
            }
            real->SetElement(i, j, realSum);
            imaginary->SetElement(i, j, imaginarySum);
        }
    }
    CR = real;
    CI = imaginary;
    return true;
}

Ref<Matrix> Matrix::operator+(const Matrix& rhs) const {
    if (!SameSize(*this, rhs))
        return nullptr;
    return Tabulate(RowNum, ColNum, [&](int row, int col) { return GetElement(row, col) + rhs.GetElement(row, col); });
}

Ref<Matrix> Matrix::operator-(const Matrix& rhs) const {
    if (!SameSize(*this, rhs))
        return nullptr;
    return Tabulate(RowNum, ColNum, [&](int row, int col) { return GetElement(row, col) - rhs.GetElement(row, col); });
}

Ref<Matrix> Matrix::operator*(double factor) const {
    // The copy keeps the list's real length, so elements beyond the dimensions are scaled too, and
    // missing ones stay missing.
    const Ref<Matrix> result = New<Matrix>(*this);
    for (double& element : result->LstData)
        element *= factor;
    return result;
}

} // namespace RUDavado
