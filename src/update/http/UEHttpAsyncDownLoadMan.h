#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEHttpDownLoadMan;

/// Downloaders that nobody else ticks. The engine root holds the global list and ticks it every frame; a downloader
/// leaves it once its callback has run. Main thread only.
class UE_NO_HOOK UEHttpAsyncDownLoadMan : public Object {
public:
    /// A new downloader in the global list, which is made when missing. Needs an engine root.
    static Ref<UEHttpDownLoadMan> GetGlobalAsyncDownLoadMan(const std::string& path);
    static void ReleaseGlobalAsyncDownLoadMan();

    /// A new downloader in this list, with `path` as its working folder.
    Ref<UEHttpDownLoadMan> GetAsyncHttpDownLoadMan(const std::string& path);
    void Tick();
    void Release();
    int Count() const { return mAsyncLoadList.Count(); }

private:
    List<Ref<UEHttpDownLoadMan>> mAsyncLoadList;
};

} // namespace UE::Update
