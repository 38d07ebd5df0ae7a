/*
 * Keeps line effects stretched between two transforms. On the trigger, ChainComponent looks up
 * both ends and has the subclass take its lines from the pool; after that, Update passes the
 * current positions on through MoveLines. Both subclasses hold their lines in leases and gather
 * look and ends in `mParam`, which goes whole to the effect. A finish runs through OnReset to the
 * virtual ClearResources, which lets go of leases and transforms together.
 */
#include "attack/play/ChainComponents.h"

#include "attack/chain/ChainEffects.h"
#include "attack/data/ChainRecords.h"
#include "attack/effect/UEEffectPool.h"
#include "attack/play/UEAttackActionEvent.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

/// Takes a line's effect from the pool into `lease`, and shows it. Null when the pool has none.
template <class Line>
Ref<Line> TakeLine(const std::string& name, EffectLease& lease) {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    UEEntityParam request(name);
    request.HangInPool = true;
    const Ref<Line> line = pool ? pool->LoadEffect<Line>(request) : nullptr;
    // Assigned even when `line` is null, so that the lease does not go on standing for a line of
    // an earlier run.
    lease = EffectLease(line);
    if (line)
        line->SetEffectVisible(true);
    return line;
}

} // namespace

void ChainComponent::OnTrigger() {
    const Ref<ChainRecord> record = GetData<ChainRecord>();
    // FindEnds may have set one transform before it fails. OnFinished leads through OnReset to
    // ClearResources, which forgets it again.
    if (record && FindEnds(*record))
        BeginLines(_EmitterTr->Position(), _TargetTr->Position());
    else
        OnFinished();
}

bool ChainComponent::FindEnds(const ChainRecord& record) {
    const Ref<UEActorEntity> emitter = As<UEActorEntity>(EmitterEntity());
    // With EmitterToEmitter both ends hang on the emitter, at the record's two bind points.
    const Ref<UEActorEntity> target =
        record.TargetType == "EmitterToEmitter" ? emitter : As<UEActorEntity>(TargetEntity());
    if (!emitter || !target)
        return false;
    // What GetTransformByID finds for this pair of entities takes precedence; the target's own
    // model is the fallback.
    _TargetTr = UEAttackActionEvent::GetTransformByID(target->GUID(), emitter->GUID(), record.TargetBindPoint);
    if (!_TargetTr)
        _TargetTr = target->GetModelTransform(record.TargetBindPoint, "", false);
    _EmitterTr = emitter->GetModelTransform(record.EmitterBindPoint, EmitterHanger(), false);
    return _TargetTr && _EmitterTr;
}

bool ChainComponent::Update(float deltime) {
    // The base call may run OnTrigger, which may finish the component while the call still answers
    // true. The test of `TriggerType` catches that; without it the missing transforms below would
    // lead to a second OnFinished.
    if (!UEAttackActionCompImplement::Update(deltime) || TriggerType != AttackActionTriggerType::Action)
        return false;
    const Ref<ChainRecord> record = GetData<ChainRecord>();
    if (!record || !_TargetTr || !_EmitterTr || !TargetEntity() || !EmitterEntity()) {
        OnFinished();
        return false;
    }
    MoveLines(_EmitterTr->Position(), _TargetTr->Position());
    // A MaxHitTime of 0 sets no limit. The clock is zeroed just before OnTrigger, so the
    // triggering tick counts too: with a limit of 1 and ticks of 0.5, the second tick ends the
    // chain.
    if (record->MaxHitTime != 0) {
        mLocalTime += deltime;
        if (mLocalTime >= record->MaxHitTime)
            OnFinished();
    }
    return true;
}

void ChainComponent::OnReset() {
    UEAttackActionCompImplement::OnReset();
    ClearResources();
}

// OnFinished and Release both lead here through OnReset, so this and its overrides must bear being
// run again on a component that is already cleared.
void ChainComponent::ClearResources() {
    _TargetTr.Reset();
    _EmitterTr.Reset();
}

void ChainComponent::PreCacheAction() {
    UEAttackActionCompImplement::PreCacheAction();
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (!resources || !Data)
        return;
    // The pool would keep a plain effect, which cannot draw a line, so only the templates are loaded.
    for (const std::string& name : Data->GetEffectPathName()) {
        if (!name.empty())
            resources->PreloadAsset(name, nullptr, Param().Priority, Param().StayType);
    }
}

