#pragma once

#include "core/Prelude.h"
#include "host/script/LuaTable.h"

namespace RUDavado {

/// Stands for the login phase: calls the scripts' login table by fixed names. Without a table, or for a function that
/// it lacks, nothing happens. The main frame creates and releases the one instance. Main thread only.
class UELogin : public Object {
public:
    UELogin();

    static Ref<UELogin> CreateInstance();
    static Ref<UELogin> Get();
    static void ReleaseInstance();
    void Release();

    void InitLogin();
    void OnEndLoginState();
    void StartLoginState();
    void Tick(uint32_t deltaMilliseconds);

private:
    /// A copy, which stays valid when the script it calls releases the login.
    LuaTable Table() const { return mTableLogin; }

    static Ref<UELogin> mInstance;

    LuaTable mTableLogin;
    LuaFunction mTickFunction;
};

} // namespace RUDavado
