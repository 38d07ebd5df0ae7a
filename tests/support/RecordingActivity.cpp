/*
 * Stands in for the current activity and logs each call by method name. A call is then answered by
 * the replacement set for its method, if there is one, and otherwise by the desktop activity.
 * Messages that the desktop activity sends pass through `Answer`, which can drop them.
 */
#include "support/RecordingActivity.h"

using namespace Host;

namespace Testing {

Ref<RecordingActivity> RecordingActivity::Install() {
    Ref<RecordingActivity> activity = New<RecordingActivity>();
    SetCurrent(activity);
    return activity;
}

// Shares one entry per method with `Fails`, so whichever was called last for a method counts.
void RecordingActivity::Returns(const std::string& method, ActivityValue result) {
    mReplaced[method] = std::move(result);
}

void RecordingActivity::Fails(const std::string& method) {
    mReplaced[method] = std::nullopt;
}

List<RecordingActivity::Arguments> RecordingActivity::CallsOf(const std::string& method) const {
    List<Arguments> calls;
    for (const auto& [name, arguments] : mCalls) {
        if (name == method)
            calls.Add(arguments);
    }
    return calls;
}

ActivityValue RecordingActivity::Invoke(const std::string& method, const Arguments& arguments) {
    // Noted before the replacement is looked up, so that `CallsOf` also shows calls that fail.
    mCalls.Add({method, arguments});
    const auto replaced = mReplaced.find(method);
    if (replaced == mReplaced.end())
        return DesktopActivity::Invoke(method, arguments);
    // An entry without a value means failure, whereas no entry at all means the desktop's own
    // behaviour.
    if (!replaced->second)
        throw Error(method + " failed");
    return *replaced->second;
}

void RecordingActivity::Answer(const std::string& member, const std::string& text) {
    if (!silent)
        DesktopActivity::Answer(member, text);
}

} // namespace Testing
