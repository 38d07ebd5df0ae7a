#pragma once

// What all of resource loading shares. Scripts, settings files and the bundle map use the enumerations' numbers.

#include "client/RootModes.h"

namespace RUDavado {

/// What a release pass does with a loaded asset. Of two stay types asked for, the higher number holds.
enum class ASSET_STAY_TYPE : int32_t {
    /// Goes once it has no reference.
    USE_LIFE = 0,
    /// Goes even while it has references.
    SCENE_LIEF = 1,
    SCENE_LIFE_AND_TIME = 2,
    /// Never goes.
    GAME_LIFE = 3,
    /// Goes once it has no reference, although it outranks `GAME_LIFE`.
    GAME_LIEF_HIGH_PERFORMANCE = 4,
};

enum class LOADPRIORITY : int32_t { LOW = 0, NORMAL = 1, HIGH = 2, HIGHEST = 3 };

enum class LOAD_ASYNC : int32_t {
    /// The callback runs in a later frame, or within the request when the asset is loaded already.
    ASYNC = 0,
    SYNC = 1,
};

enum class RESOURCE_LOADING_LEVEL : int32_t { FASTEST = 0, COMMONLY = 1, SLOW = 2 };

/// What a packaged file is loaded as: `SharedBytes`, a `Texture`, or nothing.
enum class WWWLOAD_TYPE : int32_t { BYTES = 0, TEXTURE = 1, BUNDLE = 2 };

/// The state of one queued load.
enum class LoadState : int32_t {
    None = 0,
    Wait = 1,
    Loading = 2,
    LoadedByOther = 3,
    /// Only while the result is handed over.
    Done = 4,
    /// Finished, and waiting to leave its queue.
    Delete = 5,
    /// Given up, and waiting to leave its queue.
    Dead = 6,
};

/// Takes the name as requested, and the loaded object or null. To cancel, make it again from the same object and
/// method.
using AssetCallback = Delegate<void(const std::string&, const Ref<Object>&)>;
using SceneCallback = Delegate<void()>;

struct UEResourceDef {
    static constexpr uint32_t PACK_VERSION = 1;
    static constexpr uint32_t BUNDLE_VERSION = 9;
    /// Adds each bundle's language to the bundle map.
    static constexpr uint32_t BUNDLE_VERSION_AMERICA = 10;
};

/// One row of a debug listing.
struct ResDebugData : Object {
    int Count = 0;
    float Time = 0;
    std::string Name;

    /// Keeps the name.
    void Clear() {
        Count = 0;
        Time = 0;
    }
};

} // namespace RUDavado
