/*
 * Prints and indexes the four components through the `Components` helpers, handing them over in
 * the order x, y, z, w.
 */
#include "host/math/Vector4.h"

#include "host/math/Components.h"

namespace Host {

std::string Vector4::ToString() const {
    return Components::Print({x, y, z, w}, 1);
}

float& Vector4::operator[](int index) {
    return *Components::Pick({&x, &y, &z, &w}, index);
}

float Vector4::operator[](int index) const {
    return Components::Pick({x, y, z, w}, index);
}

} // namespace Host
