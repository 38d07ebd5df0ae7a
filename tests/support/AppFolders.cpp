/*
 * Gives a test its own app and data folders inside one temporary folder, and undoes that at the
 * end. The write methods just prefix the path, so WritePackaged lands in the app folder's
 * StreamingAssets.
 */
#include "support/AppFolders.h"

#include "host/system/Application.h"
#include "host/system/StoredSettings.h"

using namespace Host;

namespace Testing {

AppFolders::AppFolders() {
    Application::SetAppFolder(mRoot.Path("app"));
    Application::SetDataFolder(mRoot.Path("data"));
    std::filesystem::create_directories(Application::PackagedFolder());
}

AppFolders::~AppFolders() {
    // Settings are dropped while the data folder is still set, so that none carry over into the
    // next test.
    StoredSettings::Unload();
    Application::SetAppFolder("");
    Application::SetDataFolder("");
}

std::string AppFolders::WriteApp(const std::string& relative, std::string_view contents) const {
    return mRoot.Write("app/" + relative, contents);
}

std::string AppFolders::WritePackaged(const std::string& relative, std::string_view contents) const {
    return WriteApp("StreamingAssets/" + relative, contents);
}

std::string AppFolders::WriteData(const std::string& relative, std::string_view contents) const {
    return mRoot.Write("data/" + relative, contents);
}

std::string AppFolders::DataPath(const std::string& relative) const {
    return mRoot.Path("data/" + relative);
}

} // namespace Testing
