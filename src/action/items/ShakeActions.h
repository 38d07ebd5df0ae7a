#pragma once

#include "action/UEActionBase.h"
#include "action/UEActionDef.h"
#include "scenedata/events/CameraEvents.h"

namespace RUDavado {

/// Base of the two items that shake something.
class ShakeItemData : public UEActionData {
public:
    static const LabelTable ActionCameraShakeType;

    /// Kept for the file's sake.
    int mVersion = 0;
    /// Milliseconds.
    int MaxTime = 400;
    /// The milliseconds between changes of the offset.
    int Period = 20;
    float Amplitude = 1;
    /// The amplitude lost in each period.
    float WeakValue = 0.1f;

    CameraShakeType GetShakeMode() const { return mMode; }
    /// By the member's name. Any other text is ignored.
    std::string Mode() const;
    void Mode(const std::string& name);

protected:
    explicit ShakeItemData(UEActionDataType type) : UEActionData(type) {}

    void TransferFields(KeyedTransfer& io) override;

private:
    void TransferMode(KeyedTransfer& io);

    CameraShakeType mMode = CameraShakeType::Random;
};

class UEActionCameraShakeData : public ShakeItemData {
public:
    UEActionCameraShakeData() : ShakeItemData(UEActionDataType::CameraShake) {}

    /// The largest `shakecameradistance` of a request that still shakes. The text twin lacks it.
    float Distance = 0;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;
};

class UEActionEntityShakeData : public ShakeItemData {
public:
    UEActionEntityShakeData() : ShakeItemData(UEActionDataType::EntityShake) {}

    bool Loop = false;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;
};

/// Shakes the main camera, when the play request allows it.
class UECameraShakeAction : public UEActionBase {
public:
    bool BeginAction() override;
    /// Ends any shake of the camera, whoever started it.
    void OnStop() override;
    bool CanPlay() override;
};

/// Shakes the entity. The shake outlives the action.
class UEEntityShakeAction : public UEActionBase {
public:
    bool BeginAction() override;
};

} // namespace RUDavado
