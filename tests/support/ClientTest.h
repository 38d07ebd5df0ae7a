#pragma once

#include "client/UEMainFrame.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"
#include "support/RecordingActivity.h"

#include <filesystem>

namespace Testing {

/// The whole client, started from its first level over temporary folders. It loads from the built-in store and logs.
///
/// Its main script has the global tables `Main`, `Game`, `Login` and `SDK`. Every function of the last three exists
/// and only notes its call, until a test's script defines it; `Note(name, ...)` notes anything else.
class ClientTest : public HostTest {
protected:
    using State = RUDavado::UEMainFrame::CLIENT_STATE;
    using Logout = RUDavado::UEMainFrame::LOGOUT_TYPE;

    ClientTest();
    ~ClientTest() override;

    /// `script` ends the main script, and `settings` are further lines of "debugconf.txt".
    void Boot(const std::string& script = "", const std::string& settings = "");
    /// Runs until the client is in `state`, skipping the logo and the update. Answers whether it got there.
    bool RunTo(State state);

    static Host::Ref<RUDavado::UEMainFrame> Frame();
    /// Runs statements in the client's script state, and answers what they return as text. An error throws.
    static std::string Lua(const std::string& source);
    /// The calls noted since the last time, as in "SetLoadType(1) DoStartLogin(true)".
    static std::string TakeCalls();

    AppFolders folders;
    const Host::Ref<RecordingActivity> activity = RecordingActivity::Install();

private:
    std::filesystem::path mFormerFolder = std::filesystem::current_path();
};

} // namespace Testing
