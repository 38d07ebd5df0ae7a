#pragma once

#include "host/activity/DesktopActivity.h"

namespace Testing {

/// The desktop activity, which also notes every call and lets a test replace any method or hold back the answers.
class RecordingActivity : public Host::DesktopActivity {
public:
    using Arguments = Host::List<Host::ActivityValue>;

    /// Makes a new one the current activity, until the host shuts down.
    static Host::Ref<RecordingActivity> Install();

    /// `method` then only answers `result`, and sends no message.
    void Returns(const std::string& method, Host::ActivityValue result);
    void Fails(const std::string& method);

    /// The arguments of each call of `method`, oldest first.
    Host::List<Arguments> CallsOf(const std::string& method) const;

    Host::ActivityValue Invoke(const std::string& method, const Arguments& arguments) override;

    /// While set, the messages that it would send by itself are dropped.
    bool silent = false;

protected:
    void Answer(const std::string& member, const std::string& text) override;

private:
    Host::List<std::pair<std::string, Arguments>> mCalls;
    /// No value stands for a failure.
    std::map<std::string, std::optional<Host::ActivityValue>> mReplaced;
};

} // namespace Testing
