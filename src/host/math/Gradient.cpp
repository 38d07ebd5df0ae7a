/*
 * Samples colour and alpha from two independent lists of stops and joins the results.
 */
#include "host/math/Gradient.h"

namespace Host {
namespace {

template <class Stop, class Value>
Value Sample(const List<Stop>& stops, Value Stop::*field, float time) {
    // An empty list falls back on the stop type's defaults, white or alpha 1.
    if (stops.empty())
        return Stop().*field;
    const Stop* previous = &stops.front();
    for (const Stop& stop : stops) {
        // Strictly less, so of two stops at one time the later takes over, giving a hard edge.
        if (time < stop.time)
            return previous->*field +
                   (stop.*field - previous->*field) * Math::InverseLerp(previous->time, stop.time, time);
        previous = &stop;
    }
    return previous->*field;
}

} // namespace

Gradient Gradient::Between(const Color& from, const Color& to) {
    return {.colors = {{from, 0}, {to, 1}}, .alphas = {{from.a, 0}, {to.a, 1}}};
}

Color Gradient::Evaluate(float time) const {
    return Sample(colors, &ColorStop::color, time).WithAlpha(Sample(alphas, &AlphaStop::alpha, time));
}

} // namespace Host
