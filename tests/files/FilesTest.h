#pragma once

#include "support/AppFolders.h"
#include "support/HostTest.h"

namespace Testing {

/// A host whose application and data folders are temporary.
class FilesTest : public HostTest {
protected:
    AppFolders folders;
};

} // namespace Testing
