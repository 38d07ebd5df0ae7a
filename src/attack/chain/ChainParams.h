#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// How to draw a chain that grows from its start to its end. Positions are in the world.
struct UEChainParam {
    float StartWidth = 0;
    float EndWidth = 0;
    /// Of one link.
    float SetpLength = 0;
    /// The seconds in which it reaches its end.
    float MoveTime = 0;
    Vector3 StartPos;
    Vector3 EndPos;

    void SetPos(const Vector3& start, const Vector3& end) {
        StartPos = start;
        EndPos = end;
    }
    void SetParamInfo(const UEChainParam& other) { *this = other; }
};

/// How to draw a jagged bolt. See `UELightningChainByMidPoint`.
struct UELightningParam {
    float StartWidth = 0;
    float EndWidth = 0;
    float StepLength = 0;
    float Displacement = 0;
    float SegmentTime = 0;
    Vector3 StartPos;
    Vector3 EndPos;
};

} // namespace RUDavado
