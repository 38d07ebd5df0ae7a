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
public:
    /// Built-in, but bundle mode for the one root after `nextRootInBundleMode` was set (see `Packed`).
    static RUDavado::RES_LOAD_TYPE DefaultLoadType();
    static inline bool nextRootInBundleMode = false;

protected:
    explicit EngineTest(RUDavado::RES_LOAD_TYPE loadType = DefaultLoadType());
    ~EngineTest() override;

    /// Adds a file below "Assets/Resources/" that the resource manager can load from now on.
    void AddContent(const std::string& path, std::string_view contents) const;

    AppFolders folders;
    TestContent content;
};

} // namespace Testing
