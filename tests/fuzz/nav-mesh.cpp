// Loads arbitrary bytes as a navigation mesh, and then a sound mesh with the damage that those bytes describe, since
// chance alone would hardly ever get past the headers.

#include "collision/nav/NavMeshBaker.h"

using namespace RUDavado;

namespace {

Bytes BakeSoundMesh() {
    NavMeshBaker baker;
    baker.cellsPerTile = 32;
    baker.AddBox(AABB({0, 0, 0}, {20, 1, 12}));
    baker.AddBox(AABB({9, 0, 0}, {10, 5, 8}));
    return baker.Bake();
}

void LoadAndQuery(const Bytes& bytes) {
    UEDetourMan nav;
    if (!nav.LoadNavMesh(bytes))
        return;
    List<List<Vector3>> polygons;
    nav.GetNavPoints(polygons, false);
    if (polygons.empty())
        return;
    List<Vector3> path;
    nav.FindStraightPath(nullptr, polygons.front()[0], polygons.back()[0], path);
    nav.CheckPass(nullptr, {2, 1, 2}, {18, 1, 2});
    nav.GetHeight(nullptr, {2, 1, 2});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadAndQuery(Bytes(data, data + size));

    static const Bytes sound = BakeSoundMesh();
    Bytes damaged = sound;
    for (size_t i = 0; i + 2 < size; i += 3)
        damaged[(data[i] | data[i + 1] << 8) % damaged.Count()] = data[i + 2];
    LoadAndQuery(damaged);
    return 0;
}
