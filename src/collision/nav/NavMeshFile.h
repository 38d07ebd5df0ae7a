#pragma once

#include "core/Prelude.h"

#include <memory>

class dtNavMesh;

namespace RUDavado {

/// The format of "data&navmesh.bytes": a set of Detour tiles. Usable from any thread.
class NavMeshFile {
public:
    static constexpr int32_t NAVMESHSET_MAGIC = 'M' << 24 | 'S' << 16 | 'E' << 8 | 'T';
    static constexpr int32_t NAVMESHSET_VERSION = 1;
    /// No coordinate of a mesh lies further from the origin, which keeps squared distances finite.
    static constexpr float kReach = 1e7f;

    /// The mesh owns copies of its tiles. Null for a damaged file: Detour trusts every count and index in a tile, so
    /// they are all checked first.
    static std::unique_ptr<dtNavMesh> Read(const Bytes& bytes);
    static Bytes Write(const dtNavMesh& mesh);
};

} // namespace RUDavado
