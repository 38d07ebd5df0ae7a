#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

// Scripts use the numbers of these sets, and expect the first four types outside any namespace.

/// What a sweep hit: the values of `EnvTraceInfo::HitEnv`.
struct HIT_ENVTYPE {
    static constexpr uint32_t HIT_NULL = 0;
    static constexpr uint32_t HIT_HMAP = 1;
    static constexpr uint32_t HIT_BRUSH = 2;
};

/// What a pick should look at. The engine's own traces use the hull flags of `ConvexData` instead.
struct CKTRACE {
    static constexpr uint32_t CKTRACE_TERRAIN = 1;
    static constexpr uint32_t CKTRACE_SCENEOBJ = 2;
    static constexpr uint32_t CKTRACE_SCENE = CKTRACE_TERRAIN | CKTRACE_SCENEOBJ;
    static constexpr uint32_t CKTRACE_NPC = 4;
    static constexpr uint32_t CKTRACE_PLAYER = 8;
    static constexpr uint32_t CKTRACE_CHARACTEROBJECT = 16;
};

struct UE_SCRIPT TRACE_PURPOSE {
    static constexpr uint32_t PURPOSE_PICK = 0;
    static constexpr uint32_t PURPOSE_MOVE = 1;
};

/// The movement of an object that is not the player.
struct ObjectMoveCD {
    Host::Vector3 Pos;
    Host::Vector3 Dir;
    float Velocity = 0;
    float TimeSec = 0;
    bool TraceGnd = false;
    Host::Vector3 Normal;
};

namespace RUDavado {

/// What a ray hit: the values of `UETraceRt::hitEntity` and `hitobjectType`.
struct ESENT_TYPE {
    static constexpr uint32_t ESENT_NONE = 0;
    static constexpr uint32_t ESENT_TERRAIN = 1;
    static constexpr uint32_t ESENT_SCENEOBJ = 2;
    static constexpr uint32_t ESENT_PLAYER = 3;
    static constexpr uint32_t ESENT_NPC = 4;
    static constexpr uint32_t ESENT_MATTER = 5;
    static constexpr uint32_t ESENT_SUBOBJ = 6;
};

} // namespace RUDavado
