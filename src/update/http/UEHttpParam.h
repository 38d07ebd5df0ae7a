#pragma once

#include "core/Prelude.h"

namespace UE::Update {

/// One GET or POST request and its answer. Main thread only.
class UE_NO_HOOK UEHttpParam : public Object {
public:
    std::string URL;
    /// The form text of a POST.
    std::string URLParam;
    /// Takes `ResultCode` and `ResultStr`.
    Delegate<void(int, const std::string&)> ResultCallBack;
    bool IsGet = true;
    bool IsAsync = false;
    /// An answer is ready and not yet delivered.
    bool IsNeedCallBack = false;
    std::string ResultStr;
    int ResultCode = -1;

    void CallBack();
    void Reset();
    void Release() { Reset(); }
};

} // namespace UE::Update
