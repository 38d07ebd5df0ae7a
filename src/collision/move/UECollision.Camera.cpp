/*
 * Answers sweeps for cameras and free boxes on top of the shared solver. Each query runs a sweep
 * or a ground probe, which leaves its result in a record shared by all queries, and then turns
 * that record into out values. Results must therefore be read before the next sweep.
 */
#include "collision/move/UECollision.h"
#include "client/RUDavadoRoot.h"
#include "collision/brush/ConvexData.h"
#include "collision/terrain/UECollideHMap.h"
#include "core/math/SplitVector.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "render/camera/UECamera.h"

namespace RUDavado {

bool UECollision::CameraTrace(const Vector3& start, const Vector3& delta, InOut<float> endX, InOut<float> endY,
                              InOut<float> endZ, InOut<float> fraction) {
    // Keeps a grazing hit from pulling the camera back without limit.
    constexpr float kLeastCosine = 0.1f;
    const EnvTraceInfo& sweep = *mEnvTraceInfo;
    const bool hit = Sweep(start, mCamExt, delta, ConvexData::CHFLAG_SKIP_CAMTRACE);
    if (sweep.HitEnv != HIT_ENVTYPE::HIT_HMAP) {
        fraction = sweep.Fraction;
        SplitVector(sweep.Reached(), endX, endY, endZ);
        return hit;
    }

    // The caller's end and fraction stand unless the sweep ran into the ground, so both must be
    // filled in beforehand.
    Vector3 end(endX, endY, endZ);
    if (Vector3::Dot(sweep.HitNormal, delta) < 0) {
        const float length = delta.Magnitude();
        const float cosine = Math::Max(std::abs(Vector3::Dot(sweep.HitNormal, delta / length)), kLeastCosine);
        // Backs off along the path until the camera is `CAMERA_SIZE` from the surface, measured at
        // right angles to it. Head on that takes one `CAMERA_SIZE`, at a cosine of 0.5 two, and at
        // most ten. Dividing by the length turns the distance into a share of `delta`.
        fraction = Math::Max(sweep.Fraction - CAMERA_SIZE / cosine / length, 0);
        end = start + delta * fraction;
    }
    if (const UECollideHMap* map = GetCollideHMap(); map && map->IsLoaded()) {
        Vector3 normal;
        end.y = Math::Max(end.y, map->GetPosHeight(end, normal) + CAMERA_SIZE);
    }
    SplitVector(end, endX, endY, endZ);
    return true;
}

bool UECollision::AnimCameraTrace(const Vector3& start, const Vector3& delta, Out<Vector3> end) {
    constexpr Vector3 kDrop(0, -0.9f, 0);
    // Comes down from 0.9 above `start`. If something stops the box halfway, the second sweep sets
    // out 0.45 higher but still aims for `start + delta`.
    Sweep(start - kDrop, mCamExt, kDrop, ConvexData::CHFLAG_SKIP_CAMTRACE);
    const Vector3 rest = mEnvTraceInfo->Reached();
    const bool hit = Sweep(rest, mCamExt, start + delta - rest, ConvexData::CHFLAG_SKIP_CAMTRACE);
    end = mEnvTraceInfo->Reached();
    return hit;
}

bool UECollision::AABBTrace(const Vector3& center, const Vector3& ext, const Vector3& delta, Out<Vector3> end,
                            Out<float> fraction) {
    const bool hit = SweepMover(center, ext, delta);
    fraction = mEnvTraceInfo->Fraction;
    end = mEnvTraceInfo->Reached();
    return hit;
}

bool UECollision::VertAABBTrace(const Vector3& center, const Vector3& ext, Out<Vector3> hitpos, Out<Vector3> normal) {
    constexpr float kDepthBelowGround = 0.5f;
    constexpr float kLongestDrop = 1000;
    Vector3 surface;
    GetHMapInfo(center, surface, normal);

    GroundTraceInfo& probe = *mGndTraceInfo;
    probe.Start = center;
    probe.Extent = ext;
    // From the box's bottom to the terrain and a little deeper: a centre at 10, a half height of 1
    // and ground at 2 give 7.5.
    probe.DeltaY = Math::Min(center.y - ext.y - surface.y + kDepthBelowGround, kLongestDrop);
    if (RetrieveSupportPlane(probe) && probe.Support) {
        hitpos = probe.End();
        normal = probe.HitNormal;
        return true;
    }
    // Without support the box is set down on the terrain, and the zero normal replaces the
    // terrain's.
    hitpos = surface.WithY(surface.y + ext.y + DIST_EPSILON);
    normal = {};
    return false;
}

void UECollision::SetRolePos(const Vector3& pos, int flag) {
    const Vector3 viewport = RUDavadoRoot::UECamera()->WorldToViewportPoint(pos);
    Shader::Globals()->SetVector("_CenterPos", Vector4(viewport.x, viewport.y, viewport.z, static_cast<float>(flag)));
}

} // namespace RUDavado
