#pragma once

#include "attack/chain/LineBehaviour.h"

namespace RUDavado {

/// Base of the lightning lines that take a new random shape at intervals. Times are seconds of game time.
class JaggedLine : public LineBehaviour {
public:
    UE_SAVED float StartWidth = 0.2f;
    UE_SAVED float EndWidth = 0.2f;
    /// Between two shapes.
    UE_SAVED float SegmentTime = 0;
    /// Above 0, the object deactivates itself after this long. Starting clears it.
    UE_SAVED float MaxTime = 0;

    /// Draws a new shape now.
    virtual void SetLine() = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void RestartClocks();
    /// Up to half of `reach` to either side, and upwards only.
    static Vector3 RandomOffset(const Vector3& reach);

private:
    float time = 0;
    float totalTime = 0;
};

/// Base of the bolts between two points, which are halved and displaced again and again.
class MidPointBolt : public JaggedLine {
public:
    /// The halving stops once the displacement is below it.
    UE_SAVED float StepLength = 1;
    UE_SAVED Vector3 StartPos;
    UE_SAVED Vector3 EndPos;
    /// Draws ahead from the object itself instead.
    UE_SAVED bool NoTarget = false;
    UE_SAVED float NoTargetExtendLength = 5;

    Handle<Transform> Trans() const { return GetTransform(); }
    Vector3 StartP() const;
    Vector3 EndP() const;

protected:
    void Start() override;
    /// Values with which the halving would never stop give a straight line.
    void DrawBolt(const Vector3& displacement);

private:
    void CollectLinPos(const Vector3& start, const Vector3& end, const Vector3& displace);
};

class UELightningChainByMidPoint : public MidPointBolt {
public:
    /// Of the first midpoint.
    UE_SAVED float Displacement = 15;

    void Begin(const UELightningParam& param);
    void UpdateInfo(const UELightningParam& param);
    void SetParam(const UELightningParam& param);
    void SetLine() override;
};

/// A bolt with a displacement for each axis.
class UELightningChainByMidPointDetail : public MidPointBolt {
public:
    UE_SAVED Vector3 Displacement{15, 15, 15};

    void SetLine() override;
};

/// A level ring, in whichever space its renderer uses.
class UELightningChainCircle : public JaggedLine {
public:
    UE_SAVED float Displacement = 1;
    UE_SAVED Vector3 CenterPos;
    UE_SAVED float Radius = 5;
    /// How many points, up to `MAX_POINT`.
    UE_SAVED int Segment = 20;

    void SetLine() override;

private:
    void CollectLineOriPos(const Vector3& center, float radius, float displace);
};

} // namespace RUDavado
