#pragma once

#include "collision/brush/UECollide.h"

#include <cstring>
#include <functional>

namespace RUDavado {
class UEBinaryFile;
} // namespace RUDavado

// The makings of a map's height and collision files. `RUDavado::NavMeshBaker` makes the third.

namespace Testing {

/// The values one after another, as they lie in memory.
template <class... Values>
Host::Bytes Packed(Values... values) {
    Host::Bytes bytes((sizeof(Values) + ...));
    uint8_t* next = bytes.data();
    ((std::memcpy(next, &values, sizeof values), next += sizeof values), ...);
    return bytes;
}

Host::Ref<RUDavado::UEBinaryFile> FileOver(const Host::Bytes& bytes);
/// What `write` puts into a file.
Host::Bytes WrittenBy(const std::function<void(const Host::Ref<RUDavado::UEBinaryFile>&)>& write);

/// "data&heightmap.bytes" for a map centred on the origin.
Host::Bytes HeightMapFile(int rows, int columns, float blockSize, float gridSize,
                          const std::function<float(float x, float z)>& heightAt);

/// A collision object of one box hull, with its brush built. The rotation is in Euler degrees.
Host::Ref<RUDavado::UECollide> BoxCollide(uint32_t id, const Host::Vector3& center, const Host::Vector3& extents,
                                          const Host::Vector3& rotation = {}, uint32_t flags = 0);
/// "data&convexdata.bytes". It sets the objects' `DataFlag`.
Host::Bytes ConvexFile(const Host::List<Host::Ref<RUDavado::UECollide>>& collides,
                       RUDavado::COLLIDE_DATA_FLAG form = RUDavado::COLLIDE_DATA_FLAG::LOAD_CHF);

} // namespace Testing
