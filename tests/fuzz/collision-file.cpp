// Loads arbitrary bytes as a map's collision file and as a single collider, and traces through what was read.

#include "collision/LiveMap.h"
#include "collision/brush/TerrDataStore.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "collision/move/UECollision.h"
#include "collision/move/UERayTrace.h"
#include "files/UEBinaryFile.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    const auto file = New<UEBinaryFile>();
    file->OpenRead(bytes);
    const auto store = New<TerrDataStore>();
    store->LoadConvexData(file);

    const auto collider = New<UECollide>();
    // The same bytes are read a second time as a single collider, whatever became of the first
    // load.
    UEConvexSaveTool::LoadCollide(bytes, *collider);
    collider->Transform(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler({10, 20, 30}), Vector3::One()));
    // The collider joins the store before the manager is built on it, so the traces can meet both
    // readings.
    store->AddTerrData(collider);

    const auto brushes = New<UECollisioinMan>(store);
    // AABBTrace below is handed no map, so the live one has to be set first.
    LiveMap::CollisioinMan = brushes;
    brushes->ResetCollisionMap();
    UERayTrace pick;
    // The second argument is the movement, not the end: this ray runs from (-9, 1, 0) to (11, -1,
    // 1).
    brushes->RayTrace({-9, 1, 0}, {20, -2, 1}, pick);
    brushes->PointInBrush({}, 0.1f);
    Vector3 end;
    float fraction;
    UECollision::AABBTrace({-9, 1, 0}, Vector3::One(), {20, -2, 1}, end, fraction);
    store->UnLoad();
    return 0;
}
