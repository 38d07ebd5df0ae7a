#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class ListExtension {
public:
    /// Makes room for `newCount` more elements, at least doubling, so that repeated batches stay cheap.
    template <class T>
    static void GrowIfMust(List<T>& list, int newCount) {
        constexpr size_t leastCapacity = 4;
        const size_t needed = list.size() + std::max(newCount, 0);
        if (list.capacity() < needed)
            list.reserve(std::max({2 * list.capacity(), leastCapacity, needed}));
    }
};

} // namespace RUDavado
