#pragma once

#include "core/UEComponentOperation.h"
#include "resource/UEResourceDef.h"

namespace Host {
class HostObject;
}

namespace RUDavado {

enum class ResStatus : int32_t { NONE = 0, OK = 1, ERROR = 2, WAIT = 3 };

/// A component that owns one asset by its path: it requests the asset, and gives it back when it is destroyed.
/// Main thread only.
class UEObjectResource : public UEComponentOperation {
public:
    /// Runs after every answer to a load, also a failed one. It outlasts `OnDestroy`.
    UE_SCRIPT Delegate<void()> OnResLoaded;

    UE_SCRIPT UEObjectResource();

    UE_SCRIPT UE_PROPERTY RUDavado::ResStatus ResStatus() const { return mResStatus; }
    UE_SCRIPT UE_PROPERTY void ResStatus(RUDavado::ResStatus status) { mResStatus = status; }
    UE_SCRIPT UE_PROPERTY const std::string& PathName() const { return mPathName; }
    /// A new path resets the status, but neither releases nor cancels anything.
    UE_SCRIPT UE_PROPERTY void PathName(const std::string& path);
    LOADPRIORITY Priority() const { return mLoadPriority; }
    void Priority(LOADPRIORITY priority) { mLoadPriority = priority; }
    LOAD_ASYNC AsyncType() const { return mAsyncType; }
    void AsyncType(LOAD_ASYNC type) { mAsyncType = type; }
    /// The loaded asset, or null.
    Ref<HostObject> GetObject() const { return mObject; }

    UE_SCRIPT virtual bool IsLoaded();
    virtual bool CanLoad();
    /// False when the asset is unknown, or a load is pending or done. The answer may come before this returns.
    virtual bool Load();
    virtual bool LoadRes(const std::string& name, const AssetCallback& callback);
    virtual void Destroy();
    /// Gives the asset back, or withdraws the pending request.
    virtual void DestoryObject();
    /// A derived kind's step after each answer.
    virtual bool OnLoadRes(const std::string& name);
    /// The load callback.
    void OnLoadRes(const std::string& name, const Ref<Object>& obj);

    void OnDestroy() override;

protected:
    /// The two-argument `OnLoadRes` of this object.
    AssetCallback LoadCallback();

    std::string mPathName;
    RUDavado::ResStatus mResStatus = ResStatus::NONE;
    Ref<HostObject> mObject;
    /// The name an answer came under: its reference is the one this object gives back, also after a new path
    /// was written over it. Empty when no answer is held (an adopted object was never asked for).
    std::string mHeldName;
    LOADPRIORITY mLoadPriority = LOADPRIORITY::NORMAL;
    LOAD_ASYNC mAsyncType = LOAD_ASYNC::ASYNC;
};

} // namespace RUDavado
