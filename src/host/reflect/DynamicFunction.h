// A function whose signature is known only at run time, such as a script's. Delegates bound to it own it.
#pragma once

#include "host/object/Object.h"
#include "host/reflect/Members.h"

namespace Host {

class DynamicFunction : public Object {
public:
    /// `arguments` is as for a Thunk. `result` is a live default value to assign to, or null for void.
    virtual void Invoke(const Signature& signature, void** arguments, void* result) = 0;
    /// False once it can no longer be called; delegates bound to it then test false.
    virtual bool IsAlive() const { return true; }
};

} // namespace Host
