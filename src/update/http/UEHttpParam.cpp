#include "update/http/UEHttpParam.h"

namespace UE::Update {

void UEHttpParam::CallBack() {
    // The text is copied because the callback may reset this record.
    if (std::exchange(IsNeedCallBack, false))
        ResultCallBack(ResultCode, std::string(ResultStr));
}

void UEHttpParam::Reset() {
    *this = UEHttpParam();
}

} // namespace UE::Update
