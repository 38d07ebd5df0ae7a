/*
 * Computes the overlap of two rectangles and prints a rectangle.
 */
#include "host/math/Rect.h"

#include "host/text/Format.h"

namespace Host {

Rect Rect::Intersection(const Rect& a, const Rect& b) {
    const Vector2 least = Vector2::Max(a.Min(), b.Min());
    const Vector2 most = Vector2::Min(a.Max(), b.Max());
    // Disjoint spans 0..2 and 5..6 give 2 - 5 = -3, which is raised to a size of 0.
    return {least, Vector2::Max(most - least, Vector2::Zero())};
}

std::string Rect::ToString() const {
    return Text::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", {x, y, width, height});
}

} // namespace Host
