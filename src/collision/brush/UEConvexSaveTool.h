#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UECollide;

struct UEConvexVersion {
    static constexpr uint32_t CONVEX_DATA_VERSION = 2;
};

/// Reads and writes the files that hold one collision object: a version, the object's `DataFlag` and its record.
/// Main thread only.
class UEConvexSaveTool {
public:
    /// Also replaces a file that is marked read-only.
    static bool SaveCollide(UECollide& collide, const std::string& path);
    // A file that is cut short is logged and gives false.
    static bool LoadCollide(const std::string& path, UECollide& collide);
    static bool LoadCollide(const Bytes& data, UECollide& collide);
};

} // namespace RUDavado
