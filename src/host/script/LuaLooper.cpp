/*
 * Drives the scripts' beats: `Start` fetches their tables, then each update fires its own and
 * afterwards lets the state release what is pending. Script errors are thrown on to the caller.
 */
#include "host/script/LuaLooper.h"

#include "host/object/Scene.h"

namespace Host {

void LuaLooper::Start() {
    mUpdateBeat = FetchBeat("UpdateBeat");
    mLateUpdateBeat = FetchBeat("LateUpdateBeat");
    // Scripts may subscribe to it, but there is no fixed-step beat.
    FetchBeat("FixedUpdateBeat");
}

LuaTable LuaLooper::FetchBeat(const char* name) {
    const LuaTable beat = luaState ? luaState->Globals().GetTable(name) : nullptr;
    if (!beat) {
        // No state at all ends here too. Only the parameter is used after this, no member.
        Objects::DestroyNow(this);
        throw Error(fmt::format("Lua table {} not exists", name));
    }
    return beat;
}

void LuaLooper::Update() {
    const double now = Time::RealSeconds();
    // The first update has no earlier time and gives 0.
    const double elapsed = now - mLastRealSeconds.value_or(now);
    mLastRealSeconds = now;
    // The beat comes first as the `self` of its `Fire`.
    Fire(mUpdateBeat, {mUpdateBeat, elapsed, Time::UnscaledDelta()});
    if (luaState)
        luaState->ReleasePending();
}

void LuaLooper::LateUpdate() {
    Fire(mLateUpdateBeat, {mLateUpdateBeat});
    if (luaState)
        luaState->ReleasePending();
}

void LuaLooper::Fire(const LuaTable& beat, LuaArguments arguments) {
    if (const auto error = beat.GetFunction("Fire").TryInvoke(arguments).error)
        throw Error(*error);
}

} // namespace Host
