/*
 * Takes an attack from asset request to finished playback. PreLoadData and Play set PlayState
 * first and then share one loading path; when the data is there, UseComponents reads that state to
 * decide between preparing and beginning. SetData turns the records into components, which report
 * back through the callbacks set in Connect. Update ticks them and ends the presentation when none
 * is playing. The flags for an awaited and a held asset, with the recorded generation, decide what
 * Release must give back.
 */
#include "attack/play/UEAttackActionImplement.h"

#include "attack/data/UEAttackActionData.h"
#include "attack/play/ChainComponents.h"
#include "attack/play/FlightComponents.h"
#include "attack/play/UEAttackHitImplement.h"
#include "client/RUDavadoRoot.h"
#include "core/UEEntityPool.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

Ref<UEEntity> FindOnce(EntityUse& remembered, uint32_t id) {
    // Once an entity is remembered, its id is not looked up again until OnReset forgets it, so use
    // of the entity ends for good within one playback.
    if (!remembered.IsSet() && RUDavadoRoot::IsRunning() && RUDavadoRoot::EntityPool())
        remembered = RUDavadoRoot::EntityPool()->GetEntityByEntityID(id);
    return remembered.Get();
}

} // namespace

void UEAttackActionImplement::SetEffectLv(EffectLV lv) {
    mParam.SetEffectLv(lv);
}

Ref<UEEntity> UEAttackActionImplement::GetTargetEntity() {
    return FindOnce(mTargetEntity, mParam.TargetEntityID);
}

Ref<UEEntity> UEAttackActionImplement::GetEmitterEntity() {
    return FindOnce(mCastEntity, mParam.CastEntityID);
}

void UEAttackActionImplement::PreLoadData() {
    // Set before loading, since loaded data is used at once. If Play follows while the request is
    // still open, the state changes to LOADING_DATA, no second request is made, and the one answer
    // begins the attack.
    PlayState = ATTACK_ACTION_PLAY_STATE::PRECACHE_DATA;
    LoadAttackActionData();
}

void UEAttackActionImplement::Play() {
    PlayState = ATTACK_ACTION_PLAY_STATE::LOADING_DATA;
    LoadAttackActionData();
}

void UEAttackActionImplement::LoadAttackActionData() {
    // A change of map may free the asset in spite of this reference.
    if (mHoldsAsset && ActionData && ActionData->Generation() != mDataGeneration) {
        // The components were built from the freed data, so they go too. Clearing mHoldsAsset
        // keeps Release from returning a reference that no longer exists, and the empty ActionData
        // leads to a new request below.
        ReleaseComponents();
        ActionData.Reset();
        mHoldsAsset = false;
    }
    if (ActionData)
        UseComponents();
    else if (!mAwaitsAsset)
        RequestAsset();
}

void UEAttackActionImplement::RequestAsset() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // Set before the call, so that an answer arriving inside GetAsset is counted as awaited.
    mAwaitsAsset = true;
    const AssetCallback onLoaded(this, &UEAttackActionImplement::OnLoadData);
    if (!resources ||
        !resources->GetAsset(mParam.AttName, onLoaded, mParam.Priority, mParam.StayType, LOAD_ASYNC::ASYNC))
        Release();
}

void UEAttackActionImplement::OnLoadData(const std::string& name, const Ref<Object>& obj) {
    // A reference is noted just when this object was waiting and something arrived. An answer that
    // nobody awaits adds none to give back.
    mHoldsAsset |= std::exchange(mAwaitsAsset, false) && obj;
    if (!obj) {
        Release();
        return;
    }
    const Ref<UEAttackActionData> parsed = As<UEAttackActionData>(obj);
    if (!parsed && !LoadDataFromBytes(name, obj))
        return;
    // Parsed data is taken as it is; otherwise LoadDataFromBytes has already put the new data into
    // ActionData.
    SetData(parsed ? parsed : ActionData);
    UseComponents();
}

