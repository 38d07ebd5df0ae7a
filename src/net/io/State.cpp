#include "net/io/State.h"

namespace VORN::IO {

State::State(int64_t timeSec, const List<int64_t>& types) : timeoutSeconds(timeSec) {
    for (const int64_t type : types)
        prtclSet.insert(static_cast<uint32_t>(type));
}

bool State::TypePolicy(uint32_t type) const {
    return prtclSet.contains(type);
}

bool State::TimePolicy(int64_t elapsed) const {
    return timeoutSeconds < 0 || elapsed < timeoutSeconds;
}

} // namespace VORN::IO
