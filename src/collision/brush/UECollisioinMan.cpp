/*
 * Gathers the brushes of the stored collision objects that are not dynamic into one tree, and
 * answers ray, sweep and point queries from it. The tree is a snapshot: `ResetCollisionMap` must
 * run before queries find anything, and again after the objects change. `RayTrace` reuses a single
 * trace record, while `BrushTrace` works on the caller's.
 */
#include "collision/brush/UECollisioinMan.h"

#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/TerrDataStore.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisionTree.h"
#include "collision/move/UERayTrace.h"
#include "render/debug/UEDebugRender.h"

namespace RUDavado {
namespace {

// Records that are not of type `Kind` are skipped, as are dynamic ones. The brushes are shared
// with their objects, not copied.
template <class Kind>
void GatherStaticBrushes(const TerrDataDict& records, List<Ref<CDBrush>>& brushes) {
    for (const auto& [id, record] : records) {
        if (const Ref<Kind> collide = As<Kind>(record); collide && !collide->Info->IsDynamic)
            brushes.AddRange(collide->LstBrush);
    }
}

} // namespace

UECollisioinMan::UECollisioinMan(const Ref<TerrDataStore>& store)
    : mStore(store), _Tree(New<UECollisionTree>()), _BrushTrace(New<BrushTraceInfo>()) {}

void UECollisioinMan::ResetCollisionMap() {
    List<Ref<CDBrush>> brushes;
    GatherStaticBrushes<UECollide>(*mStore->GetTerrDataDict(TERRAINDATA_TYPE::CONVEX_HULL), brushes);
    GatherStaticBrushes<UEDynCollideData>(*mStore->GetTerrDataDict(TERRAINDATA_TYPE::DYN_CONVEX_DATA), brushes);
    // With no brushes left the tree is emptied, so that queries miss instead of hitting the
    // brushes of the previous build.
    if (brushes.empty())
        _Tree->Release();
    else
        _Tree->Build(brushes, UECollisionTree::kDefaultMinBrushInNode, UECollisionTree::kDefaultMinNodeSize);
}

bool UECollisioinMan::RayTrace(const Vector3& start, const Vector3& delta, UERayTrace& trace) {
    BrushTraceInfo& ray = *_BrushTrace;
    ray.Init(start, delta, {}, ConvexData::CHFLAG_SKIP_RAYTRACE, true);
    if (!BrushTrace(ray))
        return false;
    // `Fraction` is the share of `delta` covered before the hit. For a `delta` of length 10 and a
    // fraction of 0.25 the distance is 2.5: it replaces a held `hitDist` of 4, but not one of 2,
    // and the call returns true either way.
    const Vector3 travelled = delta * ray.Fraction;
    if (UETraceRt& result = *trace.traceRt; travelled.Magnitude() < result.hitDist) {
        result.hitPos = start + travelled;
        result.hitDist = travelled.Magnitude();
        result.StartSolid = ray.StartSolid;
        // The clip plane is read only when the ray started outside; otherwise `hitNormal` keeps
        // its earlier value.
        if (!ray.StartSolid)
            result.hitNormal = ray.ClipPlane->Normal();
    }
    return true;
}

bool UECollisioinMan::BrushTrace(BrushTraceInfo& info) const {
    return _Tree->BrushTrace(info);
}

bool UECollisioinMan::PointInBrush(const Vector3& p, float offset) const {
    return _Tree->PointInBrush(p, offset);
}

void UECollisioinMan::Update() {
    if (mDebug)
        mDebug->Update();
}

void UECollisioinMan::UnLoad() {
    // The tree object itself stays, so `ResetCollisionMap` can fill it again, which is no longer
    // possible after `Destroy`.
    _Tree->Release();
    if (mDebug)
        mDebug->Destroy();
    mDebug = nullptr;
}

void UECollisioinMan::Destroy() {
    _Tree->Destroy();
    _Tree = nullptr;
    _BrushTrace = nullptr;
}

} // namespace RUDavado
