/*
 * Answers questions about a download record and runs its result callback. The choice of address is
 * left to `DownloadPlan`, so its rules stand in one place.
 */
#include "update/http/UEDownLoadParam.h"

#include "update/http/DownloadPlan.h"

namespace UE::Update {

std::string UEDownLoadParam::GetLoadURL(int trycount) const {
    return DownloadPlan(*this).AddressForTry(trycount);
}

bool UEDownLoadParam::NeedUsingDefaultURL(int trycount) const {
    return DownloadPlan::LeavesMainAddress(trycount, MaxTry);
}

bool UEDownLoadParam::IsEndWithFileName(const std::string& filename) const {
    // Any path ends with an empty string, so an empty name has to be turned away first.
    return !filename.empty() && FilePathName.ends_with(filename);
}

bool UEDownLoadParam::CanCallBack() const {
    return LoadState == DOWN_LOAD_STATE::ERROR || LoadState == DOWN_LOAD_STATE::SUCCED;
}

void UEDownLoadParam::CallBack() {
    // Emptied before it runs, so a new callback stored in the record meanwhile is not lost.
    std::exchange(ResultCallBack, {})(LoadState == DOWN_LOAD_STATE::SUCCED);
}

void UEDownLoadParam::Release() {
    LoadState = DOWN_LOAD_STATE::NONE;
    URL.clear();
    DefaultURL.clear();
    FilePathName.clear();
    FileName.clear();
    MaxTry = -1;
    MD5.clear();
    Bytes = -1;
    ResultCallBack.Reset();
    DownLoadCallBack.Reset();
}

} // namespace UE::Update
