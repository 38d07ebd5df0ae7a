#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UECollisioinMan;
class UETerrain;

/// The ground and the brushes that the sweeps of `UECollision` run against. The scene owns them and names them here;
/// a tool or a test may name its own. Each tests false while there is none. Main thread only.
struct LiveMap {
    static inline Weak<UETerrain> Terrain;
    static inline Weak<UECollisioinMan> CollisioinMan;
};

} // namespace RUDavado
