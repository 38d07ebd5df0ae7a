/*
 * Owns the one login object and passes the main frame's login steps on to the script table.
 * Between `CreateInstance` and `ReleaseInstance`, `Get` answers that object; otherwise it answers
 * null, and callers skip the login.
 */
#include "client/UELogin.h"

#include "client/script/UELuaMain.h"
#include "core/UELogMan.h"

namespace RUDavado {

Ref<UELogin> UELogin::mInstance;

UELogin::UELogin() {
    try {
        if (const Ref<UELuaMain> main = UELuaMain::Get())
            mTableLogin = main->GetLogin();
    } catch (const std::exception& error) {
        // The script answered something other than a table. Passing that on would repeat the transition for ever.
        UELogMan::LogException(error);
    }
    // Fetched once, which spares `Tick` a lookup by name on each call.
    mTickFunction = mTableLogin.GetFunction("Tick");
}

Ref<UELogin> UELogin::CreateInstance() {
    if (!mInstance)
        mInstance = New<UELogin>();
    return mInstance;
}

Ref<UELogin> UELogin::Get() {
    return mInstance;
}

void UELogin::ReleaseInstance() {
    if (const Ref<UELogin> login = std::exchange(mInstance, nullptr))
        login->Release();
}

void UELogin::Release() {
    mTickFunction.Dispose();
    mTableLogin.Dispose();
}

void UELogin::InitLogin() {
    Table().Call("InitLogin");
}

void UELogin::OnEndLoginState() {
    Table().Call("OnEndLoginState");
}

void UELogin::StartLoginState() {
    Table().Call("StartLoginState");
}

void UELogin::Tick(uint32_t deltaMilliseconds) {
    // Like the table, the function is copied, because the script may release the login during its
    // own tick.
    const LuaFunction tick = mTickFunction;
    tick.Call(Table(), deltaMilliseconds);
}

} // namespace RUDavado
