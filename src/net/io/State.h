#pragma once

#include "core/Prelude.h"

#include <unordered_set>

namespace VORN::IO {

/// What a session may receive, and how long it may stay quiet. It never changes, so any thread may read it.
class UE_SCRIPT State : public Object {
public:
    /// New sessions start from a copy of it; none can be made until it is set. Main thread only.
    static inline Ref<State> InitState;

    /// A negative `timeSec` means no limit.
    State(int64_t timeSec, const List<int64_t>& types);

    bool TypePolicy(uint32_t type) const;
    /// Whether a quiet time of `elapsed` seconds is allowed.
    bool TimePolicy(int64_t elapsed) const;

private:
    std::unordered_set<uint32_t> prtclSet;
    int64_t timeoutSeconds;
};

} // namespace VORN::IO
