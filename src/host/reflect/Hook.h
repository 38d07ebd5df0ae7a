// Override hooks: the table of woven methods, and the slot through which the script layer answers for them.
// Main thread only; on any other thread a hooked method just runs its body.
#pragma once

#include "host/reflect/Members.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

enum class HookMode : uint8_t { None = 0, After = 1, Before = 2, Instead = 3 };

/// One woven method.
struct HookedMethod {
    uint32_t id;          ///< a hash of `fullName`, the same in every build; never 0
    std::string name;     ///< "RUDavado::Spinner::Turn"
    std::string fullName; ///< "RUDavado::Spinner::Turn(int32,const string&)", with " const" for a const method
    const Type* owner;    ///< Opaque when the class has no description
    bool isStatic;
    /// A type that cannot be described reads as null: scripts get nil for it. A reference result is described
    /// as a Pointer when it names an object or a record to be changed in place, and otherwise as a plain value.
    Signature signature;
};

/// Runs the script function of a hooked method. It must not throw.
/// - `self` is the address of the `owner` part of the object, or null for a static method.
/// - `arguments` is as for a Thunk, with none left out.
/// - `result` is null unless the mode is Instead and the method has a result: then it is a live default value of
///   `signature.result` to assign to.
/// While it runs, calls of the same method on the same object are not hooked, so that a script function can
/// reach the original body.
using HookHandler = void (*)(const HookedMethod& method, HookMode mode, void* self, void** arguments, void* result);

namespace Hooks {

void SetHandler(HookHandler handler);

/// Null when no woven method has this id.
const HookedMethod* Find(uint32_t id);
/// Every overload of "Class.Method" or "Namespace.Class.Method" ("::" will do for "."), or the one method whose
/// name is followed by its parameter list as in `fullName`.
std::vector<const HookedMethod*> Find(std::string_view name);

/// False for an unknown id, and for Instead on a method whose result cannot be described.
bool SetMode(uint32_t id, HookMode mode);
HookMode GetMode(uint32_t id);
/// Sets every method back to None.
void Clear();

} // namespace Hooks
} // namespace Host