bool UEAttackActionImplement::LoadDataFromBytes(const std::string& name, const Ref<Object>& obj) {
    ActionData = New<UEAttackActionData>();
    if (ActionData->LoadDataFromBytes(name, obj))
        return true;
    Release();
    return false;
}

bool UEAttackActionImplement::LoadData(const Bytes& bytes) {
    // This parses without building components; SetData has to follow before anything can play.
    ActionData = New<UEAttackActionData>();
    return ActionData->LoadData(bytes);
}

bool UEAttackActionImplement::SetData(const Ref<UEAttackActionData>& data) {
    if (!data)
        return false;
    ReleaseComponents();
    ActionData = data;
    // Recorded together with the components, so a later difference shows that the asset has been
    // freed since they were built.
    mDataGeneration = data->Generation();
    for (const Ref<UEAttackActionComponentData>& record : data->LstData) {
        const auto comp = UEAttackActionCompImplement::CreateAttackActionComp(record->AttackType(), this);
        // A record whose type has no component is passed over and the others still play.
        if (!comp)
            continue;
        Connect(*comp);
        comp->SetData(record);
        mLstImplement.Add(comp);
        if (RUDavadoRoot::IsEditor())
            record->Implement = comp;
    }
    return true;
}

void UEAttackActionImplement::Connect(UEAttackActionCompImplement& comp) {
    // Back to None, which lets a component that finished in an earlier playback begin again. The
    // callback is set anew because calling it clears it.
    comp.TriggerType = AttackActionTriggerType::None;
    comp.FinishCallback = {this, &UEAttackActionImplement::OnFlyFinished};
    if (auto* fly = dynamic_cast<UEAttackFlyImplement*>(&comp))
        fly->PartFinishCallback = {this, &UEAttackActionImplement::OnPartFlyFinished};
}

void UEAttackActionImplement::UseComponents() {
    ForEachComponent([this](UEAttackActionCompImplement& comp) { Connect(comp); });
    if (PlayState == ATTACK_ACTION_PLAY_STATE::LOADING_DATA)
        BeginAction();
    else
        PreCacheAction();
}

void UEAttackActionImplement::PreCacheAction() {
    ForEachComponent([](UEAttackActionCompImplement& comp) { comp.PreCacheAction(); });
}

void UEAttackActionImplement::BeginAction() {
    // A call in another state, such as PLAYING or FINISHED, does nothing, so an attack cannot be
    // begun twice.
    if (PlayState != ATTACK_ACTION_PLAY_STATE::LOADING_DATA && !CanPlayCachedAction())
        return;
    PlayState = ATTACK_ACTION_PLAY_STATE::PLAYING;
    // Hits begin here just when no projectile did. Otherwise they wait for OnPartFlyFinished, so
    // that they come with the arrival.
    if (!BeginAction<UEAttackFlyImplement>())
        BeginAction<UEAttackHitImplement>();
    BeginAction<UEAttackLightningChainImplement>();
    BeginAction<UEAttackIronChainImplement>();
    // Components may have finished while beginning, or none may have begun; the attack then ends
    // now instead of in the next tick.
    FinishWhenIdle();
}

void UEAttackActionImplement::Update(float deltime) {
    if (IsStop())
        return;
    mLocalTime += deltime;
    ForEachComponent([deltime](UEAttackActionCompImplement& comp) { comp.Update(deltime); });
    FinishWhenIdle();
}

void UEAttackActionImplement::FinishWhenIdle() {
    const auto plays = [](const Ref<UEAttackActionCompImplement>& comp) { return comp->IsPlaying(); };
    // The test for PLAYING keeps a presentation that is still loading or preparing from being
    // marked as finished.
    if (PlayState == ATTACK_ACTION_PLAY_STATE::PLAYING && std::ranges::none_of(mLstImplement, plays))
        PlayState = ATTACK_ACTION_PLAY_STATE::FINISHED;
}

