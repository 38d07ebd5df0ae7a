/*
 * Holds the state of one asset load around a single host request. `StartRequest` makes the
 * request, `ShouldPoll` and `CountTimeOut` watch it, and `FileAsset` hands the result to the
 * request's manager. Requests that join later are merged into `Fields()`, which may be null, so
 * the merging methods then do nothing.
 */
#include "resource/queue/QueuedAssetLoad.h"

#include "core/UELogMan.h"
#include "host/asset/AssetRequest.h"
#include "host/object/Asset.h"
#include "host/object/Time.h"
#include "host/text/Numbers.h"
#include "resource/UEAssetMan.h"

namespace RUDavado {

std::string QueuedAssetLoad::Name() const {
    return Fields() ? Fields()->Name : std::string();
}

LOADPRIORITY QueuedAssetLoad::Priority() const {
    return Fields() ? Fields()->Priority : LOADPRIORITY::LOW;
}

float QueuedAssetLoad::Progress() const {
    return mLoadRequest ? mLoadRequest->Progress() : 0;
}

// Clears the counters too, since the queue hands released loads out again for other assets.
void QueuedAssetLoad::Release() {
    mLoadRequest.Reset();
    State = LoadState::None;
    mLoadCount = 0;
    mBeginLoadTime = 0;
}

void QueuedAssetLoad::ResetParamInfo(const AssetLoadFields& other) {
    if (!Fields())
        return;
    Fields()->Priority = std::max(Priority(), other.Priority);
    // Copies of a request share one callback list, so `other` may hold this very list. The copy
    // keeps the loop valid while callbacks are registered.
    for (const AssetCallback& callback : List(other.CallAction->Items()))
        ResetCallBackAndStayType(callback, other.StayType);
    // Comes after the merge, because it passes the raised priority on to the host.
    ResetPriority();
}

void QueuedAssetLoad::ResetCallBackAndStayType(const AssetCallback& callback, ASSET_STAY_TYPE type) {
    ResetStayType(type);
    RegisterCallBack(callback);
}

void QueuedAssetLoad::ResetStayType(ASSET_STAY_TYPE type) {
    if (Fields())
        Fields()->ResetStayType(type);
}

void QueuedAssetLoad::RegisterCallBack(const AssetCallback& callback) {
    if (Fields())
        Fields()->CallAction->AddOnce(callback);
}

bool QueuedAssetLoad::ReleaseCallBack(const AssetCallback& callback) {
    return Fields() && Fields()->CallAction->Remove(callback);
}

void QueuedAssetLoad::ResetPriority() {
    const auto priority = static_cast<int>(Priority());
    if (mLoadRequest && mLoadRequest->Priority() < priority)
        mLoadRequest->Priority(priority);
}

bool QueuedAssetLoad::StartRequest(const std::function<Ref<AssetRequest>()>& makeRequest) {
    // Dropped first, so that a throwing `makeRequest` leaves null and not the previous request.
    mLoadRequest.Reset();
    try {
        mLoadRequest = makeRequest();
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    if (!mLoadRequest)
        return false;
    mLoadRequest->Priority(static_cast<int>(Priority()));
    // Only the time restarts. `mLoadCount` is kept, so it adds up over repeated requests until
    // `Release`.
    mBeginLoadTime = 0;
    State = LoadState::Loading;
    return true;
}

bool QueuedAssetLoad::ShouldPoll() {
    // A load already marked `Delete` keeps that state, even without a request.
    if (State != LoadState::Delete && !mLoadRequest)
        State = LoadState::Dead;
    return State < LoadState::Done;
}

// With a limit of 10 and frames of 0.5 seconds, the twentieth call is the first to answer true.
// The time is not cleared here but by the next `StartRequest`; until then, further calls count
// further time-outs.
bool QueuedAssetLoad::CountTimeOut(int limitSeconds) {
    mBeginLoadTime += Time::Delta();
    if (mBeginLoadTime < static_cast<float>(limitSeconds))
        return false;
    ++mLoadCount;
    return true;
}

std::string QueuedAssetLoad::DeadLinkText() const {
    return fmt::format("asest loading dead link: {} is done: {} progress: {} loadcount: {} loadtime; {}", Name(),
                       mLoadRequest ? Text::ToString(mLoadRequest->IsDone()) : "null",
                       mLoadRequest ? Text::ToString(mLoadRequest->Progress()) : "null", mLoadCount,
                       Text::ToString(mBeginLoadTime));
}

Ref<HostObject> QueuedAssetLoad::RequestedObject() const {
    return mLoadRequest ? mLoadRequest->Result() : nullptr;
}

// Needs a bound request, as `Fields()` is read unchecked. The manager is held weakly: once it is
// gone, nothing is filed and the result is null.
Ref<UEAsset> QueuedAssetLoad::FileAsset(const Ref<HostObject>& obj) {
    const Ref<UEAssetMan> manager = Fields()->AssetMan;
    const Ref<UEAsset> record = manager ? manager->AddAsset(Name(), obj) : nullptr;
    if (record)
        record->SetStayType(Fields()->StayType);
    return record;
}

} // namespace RUDavado
