#pragma once

#include "audio/cutscene/events/KSEventBase.h"

namespace Morrow {

/// Tells the scripts that a region is entered or left.
class KSRegionTriggerEvent : public KSEventBase {
public:
    UE_SAVED int RegionId = 0;
    UE_SAVED bool IsEnter = false;
    /// It also triggers when the cut-scene is stopped before its time.
    UE_SAVED bool TriggerWhenSkip = false;

    void FireEvent() override;
    void SkipEvent() override;

private:
    bool IsTrigger = false;
};

/// Writes a line to the log.
class KSMessageEvent : public KSEventBase {
public:
    UE_SAVED std::string message;

    void FireEvent() override;
};

/// Calls the method named `action` on the components of `receiver`, or else of the affected object.
class KSSendMessageEvent : public KSEventBase {
public:
    UE_SAVED Handle<Transform> receiver;
    UE_SAVED std::string action = "OnSignal";

    void FireEvent() override;

protected:
    Handle<Transform>* TargetField() override { return &receiver; }
    virtual std::optional<std::string> Argument() const { return std::nullopt; }
};

class KSSendMessageBoolEvent : public KSSendMessageEvent {
public:
    UE_SAVED bool valueToSend = false;

protected:
    std::optional<std::string> Argument() const override;
};

class KSSendMessageIntEvent : public KSSendMessageEvent {
public:
    UE_SAVED int valueToSend = 0;

protected:
    std::optional<std::string> Argument() const override;
};

class KSSendMessageFloatEvent : public KSSendMessageEvent {
public:
    UE_SAVED float valueToSend = 0;

protected:
    std::optional<std::string> Argument() const override;
};

class KSSendMessageStringEvent : public KSSendMessageEvent {
public:
    UE_SAVED std::string valueToSend;

protected:
    std::optional<std::string> Argument() const override;
};

/// Saves each frame as "Recording/<number>.png" in the data folder, until it ends or a `KSStopRecordingEvent` fires.
class KSStartRecordingEvent : public KSTransientEvent {
protected:
    void Apply() override;
    void Undo() override { mRecording = false; }
    void Update() override;

private:
    bool mRecording = false;
    int mFrames = 0;
};

class KSStopRecordingEvent : public KSEventBase {
public:
    void FireEvent() override;
};

} // namespace Morrow
