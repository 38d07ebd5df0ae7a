/*
 * Turns queued attack requests into running presentations, ticks them and recycles the finished
 * ones by asset name. A request waits in mParamLst until Update starts it; its presentation then
 * runs in mAttackActionList and, once stopped, is reset and filed in mPreLoadDic for the next
 * request of that name. The handle made with the request finds it in the queue as well as among
 * the running ones. Starting or ticking a presentation can change these lists, so the loops walk
 * copies or read the front afresh.
 */
#include "attack/UEAttackActionMan.h"

#include "attack/play/UEAttackActionImplement.h"
#include "client/RUDavadoRoot.h"

namespace RUDavado {
namespace {

/// An attack whose hit queues the attack again would otherwise never let the tick end.
constexpr int kMostFollowUpsPerTick = 64;

} // namespace

int UEAttackActionMan::AddAttackAction(const UEAttackActionParam& param) {
    mParamLst.Add(param);
    return param.GetHashCode();
}

void UEAttackActionMan::PreLoad(const UEAttackActionParam& param) {
    if (mPreLoadDic.Find(param.AttName))
        return;
    const auto action = New<UEAttackActionImplement>(param);
    mPreLoadDic[param.AttName].Add(action);
    action->PreLoadData();
}

Ref<UEAttackActionImplement> UEAttackActionMan::GetPreLoadAttackAction(const UEAttackActionParam& param) {
    Presentations* idle = mPreLoadDic.Find(param.AttName);
    if (!idle)
        return New<UEAttackActionImplement>(param);
    // A list that is found has a front, because emptied lists are taken out of the map. PreLoad
    // relies on the same rule when it takes a present name as loaded.
    const Ref<UEAttackActionImplement> action = idle->front();
    idle->RemoveAt(0);
    if (idle->empty())
        mPreLoadDic.Remove(param.AttName);
    // Replaces the request of the earlier use, so that GetAttackAction finds the presentation by
    // the new handle.
    action->Param(param);
    return action;
}

Ref<UEAttackActionImplement> UEAttackActionMan::PlayAttackAction(const UEAttackActionParam& param) {
    const Ref<UEAttackActionImplement> action = GetPreLoadAttackAction(param);
    // Listed first, so that a script which its first hit runs can remove it.
    mAttackActionList.Add(action);
    action->Play();
    return action;
}

Ref<UEAttackActionImplement> UEAttackActionMan::PlayAttackActionInEditor(const UEAttackActionParam& param) {
    return PlayAttackAction(param);
}

Ref<UEAttackActionImplement> UEAttackActionMan::GetAttackAction(int hashcode) const {
    for (const Ref<UEAttackActionImplement>& action : mAttackActionList) {
        if (action->Param().GetHashCode() == hashcode)
            return action;
    }
    return nullptr;
}

bool UEAttackActionMan::RemoveAttackActionParam(int hashcode) {
    const auto queued = std::ranges::find(mParamLst, hashcode, &UEAttackActionParam::GetHashCode);
    if (queued == mParamLst.end())
        return false;
    mParamLst.erase(queued);
    return true;
}

void UEAttackActionMan::RemoveAttackAction(int hashcode) {
    if (RemoveAttackActionParam(hashcode))
        return;
    if (const Ref<UEAttackActionImplement> action = GetAttackAction(hashcode)) {
        // Off the list before Release, so that code which Release runs no longer finds it by its
        // handle.
        mAttackActionList.Remove(action);
        action->Release();
    }
}

void UEAttackActionMan::Update(float deltime) {
    // Comes before the ticking, so a presentation started here gets its first Update in the same
    // tick.
    StartQueued();
    for (const Ref<UEAttackActionImplement>& action : List(mAttackActionList))
        action->Update(deltime);
    if (!RUDavadoRoot::IsEditor())
        DestroyInValid();
}

void UEAttackActionMan::StartQueued() {
    // With 3 requests waiting, at most 67 start in this tick, counting those queued meanwhile. The
    // rest stay in the queue for the next one.
    for (int left = mParamLst.Count() + kMostFollowUpsPerTick; left > 0 && !mParamLst.empty(); --left) {
        // A copy, taken off the queue before it starts, because the start may add requests and
        // move the list's memory.
        const UEAttackActionParam request = mParamLst.front();
        mParamLst.RemoveAt(0);
        PlayAttackAction(request);
    }
}

void UEAttackActionMan::DestroyInValid() {
    const Presentations running = mAttackActionList;
    for (int i = running.Count() - 1; i >= 0; --i) {
        const Ref<UEAttackActionImplement>& action = running[i];
        // The copied list may still hold a presentation that an earlier OnReset took off the real
        // one. Remove then answers false, and it is not filed as idle.
        if (action->IsStop() && mAttackActionList.Remove(action)) {
            action->OnReset();
            mPreLoadDic[action->GetAttackActionName()].Add(action);
        }
    }
}

void UEAttackActionMan::OnLeaveScene() {
    mParamLst.Clear();
    if (!RUDavadoRoot::IsEditor())
        DestroyInValid();
    for (const std::string& name : mPreLoadDic.Keys()) {
        Presentations& idle = mPreLoadDic[name];
        // A list of 13 releases its 3 oldest and stops at 10, so trimming never leaves an empty
        // list.
        while (idle.Count() > MAX_CACHED_ATT) {
            idle.front()->Release();
            idle.RemoveAt(0);
        }
    }
}

void UEAttackActionMan::Destroy() {
    mParamLst.Clear();
    // Each container is emptied before its presentations are released, so a call back into the
    // manager does not change what is being walked.
    for (const auto& [name, idle] : std::exchange(mPreLoadDic, {})) {
        for (const Ref<UEAttackActionImplement>& action : idle)
            action->Release();
    }
    for (const Ref<UEAttackActionImplement>& action : std::exchange(mAttackActionList, {}))
        action->Release();
}

} // namespace RUDavado
