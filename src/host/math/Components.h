/*
 * Collects the printing, indexing and length helpers that several value types would otherwise
 * repeat. The vector templates need only arithmetic operators, Dot, Magnitude and SqrMagnitude
 * from their type.
 */
#pragma once

// What the sources of the value types share. Nothing outside this folder needs it.

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "host/math/Scalar.h"
#include "host/text/Numbers.h"

namespace Host::Components {

/// "(a, b, c)" with a fixed number of decimals.
inline std::string Print(std::initializer_list<float> values, int decimals) {
    std::string text;
    // Empty text marks the first value, which gets the opening bracket instead of a comma.
    for (float value : values)
        text += (text.empty() ? "(" : ", ") + Text::Fixed(value, decimals);
    return text + ")";
}

// The cast turns a negative index into a huge number, so one comparison rejects both ends.
inline int CheckedIndex(int index, size_t count) {
    if (static_cast<size_t>(index) >= count)
        throw std::out_of_range("component index " + std::to_string(index) + " is out of range");
    return index;
}

// Returns by value because the list's array dies with the call expression. For a writable
// component, callers pass pointers and dereference the result.
template <class T>
T Pick(std::initializer_list<T> values, int index) {
    return values.begin()[CheckedIndex(index, values.size())];
}

template <class Vector>
float AngleBetween(const Vector& from, const Vector& to) {
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // Vectors of almost no length have no direction, so the angle counts as 0.
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the cosine slightly past 1, for which acos would return NaN.
    return std::acos(Math::Clamp(Vector::Dot(from, to) / lengths, -1, 1)) * Math::RadToDeg;
}

template <class Vector>
Vector ClampLength(const Vector& v, float maxLength) {
    // Comparing squares needs no root for vectors that are short enough.
    return v.SqrMagnitude() > maxLength * maxLength ? v / v.Magnitude() * maxLength : v;
}

template <class Vector>
Vector Approach(const Vector& current, const Vector& target, float maxDistance) {
    const Vector offset = target - current;
    const float distance = offset.Magnitude();
    // Landing exactly on the target prevents overshooting. The zero check matters for a negative
    // `maxDistance`, which otherwise moves away from the target.
    return distance <= maxDistance || distance == 0 ? target : current + offset / distance * maxDistance;
}

} // namespace Host::Components
