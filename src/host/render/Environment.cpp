/*
 * Keeps the environment in force, and puts the defaults back at shutdown and whenever an unloading
 * leaves no level active.
 */
#include "host/render/Environment.h"

#include "host/object/FrameLoop.h"
#include "host/object/Level.h"

namespace Host {

Environment Environment::current;

namespace {

void RestoreDefaults() {
    Environment::current = {};
}

void OnLevelUnloaded(const Ref<Level>&) {
    if (!Level::Active())
        RestoreDefaults();
}

const FrameHook restoreDefaults(FramePhase::Shutdown, &RestoreDefaults);
// The comma expression adds the handler during static initialisation; the value itself is not
// needed.
[[maybe_unused]] const bool followsLevels = (Level::Unloaded.Add(&OnLevelUnloaded), true);

} // namespace

} // namespace Host
