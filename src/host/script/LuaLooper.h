#pragma once

#include "host/object/Behaviour.h"
#include "host/script/LuaState.h"

namespace Host {

/// Fires the script events "UpdateBeat" and "LateUpdateBeat" of one state every frame, and frees what scripts and
/// C++ have let go of each other. What a handler raises goes on to the frame loop.
class LuaLooper : public Behaviour {
public:
    /// Set it before the first frame.
    Weak<LuaState> luaState;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    LuaTable FetchBeat(const char* name);
    static void Fire(const LuaTable& beat, LuaArguments arguments);

    LuaTable mUpdateBeat;
    LuaTable mLateUpdateBeat;
    std::optional<double> mLastRealSeconds;
};

} // namespace Host
