// Loads arbitrary bytes as a map's heights, and traces across whatever was accepted.

#include "collision/LiveMap.h"
#include "collision/move/UECollision.h"
#include "collision/move/UERayTrace.h"
#include "collision/terrain/UETerrain.h"
#include "files/UEBinaryFile.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = New<UEBinaryFile>();
    file->OpenRead(Bytes(data, data + size));
    const auto terrain = New<UETerrain>();
    // AABBTrace takes no terrain argument, so the live one is set beforehand.
    LiveMap::Terrain = terrain;
    terrain->Load(file);

    // Scaling by the loaded grid size makes the ray span the same cells for any size: in grid
    // units x runs from -1 to 6 and z from 2 to -3, while y falls from 5 to -4.
    const Vector3 start(-terrain->GridSize(), 5, 2 * terrain->GridSize());
    const Vector3 delta(7 * terrain->GridSize(), -9, -5 * terrain->GridSize());
    UERayTrace pick;
    terrain->RayTraceTerrain(start, delta, 1, pick);
    Vector3 end;
    float fraction;
    UECollision::AABBTrace(start, Vector3::One(), delta, end, fraction);
    return 0;
}
