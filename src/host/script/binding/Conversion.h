#pragma once

// Converts between script values and values of any described type.

#include "host/script/binding/Box.h"
#include "host/script/binding/ScriptName.h"

namespace Host::Lua {

/// How far a script value is from a type; overload resolution adds these up.
namespace Distance {
constexpr int kExact = 0;
constexpr int kNear = 1;
constexpr int kConverted = 4;
constexpr int kAnyValue = 16; ///< the parameter takes everything
constexpr int kLossy = 32;    ///< a fraction for an integer, numbers for texts and back, nil for what is no reference
constexpr int kNoMatch = 1 << 20;
} // namespace Distance

/// What the value is, for an error message.
std::string Describe(lua_State* L, int index);
[[noreturn]] void ThrowMismatch(lua_State* L, int index, const Type* type);

/// True for the types that scripts hold in a box instead of as a plain script value or an object.
bool IsBoxed(const Type* type);
/// True for the types of which a field or an element gives scripts a live view instead of a copy.
bool IsLive(const Type* type);

int DistanceTo(lua_State* L, int index, const Type* type);
/// Overwrites the live value at `target`, or throws. Runs no script.
void ReadValue(lua_State* L, int index, const Type* type, void* target);
/// Pushes a copy.
void PushValue(lua_State* L, const Type* type, const void* address);

/// Writes the elements of a list or the entries of a map into the table at `index`, in place of what it held.
void FillTable(lua_State* L, int index, const Type* type, const void* address);

/// The values that one call needs, destroyed when it ends.
class Temporaries {
public:
    static constexpr size_t kCapacity = 48;

    Temporaries() {}
    Temporaries(const Temporaries&) = delete;
    ~Temporaries() {
        if (mCount > 0)
            Destroy();
    }

    /// A default value.
    void* Make(const Type* type);
    /// The script value at `index`, converted.
    void* Read(lua_State* L, int index, const Type* type);
    /// Raw storage. Once a value is constructed there, hand it to `Own`.
    void* Allocate(const Type* type);
    void Own(const Type* type, void* address);

private:
    struct Entry {
        void (*destroy)(void*);
        void* address;
    };

    void Add(Entry entry);
    void Destroy();

    alignas(std::max_align_t) char mBuffer[512];
    size_t mUsed = 0;
    Entry mEntries[kCapacity];
    size_t mCount = 0;
};

/// Stores the script value at `index` where `locate` says. A value that does not fit leaves the place as it was.
void Assign(lua_State* L, int index, const Type* type, const std::function<void*()>& locate);

} // namespace Host::Lua
