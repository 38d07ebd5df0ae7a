#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// A dense matrix of doubles of any size. It is shared by reference, and equal only to itself.
class Matrix : public Object {
public:
    int RowNum = 0;
    int ColNum = 0;
    /// Row by row. Its length can differ from `RowNum * ColNum`; elements that it lacks read as 0.
    List<double> LstData;

    /// One row and one column.
    Matrix() : Matrix(1, 1) {}
    Matrix(int row, int col);
    Matrix(int row, int col, const List<double>& lstData);
    Matrix(const Matrix& other) = default;

    /// Sets the dimensions and fills with zeros. False, leaving no elements, when their product is negative.
    bool Init(int row, int col);
    /// Overwrites the leading elements and keeps the rest; empty data drops them all. The dimensions stay.
    bool SetData(const List<double>& data);
    bool MakeUnitMatrix(int size);

    /// False out of range.
    bool SetElement(int row, int col, double value);
    /// 0 out of range.
    double GetElement(int row, int col) const;
    /// These answer the vector's length.
    int GetRowVector(int row, List<double>& lstVec) const;
    int GetColVector(int col, List<double>& lstVec) const;

    Ref<Matrix> Transpose() const;
    /// The complex product (AR + i AI)(BR + i BI) = CR + i CI. False, with null results, when the sizes do not fit.
    static bool CMul(const Matrix& AR, const Matrix& AI, const Matrix& BR, const Matrix& BI, Out<Ref<Matrix>> CR,
                     Out<Ref<Matrix>> CI);

    /// The sum and the difference are null when the dimensions differ.
    Ref<Matrix> operator+(const Matrix& rhs) const;
    Ref<Matrix> operator-(const Matrix& rhs) const;
    Ref<Matrix> operator*(double factor) const;

private:
    /// -1 out of range.
    int PositionOf(int row, int col) const;
};

inline Ref<Matrix> operator*(double factor, const Matrix& matrix) {
    return matrix * factor;
}

} // namespace RUDavado
