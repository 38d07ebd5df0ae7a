/*
 * Answers sweeps against the height map and the brushes and merges them into one nearest hit. The
 * internal sweeps go through a single shared trace record: they fill in its input, both kinds of
 * obstacle are tried in turn, and the fraction, normal and start-solid flag stay there until the
 * next sweep overwrites them. The probe for support builds on the same sweep, and a text buffer
 * collects the move transcript until it is cleared.
 */
#include "collision/move/UECollision.h"

#include "collision/LiveMap.h"
#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/geometry/UECollisionUtil.h"
#include "collision/move/MoveLog.h"
#include "collision/terrain/UETerrain.h"

namespace RUDavado {
namespace {

/// A fraction beyond any contact.
constexpr float kNoContact = 100;

// Entries beyond `count` may be left from an earlier sweep, so users must go by their own count
// and not by the buffer's size.
template <class T>
void GrowTo(List<T>& buffer, int count) {
    if (buffer.Count() < count)
        buffer.resize(count);
}

} // namespace

const float UECollision::DTP_LIMIT = std::cos(105 * Math::DegToRad);
const Ref<EnvTraceInfo> UECollision::mEnvTraceInfo = New<EnvTraceInfo>();
const Ref<GroundTraceInfo> UECollision::mGndTraceInfo = New<GroundTraceInfo>();
const Ref<BrushTraceInfo> UECollision::mBrushTraceInfo = New<BrushTraceInfo>();
const Ref<MoveTraceInfo> UECollision::mMoveTraceInfo = New<MoveTraceInfo>();

std::string UECollision::GetMoveLogMsg() {
    return msMoveLogMsg;
}

void UECollision::AddMoveLogMsg(const std::string& text) {
    msMoveLogMsg += text;
    msMoveLogMsg += '\n';
}

void UECollision::ClearMoveLogMsg() {
    msMoveLogMsg.clear();
}

bool UECollision::CollideWithEnv(EnvTraceInfo& info) {
    // Starting beyond any contact lets the first hit count as nearer. `HitNormal` is not reset: a
    // miss leaves the old one, and a box that starts inside a brush gets none from it.
    info.Fraction = kNoContact;
    info.StartSolid = false;
    info.ClsFlag = 0;
    info.HitEnv = HIT_ENVTYPE::HIT_NULL;

    float fraction;
    Vector3 normal;
    bool startSolid;
    if (CollideWithHMap(info.TerStart, info.Delta, fraction, normal, startSolid) && fraction < info.Fraction) {
        info.Fraction = fraction;
        info.HitNormal = normal;
        info.StartSolid = startSolid;
        info.HitEnv = HIT_ENVTYPE::HIT_HMAP;
    }

    BrushTraceInfo& brushes = *mBrushTraceInfo;
    brushes.Init(info.Start, info.Delta, info.Extent, info.CheckFlag, false);
    if (AABBCollideWithBrush(mBrushTraceInfo) && brushes.Fraction < info.Fraction) {
        info.Fraction = brushes.Fraction;
        info.StartSolid = brushes.StartSolid;
        info.HitEnv = HIT_ENVTYPE::HIT_BRUSH;
        info.ClsFlag = brushes.HitFlags;
        if (!brushes.StartSolid)
            info.HitNormal = brushes.ClipPlane->Normal();
    }

    // A miss turns from 100 into 1 here, so callers can scale `Delta` by the fraction without
    // asking whether there was a hit.
    info.Fraction = Math::Clamp01(info.Fraction);
    return info.HitEnv != HIT_ENVTYPE::HIT_NULL;
}

bool UECollision::CollideWithHMap(const Vector3& start, const Vector3& delta, Out<float> fraction,
                                  Out<Vector3> hitnormal, Out<bool> startsolid) {
    startsolid = false;
    fraction = 0;
    hitnormal = {};
    const UECollideHMap* map = GetCollideHMap();
    if (!map || !map->IsLoaded())
        return false;
    // Ground more than `DIST_EPSILON` above the start means that the point is already below it.
    // The fraction stays 0, and the normal is the one found at that spot.
    if (map->GetPosHeight(start, hitnormal) > start.y + DIST_EPSILON) {
        startsolid = true;
        return true;
    }

    const Rect window = map->GetCellsAround(start, start + delta);
    const int columns = static_cast<int>(window.width);
    const int rows = static_cast<int>(window.height);
    const int indexCount = columns * rows * UECollideHMap::kIndicesPerCell;
    // A window of 3 by 2 cells needs 4 by 3, that is 12, corners.
    GrowTo(mFaceVertLst, (columns + 1) * (rows + 1));
    GrowTo(mFaceIdxLst, indexCount);
    if (!map->GetFacesOfArea(window, mFaceVertLst, mFaceIdxLst)) {
        hitnormal = {};
        return false;
    }

    fraction = kNoContact;
    for (int i = 0; i < indexCount; i += 3) {
        const Vector3& a = mFaceVertLst[mFaceIdxLst[i]];
        const Vector3& b = mFaceVertLst[mFaceIdxLst[i + 1]];
        const Vector3& c = mFaceVertLst[mFaceIdxLst[i + 2]];
        Vector3 point;
        float t;
        // `t` counts in lengths of `delta`, so anything above 1 lies past the end of the sweep.
        if (!UECollisionUtil::RayToTriangle(start, delta, a, b, c, point, true, t) || t > 1 || t >= fraction)
            continue;
        hitnormal = Vector3::Cross(b - a, c - a).Normalized();
        if (Vector3::Dot(hitnormal, delta.Normalized()) <= NORMAL_EPSILON)
            fraction = Math::Max(t, 0);
    }
    return fraction <= 1;
}

// A missing record or brush manager counts as a miss.
bool UECollision::AABBCollideWithBrush(const Ref<BrushTraceInfo>& info) {
    return info && LiveMap::CollisioinMan && LiveMap::CollisioinMan->BrushTrace(*info);
}

bool UECollision::Sweep(const Vector3& start, const Vector3& extent, const Vector3& delta, uint32_t checkFlag) {
    EnvTraceInfo& sweep = *mEnvTraceInfo;
    sweep.Start = start;
    sweep.Extent = extent;
    sweep.Delta = delta;
    // A centre at height 2 with a half height of 0.9 starts the ground ray at 1.1.
    sweep.TerStart = start - Vector3(0, extent.y, 0);
    sweep.CheckFlag = checkFlag;
    return CollideWithEnv(sweep);
}

bool UECollision::SweepMover(const Vector3& start, const Vector3& extent, const Vector3& delta) {
    return Sweep(start, extent, delta, ConvexData::CHFLAG_SKIP_MOVETRACE);
}

// True says that the box started clear, not that ground was found; that is in `Support`. Without a
// hit, `End` and `HitNormal` keep their earlier values.
bool UECollision::RetrieveSupportPlane(GroundTraceInfo& gtrc) {
    const EnvTraceInfo& sweep = *mEnvTraceInfo;
    const bool hit = SweepMover(gtrc.Start, gtrc.Extent, {0, -gtrc.DeltaY, 0});
    LogMove("RetrieveSupportPlane  collide: {0} start:{1} Delta:{2} Fraction:{3}", hit, sweep.Start, sweep.Delta,
            sweep.Fraction);
    if (sweep.StartSolid)
        return false;
    gtrc.Support = hit;
    if (hit) {
        gtrc.End(sweep.Reached());
        gtrc.HitNormal = sweep.HitNormal;
    }
    return true;
}

const UECollideHMap* UECollision::GetCollideHMap() {
    return LiveMap::Terrain ? LiveMap::Terrain->CollideHMap().Get() : nullptr;
}

bool UECollision::GetHMapInfo(const Vector3& pos, Out<Vector3> surface, Out<Vector3> normal) {
    const UECollideHMap* map = GetCollideHMap();
    if (!map)
        return false;
    // The lookup writes `normal` as well as returning the height.
    surface = pos.WithY(map->GetPosHeight(pos, normal));
    return true;
}

} // namespace RUDavado