void UEAttackIronChainImplement::SetData(const Ref<UEAttackActionComponentData>& data) {
    ChainComponent::SetData(data);
    // Lines already on show take the new look at the next Update. UpdateIronChain called right
    // after this finds no difference and leaves them alone.
    TakeLook();
}

bool UEAttackIronChainImplement::TakeLook() {
    const Ref<UEAttackIronChainData> record = GetData<UEAttackIronChainData>();
    if (!record)
        return false;
    // std::tie holds references, so the assignment to `look` writes straight into `mParam`. The
    // comparison has to come before it, or no change would ever be found.
    auto look = std::tie(mParam.StartWidth, mParam.EndWidth, mParam.SetpLength, mParam.MoveTime);
    const std::tuple wanted(record->IronStartWidth(), record->IronEndWidth(), record->IronSetpLength(),
                            record->MoveTime());
    const bool differed = look != wanted;
    look = wanted;
    return differed;
}

void UEAttackIronChainImplement::UpdateIronChain() {
    // Each update of a line also lets it grow.
    if (TakeLook())
        MoveLines(mParam.StartPos, mParam.EndPos);
}

void UEAttackIronChainImplement::BeginLines(const Vector3& start, const Vector3& end) {
    const Ref<UEAttackIronChainData> record = GetData<UEAttackIronChainData>();
    mParam.SetPos(start, end);
    // The two effects do not depend on each other: when the pool has no chain, the lightning is
    // still tried.
    if (const auto chain = TakeLine<UEIronChainEffect>(record->EffectName, mIronEffect))
        chain->BeginIronChain(mParam);
    if (const auto lightning = TakeLine<UEOriginLightningEffect>(record->LightEffectName, mLightningEffect))
        lightning->BeginOriginLightningChain(mParam);
}

void UEAttackIronChainImplement::MoveLines(const Vector3& start, const Vector3& end) {
    mParam.SetPos(start, end);
    if (const auto chain = As<UEIronChainEffect>(mIronEffect.Get()))
        chain->UpdateIronChain(mParam);
    if (const auto lightning = As<UEOriginLightningEffect>(mLightningEffect.Get()))
        lightning->UpdateOriginLightningChain(mParam);
}

void UEAttackIronChainImplement::ClearResources() {
    mIronEffect.Release();
    mLightningEffect.Release();
    ChainComponent::ClearResources();
}

void UEAttackLightningChainImplement::SetData(const Ref<UEAttackActionComponentData>& data) {
    ChainComponent::SetData(data);
    UpdateLightningChainImp();
}

void UEAttackLightningChainImplement::UpdateLightningChainImp() {
    const Ref<UEAttackLightningChainData> record = GetData<UEAttackLightningChainData>();
    if (!record)
        return;
    mParam.StartWidth = record->IronStartWidth();
    mParam.EndWidth = record->IronEndWidth();
    mParam.StepLength = record->IronStepLength();
    mParam.Displacement = record->IronDisplacement();
    mParam.SegmentTime = record->SegmentTime();
    // Handing back the ends that `mParam` already holds applies the new look without moving the
    // bolt. SetData may also bring control here before a bolt has been taken; MoveLines then only
    // stores the values.
    MoveLines(mParam.StartPos, mParam.EndPos);
}

// Called from FindEnds, which OnTrigger reaches only with a record present, hence no null test.
std::string UEAttackLightningChainImplement::EmitterHanger() const {
    return GetData<UEAttackLightningChainData>()->EmitterAttachHangerName;
}

void UEAttackLightningChainImplement::BeginLines(const Vector3& start, const Vector3& end) {
    mParam.StartPos = start;
    mParam.EndPos = end;
    if (const auto bolt = TakeLine<UELightningEffect>(GetData<ChainRecord>()->LightEffectName, mLightingEffect))
        bolt->BeginLightning(mParam);
}

void UEAttackLightningChainImplement::MoveLines(const Vector3& start, const Vector3& end) {
    mParam.StartPos = start;
    mParam.EndPos = end;
    if (const auto bolt = As<UELightningEffect>(mLightingEffect.Get()))
        bolt->UpdateLightning(mParam);
}

void UEAttackLightningChainImplement::ClearResources() {
    mLightingEffect.Release();
    ChainComponent::ClearResources();
}

} // namespace RUDavado
