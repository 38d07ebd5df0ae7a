/*
 * Sends signals out of a cut-scene, to the scripts, the log or scene objects, and records frames
 * as pictures. Signals are single calls at the fire time. Recording runs from Apply until Undo,
 * with Update saving one picture per call while mRecording is set.
 */
#include "audio/cutscene/events/MessageEvents.h"

#include "audio/cutscene/KSSequencer.h"
#include "client/RUDavadoRoot.h"
#include "client/script/UELuaMain.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/system/FileIo.h"
#include "host/system/Window.h"

#include <filesystem>
#include <fmt/format.h>

namespace Morrow {

void KSRegionTriggerEvent::FireEvent() {
    if (const Ref<UELuaMain> main = UELuaMain::Get()) {
        // Set only once the scripts exist, so a firing without them still leaves SkipEvent free to
        // trigger.
        IsTrigger = true;
        main->TrigerRegionEvent(RegionId, IsEnter);
    }
}

void KSRegionTriggerEvent::SkipEvent() {
    if (TriggerWhenSkip && !IsTrigger)
        FireEvent();
}

void KSMessageEvent::FireEvent() {
    UELogMan::LogMsg(message);
}

// The argument travels as text, and a kind that does not override Argument sends none.
void KSSendMessageEvent::FireEvent() {
    (receiver ? receiver->GetSceneObject() : AffectedObject())->SendMessage(action, Argument());
}

std::optional<std::string> KSSendMessageBoolEvent::Argument() const {
    return fmt::to_string(valueToSend);
}

std::optional<std::string> KSSendMessageIntEvent::Argument() const {
    return fmt::to_string(valueToSend);
}

std::optional<std::string> KSSendMessageFloatEvent::Argument() const {
    return fmt::to_string(valueToSend);
}

std::optional<std::string> KSSendMessageStringEvent::Argument() const {
    return valueToSend;
}

void KSStartRecordingEvent::Apply() {
    std::error_code ignored;
    // An error is ignored here because the first failed save stops the recording and logs it.
    std::filesystem::create_directories(RUDavadoRoot::PersistentDataPath() + "/Recording", ignored);
    mRecording = true;
}

void KSStartRecordingEvent::Update() {
    if (!mRecording)
        return;
    // The count carries on over a repeated firing, so earlier pictures are not overwritten by it.
    // The first is 00000.png.
    const std::string path = fmt::format("{}/Recording/{:05}.png", RUDavadoRoot::PersistentDataPath(), mFrames++);
    mRecording = ReplaceFile(path, Window::CapturePng());
    if (!mRecording)
        UELogMan::LogError("The cut-scene's frame could not be saved: " + path);
}

void KSStopRecordingEvent::FireEvent() {
    for (const auto& recording : Sequence()->GetComponentsInChildren<KSStartRecordingEvent>())
        recording->UndoEvent();
}

} // namespace Morrow
