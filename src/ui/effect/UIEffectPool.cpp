/*
 * Keeps two maps in step: clone pools by asset name, and a record for each instance that lies
 * idle. Releasing an instance adds its record with the time, and taking it out again removes the
 * record. The clearing pass works from these records alone, so an instance in use is not a
 * candidate.
 */
#include "ui/effect/UIEffectPool.h"

#include "host/object/Scene.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UEUITools.h"
#include "ui/effect/EffectRes.h"

namespace UEDialog {

Ref<UIResPool> UIEffectPool::GetResPool(const std::string& name) const {
    return mPoolDic.ValueOr(name);
}

Handle<SceneObject> UIEffectPool::GetEffectFromPool(const std::string& name, const EffectRes& effectRes) {
    Ref<UIResPool> pool = GetResPool(name);
    if (!pool) {
        const Ref<Template> source = As<Template>(effectRes.Res);
        if (!source) {
            UEUITools::LogException("GetEffectFromPool Error, effectRes.Res is not a gameObject : " +
                                    effectRes.ResName);
            return nullptr;
        }
        pool = New<UIResPool>(DlgRoot::Instance()->GetEffectPoolParent(), source->Root());
        mPoolDic[name] = pool;
    }
    const Handle<SceneObject> instance = pool->GetRes();
    // A record left behind would let a later clearing pass destroy the instance while it is in
    // use.
    mResInfoDic.Remove(instance);
    return instance;
}

void UIEffectPool::ReleaseEffectToPool(const std::string& name, const Handle<SceneObject>& obj) {
    const Ref<UIResPool> pool = GetResPool(name);
    // TryAdd also guards against a double release: an instance already idle keeps its first time
    // and is not released again.
    if (pool && obj && mResInfoDic.TryAdd(obj, {name, Time::RealSeconds(), obj}))
        pool->ReleaseRes(obj, true);
}

int UIEffectPool::GetEffectNum(const std::string& name) {
    const Ref<UIResPool> pool = GetResPool(name);
    if (!pool)
        return 0;
    pool->DropDestroyedRes();
    return pool->GetResNum();
}

void UIEffectPool::ClearTimeoutEffect(bool isForce) {
    int cleared = 0;
    for (const ResInfo& idle : mResInfoDic.Values()) {
        const bool isDue = Time::RealSeconds() - idle.time > mEffectTimeoutTime;
        // Force skips both the age and the limit. With the defaults, 25 instances idle for over
        // 600 seconds take three unforced passes: 10, 10 and 5.
        if (!isForce && (!isDue || cleared >= mClearTimeoutEffectMaxNum))
            continue;
        ++cleared;
        mResInfoDic.Remove(idle.obj);
        if (const Ref<UIResPool> pool = GetResPool(idle.name))
            pool->DestroyRes(idle.obj);
    }
}

void UIEffectPool::ReleasePoolByResName(const std::string& name) {
    if (const Ref<UIResPool> pool = GetResPool(name))
        pool->ReleasePool();
    mPoolDic.Remove(name);
}

void UIEffectPool::ReleasePool() {
    for (const std::string& name : mPoolDic.Keys())
        ReleasePoolByResName(name);
}

} // namespace UEDialog
