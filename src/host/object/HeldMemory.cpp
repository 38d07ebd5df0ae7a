#include "host/object/HeldMemory.h"

#include "host/object/MainThread.h"
#include "host/object/Object.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Host {
namespace {

/// Only the main thread reads or writes it.
int64_t gNoted = 0;

/// Filled while the program starts, before any thread is.
std::vector<const std::type_info*>& FreedWhenCollectedClasses() {
    static std::vector<const std::type_info*> classes;
    return classes;
}

} // namespace

void HeldMemory::NoteAllocated(size_t bytes) {
    if (IsMainThread())
        gNoted += static_cast<int64_t>(bytes);
}

int64_t HeldMemory::Noted() {
    return gNoted;
}

int64_t HeldMemory::Take() {
    return std::exchange(gNoted, 0);
}

bool HeldMemory::FreedWhenCollected(const std::type_info& exactClass) {
    FreedWhenCollectedClasses().push_back(&exactClass);
    return true;
}

bool HeldMemory::IsFreedWhenCollected(const Object& object) {
    const std::type_info& exactClass = typeid(object);
    return std::ranges::any_of(FreedWhenCollectedClasses(),
                               [&](const std::type_info* named) { return *named == exactClass; });
}

} // namespace Host
