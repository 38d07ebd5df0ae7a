/*
 * Keeps a ray together with the result that tracers write for it; the request object passes resets
 * and recorded objects on to the result it holds.
 */
#include "collision/move/UERayTrace.h"

namespace RUDavado {

void UETraceRt::Reset() {
    hitPos = {};
    hitNormal = Vector3::Up();
    // The largest distance lets the first real hit count as nearer.
    hitDist = Math::MaxFloat;
    hitEntity = ESENT_TYPE::ESENT_NONE;
    hitobjectID.fill(0);
    hitobjectDist.fill(0);
    hitobjectType.fill(0);
    StartSolid = false;
    mIndex = 0;
}

void UETraceRt::SetTraceRTInfo(double objectid, uint32_t hitentity, float hitdist) {
    // A full list drops further objects silently. The count goes back to zero only in `Reset`, so
    // that has to come before the record is reused.
    if (mIndex >= kMostHitObjects)
        return;
    hitobjectID[mIndex] = objectid;
    hitobjectType[mIndex] = hitentity;
    hitobjectDist[mIndex] = hitdist;
    ++mIndex;
}

UERayTrace::UERayTrace() : traceRt(New<UETraceRt>()) {}

void UERayTrace::ray(const Ray& ray) {
    SetRayInfo(ray.origin, ray.direction);
}

void UERayTrace::SetRayInfo(const Vector3& ori, const Vector3& dir) {
    mRay = Ray(ori, dir);
}

void UERayTrace::SetRayInfoF(float orix, float oriy, float oriz, float dirx, float diry, float dirz) {
    SetRayInfo({orix, oriy, oriz}, {dirx, diry, dirz});
}

void UERayTrace::SetTraceRTInfo(double objectid, uint32_t hitentity, float hitdist) {
    traceRt->SetTraceRTInfo(objectid, hitentity, hitdist);
}

void UERayTrace::Reset() {
    traceRt->Reset();
}

} // namespace RUDavado
