#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// Base of the plain objects that the engine layer itself makes, ticks, resets and recycles. Main thread only.
class UE_SCRIPT UEBaseComponent : public Object {
public:
    UEBaseComponent() = default;

    /// Takes a fresh id. `New` runs it once the whole object is constructed, and a cache runs it again on reuse.
    /// Overrides call the base first.
    virtual void InitClass();
    /// `deltime` is in seconds.
    virtual void Update(float deltime);
    virtual void LateUpdate();
    virtual void Start();
    /// Prepares the object for reuse, without notifications. The id stays.
    virtual void OnDestroy();
    virtual void OnBegin();
    virtual void OnReset();
    virtual void OnEnabled();
    virtual void OnDisabled();

    /// Calls `OnEnabled` or `OnDisabled` when the flag changes.
    void SetEnable(bool bEnable);

    UE_PROPERTY uint32_t GUID() const { return mGUID; }
    UE_PROPERTY Ref<Object> Owner() const { return mOwner; }
    UE_PROPERTY void Owner(const Ref<Object>& owner) { mOwner = owner; }
    UE_PROPERTY bool Enable() const { return mEnable; }
    UE_PROPERTY void Enable(bool enable) { SetEnable(enable); }
    UE_PROPERTY bool LifeOver() const { return mLifeOver; }
    UE_PROPERTY void LifeOver(bool lifeOver) { mLifeOver = lifeOver; }

protected:
    void OnConstructed() override { InitClass(); }

    bool mEnable = true;
    bool mLifeOver = false;
    uint32_t mGUID = 0;
    Weak<Object> mOwner;

private:
    static inline uint32_t msGUID = 0;
};

} // namespace RUDavado
