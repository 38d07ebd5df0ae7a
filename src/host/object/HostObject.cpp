/*
 * Gives each object, copies included, the next id from one atomic counter, starting at 1, and
 * queues retired objects in `World`.
 */
#include "host/object/HostObject.h"

#include "host/object/World.h"

namespace Host {
namespace {

std::atomic<int> gLastInstanceId = 0;

} // namespace

HostObject::HostObject() : mInstanceId(++gLastInstanceId) {}

HostObject::HostObject(const HostObject& other) : Object(other), mName(other.mName), mInstanceId(++gLastInstanceId) {}

void HostObject::Retire() {
    World::Get().retired.Add(this);
    MarkDestroyed();
}

} // namespace Host
