#include "update/http/UEHttpAsyncDownLoadMan.h"

#include "client/RUDavadoRoot.h"
#include "update/http/UEHttpDownLoadMan.h"

namespace UE::Update {

Ref<UEHttpDownLoadMan> UEHttpAsyncDownLoadMan::GetGlobalAsyncDownLoadMan(const std::string& path) {
    if (!RUDavadoRoot::AysnDownLoadMan())
        RUDavadoRoot::AysnDownLoadMan(New<UEHttpAsyncDownLoadMan>());
    return RUDavadoRoot::AysnDownLoadMan()->GetAsyncHttpDownLoadMan(path);
}

void UEHttpAsyncDownLoadMan::ReleaseGlobalAsyncDownLoadMan() {
    if (const Ref<UEHttpAsyncDownLoadMan> list = RUDavadoRoot::AysnDownLoadMan()) {
        RUDavadoRoot::AysnDownLoadMan(nullptr);
        list->Release();
    }
}

Ref<UEHttpDownLoadMan> UEHttpAsyncDownLoadMan::GetAsyncHttpDownLoadMan(const std::string& path) {
    mAsyncLoadList.Add(New<UEHttpDownLoadMan>(path));
    return mAsyncLoadList.back();
}

void UEHttpAsyncDownLoadMan::Tick() {
    // A callback may add downloaders or release the whole list, which leaves the remaining ones idle.
    const Ref<UEHttpAsyncDownLoadMan> self = this;
    for (const Ref<UEHttpDownLoadMan>& downloader : List(mAsyncLoadList)) {
        if (downloader->AsyncState() == ASYNC_DOWN_LOAD_STATE::LOADEND) {
            downloader->Release();
            mAsyncLoadList.Remove(downloader);
        } else if (downloader->AsyncState() != ASYNC_DOWN_LOAD_STATE::NONE) {
            downloader->Tick();
        }
    }
}

void UEHttpAsyncDownLoadMan::Release() {
    for (const Ref<UEHttpDownLoadMan>& downloader : std::exchange(mAsyncLoadList, {}))
        downloader->Release();
}

} // namespace UE::Update