bool UEAttackActionImplement::IsAllAttackActionFinished() const {
    // A component that was never begun stays at None and makes this false, while an empty list
    // gives true.
    return std::ranges::all_of(mLstImplement, [](const Ref<UEAttackActionCompImplement>& comp) {
        return comp->TriggerType == AttackActionTriggerType::Finish;
    });
}

bool UEAttackActionImplement::HasMissing() const {
    return std::ranges::any_of(mLstImplement, [](const auto& comp) { return comp->HasMissing(); });
}

void UEAttackActionImplement::OnFlyFinished(const Ref<UEAttackActionCompImplement>& comp) {
    // Connect gives this callback to every component, not just to projectiles, so the last one to
    // finish ends the attack.
    if (IsAllAttackActionFinished())
        PlayState = ATTACK_ACTION_PLAY_STATE::FINISHED;
}

void UEAttackActionImplement::OnPartFlyFinished(const Ref<UEAttackActionCompImplement>& comp) {
    const Ref<UEAttackHitImplement> hit = GetAction<UEAttackHitImplement>();
    // The offset has to be copied before the hit begins, since a hit without delay places its
    // effect inside BeginAction.
    if (const Ref<UEAttackFlyImplement> fly = As<UEAttackFlyImplement>(comp); fly && hit)
        hit->Offset = fly->Offset;
    BeginAction<UEAttackHitImplement>();
    BeginAction<UEAttackFlyBackImplement>();
}

void UEAttackActionImplement::OnReset() {
    PlayState = ATTACK_ACTION_PLAY_STATE::FINISHED;
    ForEachComponent([](UEAttackActionCompImplement& comp) { comp.OnReset(); });
    mLocalTime = 0;
    // Forgotten so that the next playback looks up the entities of its own request.
    mCastEntity = mTargetEntity = {};
}

void UEAttackActionImplement::ReleaseComponents() {
    // The list is emptied before the components are released, so a loop in ForEachComponent that
    // is still running sees a count of zero and stops.
    for (const Ref<UEAttackActionCompImplement>& comp : std::exchange(mLstImplement, {}))
        comp->Release();
}

void UEAttackActionImplement::Release() {
    OnReset();
    ReleaseComponents();
    // Worked out before ActionData is dropped. Built at generation 3 and now at 4 means the asset
    // was freed, so no reference is returned. Zero means nothing was built yet, as when the bytes
    // of a first load fail, and the reference is then still owed.
    const bool freed = ActionData && ActionData->Generation() != mDataGeneration && mDataGeneration != 0;
    ActionData.Reset();
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // An open request is withdrawn, so the answer does not reach a released presentation.
    if (std::exchange(mAwaitsAsset, false) && resources)
        resources->ReleaseAssetCallback(mParam.AttName, {this, &UEAttackActionImplement::OnLoadData});
    if (std::exchange(mHoldsAsset, false) && resources && !freed)
        resources->ReleaseAsset(mParam.AttName);
    mDataGeneration = 0;
}

void UEAttackActionImplement::Replay() {
    if (!RUDavadoRoot::IsEditor())
        return;
    OnReset();
    Play();
}

bool UEAttackActionImplement::SaveData(const std::string& name) const {
    return ActionData && ActionData->SaveData(name);
}

bool UEAttackActionImplement::AddAttackActionComponent(UEAttackActionType type) {
    if (!ActionData)
        ActionData = New<UEAttackActionData>();
    ActionData->AddComponent(type);
    // SetData releases and rebuilds all components, not just the added one.
    return SetData(ActionData);
}

bool UEAttackActionImplement::RemoveAttackActionComponent(int index) {
    if (ActionData)
        ActionData->DelComponent(index);
    if (index < 0 || index >= mLstImplement.Count())
        return false;
    // Held here, because removal from the list may drop the last other reference before Release is
    // called.
    const Ref<UEAttackActionCompImplement> comp = mLstImplement[index];
    mLstImplement.RemoveAt(index);
    comp->Release();
    return true;
}

} // namespace RUDavado
