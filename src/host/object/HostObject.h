#pragma once

#include "host/object/Basics.h"

namespace Host {

/// What scene objects, components and assets share: a name, an id, and that `Objects` can clone and destroy them.
class UE_SCRIPT HostObject : public Object {
public:
    /// A component answers with its scene object's name.
    UE_PROPERTY virtual const std::string& Name() const { return mName; }
    UE_PROPERTY virtual void Name(const std::string& name) { mName = name; }
    /// Unique in the process, and never 0.
    UE_PROPERTY int InstanceId() const { return mInstanceId; }

protected:
    HostObject();
    /// The copy has the same name and an id of its own.
    HostObject(const HostObject& other);

    /// Notifies whoever must know, and ends with `Retire`. Does nothing when it has already begun.
    virtual void DestroySelf() = 0;
    virtual Ref<HostObject> CloneSelf() = 0;
    /// Makes every reference test false, and keeps the memory until the frame is over.
    void Retire();

private:
    friend class Objects;

    std::string mName;
    int mInstanceId;
};

} // namespace Host
