#pragma once

#include "collision/move/TraceConstants.h"
#include "host/math/Ray.h"

#include <array>

namespace RUDavado {

/// The result of a ray request. Each tracer keeps its hit only when it is nearer than `hitDist`. Main thread only.
class UE_SCRIPT UETraceRt : public Object {
public:
    static constexpr int kMostHitObjects = 60;

    Vector3 hitPos;
    Vector3 hitNormal = Vector3::Up();
    float hitDist = Math::MaxFloat;
    /// The `ESENT_TYPE` of the last tracer that hit at all, nearest or not.
    uint32_t hitEntity = ESENT_TYPE::ESENT_NONE;
    // Entry i of the three describes one object.
    std::array<double, kMostHitObjects> hitobjectID{};
    std::array<float, kMostHitObjects> hitobjectDist{};
    std::array<uint32_t, kMostHitObjects> hitobjectType{};
    Vector2 hituv;
    bool StartSolid = false;

    /// `hituv` stays.
    void Reset();
    /// Records one more object, while there is room.
    void SetTraceRTInfo(double objectid, uint32_t hitentity, float hitdist);

private:
    int mIndex = 0;
};

/// A pick or a line of sight: scripts fill it, hand it to the scene's tracers and read the nearest hit back.
/// Main thread only.
class UE_SCRIPT UERayTrace : public Object {
public:
    UERayTrace();

    /// Metres along the ray.
    float traceDist = 0;
    Ref<UETraceRt> traceRt;

    /// The direction is stored at unit length.
    UE_PROPERTY Ray ray() const { return mRay; }
    UE_PROPERTY void ray(const Ray& ray);
    void SetRayInfo(const Vector3& ori, const Vector3& dir);
    void SetRayInfoF(float orix, float oriy, float oriz, float dirx, float diry, float dirz);

    void SetTraceRTInfo(double objectid, uint32_t hitentity, float hitdist);
    /// Resets the result; the ray and `traceDist` stay.
    void Reset();

    UE_PROPERTY float HitDist() const { return traceRt->hitDist; }
    UE_PROPERTY bool StartSolid() const { return traceRt->StartSolid; }
    UE_PROPERTY Vector3 HitPos() const { return traceRt->hitPos; }
    UE_PROPERTY float HitPosX() const { return HitPos().x; }
    UE_PROPERTY float HitPosY() const { return HitPos().y; }
    UE_PROPERTY float HitPosZ() const { return HitPos().z; }
    UE_PROPERTY Vector3 HitNormal() const { return traceRt->hitNormal; }
    UE_PROPERTY float HitNormalX() const { return HitNormal().x; }
    UE_PROPERTY float HitNormalY() const { return HitNormal().y; }
    UE_PROPERTY float HitNormalZ() const { return HitNormal().z; }

private:
    Ray mRay;
};

} // namespace RUDavado
