#pragma once

#include "attack/chain/LineBehaviour.h"

namespace Host {
class Material;
}

namespace RUDavado {

/// Base of the lines whose head travels from the start to the end. Their holder updates them once in a frame.
class GrowingChain : public LineBehaviour {
public:
    UEChainParam Param;

    virtual void Init();
    void Begin(const UEChainParam& param);
    void UpdateInfo(const UEChainParam& param);
    virtual void SetLine(const Vector3& start, const Vector3& end) = 0;

protected:
    /// Asked once in each update that has something to draw.
    virtual bool IsRedrawDue() { return true; }
    /// From 1 to `most`.
    int CountLinks(float length, int most) const;

    /// The links of the last draw.
    int nPointNum = 0;

private:
    /// Seconds of game time since `Begin`.
    float _CurTime = 0;
    float _PerTime = 0;
    /// The head is still travelling.
    bool _Enable = true;
};

/// A straight line whose texture repeats once for each link. It changes the shared material.
class UEIronChain : public GrowingChain {
public:
    void SetLine(const Vector3& start, const Vector3& end) override;
    /// Makes the line vanish.
    void Reset();
};

/// A wavy line.
class UELightningChain : public GrowingChain {
public:
    /// The seconds between two redraws.
    static constexpr float oneframetime = 0.0625f;

    // At the start and at the end.
    UE_SAVED Color c1 = Color::White();
    UE_SAVED Color c2 = Color::White();
    /// Not used: the line draws with its renderer's material.
    UE_SAVED Ref<Material> lineMaterial;
    UE_SAVED float amplitude = 0.1f;
    /// Radians a metre.
    UE_SAVED float frequency = 15;
    /// Radians a second.
    UE_SAVED float flow = 35;

    void Init() override;
    void SetLine(const Vector3& start, const Vector3& end) override;

protected:
    bool IsRedrawDue() override;

private:
    /// Seconds since the last redraw.
    float time = oneframetime;
};

} // namespace RUDavado
