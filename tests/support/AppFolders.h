#pragma once

#include "support/Files.h"

namespace Testing {

/// Points the application, packaged and data folders into a fresh temporary folder for as long as it lives.
/// The stored settings start empty. Make it a member of a fixture.
class AppFolders {
public:
    AppFolders();
    ~AppFolders();

    // Each writes a file below its folder, making the folders on its way, and answers the full path.
    std::string WriteApp(const std::string& relative, std::string_view contents) const;
    std::string WritePackaged(const std::string& relative, std::string_view contents) const;
    std::string WriteData(const std::string& relative, std::string_view contents) const;

    std::string DataPath(const std::string& relative) const;

private:
    TempFolder mRoot;
};

} // namespace Testing
