#pragma once

// Scripts and data files use the numbers of these enumerations.

#include <cstdint>

namespace RUDavado {

enum class UEENTITY_LOAD_TYPE : int32_t {
    /// The pool starts the load in its own time.
    WAITING = 0,
    /// In a request: the load starts at once.
    NO_WAITING = 1,
    LOADING = 2,
    LOADING_FAILED = 3,
    LOADED = 4,
    /// Set by scripts. Load messages are dropped meanwhile.
    WAITING_DELETE = 5,
    DELETE = 6,
};

/// The kind of an entity, as scripts give it in `UEEntity::EntityType`. It also indexes the effect levels of the pool.
enum class ENTITY_TYPE : int32_t {
    NONE = 0,
    HOSTPLAYER = 1,
    PLAYER = 2,
    NPC = 3,
    BOSS_MONSTER = 4,
    MONSTER = 5,
    MATTER = 6,
    MAX = 7,
};

/// Also the order of an entity's components.
enum class ENTITY_COMP_TYPE : int32_t { MODEL = 0, ANIMATOR = 1, EFFECT_MAN = 2, SHAKE_COMP = 3 };

/// A higher level shows fewer effects.
enum class EffectLV : int32_t { NONE = -1, NORMAL = 0, LESS = 1, NO_PLAY = 2 };

enum class EFFECT_PLAY_STATE : int32_t {
    IN_USE = 0,
    NEED_RELEASE_BY_OTHER = 1,
    TO_BE_SET_AUTODESTROY = 2,
    AUTODESTROY = 3,
    IN_CACHE = 4,
};

} // namespace RUDavado
