#pragma once

#include "client/RUDavadoRoot.h"
#include "support/AppFolders.h"
#include "support/Content.h"
#include "support/HostTest.h"

namespace Testing {

/// A real engine root that loads from the built-in store, over temporary folders. It is ticked in every frame, as the
/// client would; there is no main frame and no script host (add a `ScriptFixture` for Lua).
///
///     AddContent("Effect/Fire.template", R"({"name": "Fire"})");   // "Assets&Resources&Effect&Fire.template"
class EngineTest : public HostTest {
protected:
    explicit EngineTest(RUDavado::RES_LOAD_TYPE loadType = RUDavado::RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES);
    ~EngineTest() override;

    /// Adds a file below "Assets/Resources/" that the resource manager can load from now on.
    void AddContent(const std::string& path, std::string_view contents) const;

    AppFolders folders;
    TestContent content;
};

} // namespace Testing
