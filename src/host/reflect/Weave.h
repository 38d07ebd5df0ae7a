// What woven sources are written against. Every engine source includes it, so it includes nothing.
//
// A hooked method hands its arguments to a Call, and then returns either the script's result or that of calling
// itself once more with a pass that lets it through to the body. The idle path so stays one load and one branch.
#pragma once

namespace Host::Weave {

struct Site {
    const char* fullName;
    const char* result;
    bool isStatic;
};

struct Entry;

/// The woven methods of one source.
struct Unit {
    Unit(const Site* sites, unsigned char* modes, unsigned count);

    const Site* sites;
    unsigned char* modes; ///< a HookMode for each site
    unsigned count;
    Entry* entries = nullptr; ///< one for each site, made when a hook is first looked for
    Unit* next;
};

/// The mode of the method that this thread enters next without asking its hook.
[[gnu::tls_model("initial-exec")]] extern __thread const unsigned char* tPass;

[[gnu::always_inline]] inline bool TakePass(const unsigned char* mode) {
    if (tPass != mode)
        return false;
    tPass = nullptr;
    return true;
}

/// Runs a Before or Instead hook when constructed, and an After hook when destroyed.
class Call {
public:
    [[gnu::cold]] Call(Unit& unit, unsigned index, const void* self, void** arguments);
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    [[gnu::cold]] ~Call();

    bool Replaced() const { return mReplaced; }
    void* Result() const { return mResult; }

private:
    bool IsInsideOwnHook() const;
    void RunHandler(unsigned char mode, void* result);
    void Replace();

    Entry* mEntry = nullptr;
    void* mSelf;
    void** mArguments;
    void* mResult = nullptr;
    void* mOwnedResult = nullptr; ///< a Value
    void* mKeptObject = nullptr;  ///< an Object that must outlive the body
    const Call* mOuter = nullptr;
    int mExceptionsBefore = 0;
    bool mReplaced = false;
    bool mRunAfter = false;
};

/// An After hook still sees an argument that was copied.
template <class T>
constexpr decltype(auto) CopyOrMove(T& value) {
    if constexpr (__is_constructible(T, T&))
        return (value);
    else
        return static_cast<T&&>(value);
}

} // namespace Host::Weave

#define UE_WOVEN_IF_HOOKED(index)                                                                                      \
    if (__builtin_expect(__atomic_load_n(gWovenModes + index, __ATOMIC_RELAXED), 0) &&                                 \
        !Host::Weave::TakePass(gWovenModes + index))
