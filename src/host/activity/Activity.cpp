#include "host/activity/Activity.h"

#include "host/activity/DesktopActivity.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/SceneObject.h"

namespace Host {

namespace {

struct Message {
    std::string receiver;
    std::string member;
    std::optional<std::string> text;
};

Ref<Activity> gCurrent;
std::mutex gMessageMutex;
List<Message> gMessages;

List<Message> TakeMessages() {
    std::lock_guard lock(gMessageMutex);
    return std::exchange(gMessages, {});
}

/// What the handlers send in turn waits for the next frame.
void DeliverMessages() {
    for (const Message& message : TakeMessages()) {
        Log::Guard(message.member, [&] {
            // The text stays out of the log: it may hold a login token.
            const Handle<SceneObject> receiver = SceneObject::Find(message.receiver);
            if (!receiver || !receiver->SendMessage(message.member, message.text))
                Log::Warning(fmt::format("Nothing on \"{}\" takes the message {}", message.receiver, message.member));
        });
    }
}

void ResetActivity() {
    gCurrent.Reset();
    TakeMessages();
}

const FrameHook kDeliver(FramePhase::Deliveries, &DeliverMessages);
const FrameHook kReset(FramePhase::Shutdown, &ResetActivity, 50);

} // namespace

Ref<Activity> Activity::Current() {
    if (!gCurrent)
        gCurrent = New<DesktopActivity>();
    return gCurrent;
}

void Activity::SetCurrent(const Ref<Activity>& activity) {
    gCurrent = activity;
}

void Activity::Send(const std::string& receiver, const std::string& member, const std::optional<std::string>& text) {
    std::lock_guard lock(gMessageMutex);
    gMessages.Add({receiver, member, text});
}

void Activity::ThrowWrongResult(const std::string& method) {
    throw Error("The activity's method " + method + " answers another kind of value");
}

} // namespace Host
