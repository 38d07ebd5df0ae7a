#include "host/object/World.h"

#include "host/object/Objects.h"
#include "host/object/Time.h"

namespace Host {

World& World::Get() {
    // Never destroyed: static references may let go of their assets after it would have been.
    static auto* world = new World;
    return *world;
}

void World::DestroyDue() {
    for (int i = 0; i < doomed.Count(); ++i) {
        if (doomed[i].gameSeconds <= Time::GameSeconds())
            Objects::DestroyNow(std::exchange(doomed[i].object, nullptr));
    }
    doomed.RemoveAll([](const Doomed& entry) { return !entry.object; });
}

void World::FreeRetired() {
    // Freeing a component may free a template, which retires its own tree.
    while (!retired.empty())
        std::exchange(retired, {}).Clear();
}

} // namespace Host
