/*
 * Keeps one shared list of raw pointers to lights, each entered on enabling and removed on
 * disabling.
 */
#include "host/render/Light.h"

namespace Host {

namespace {

List<Light*> running;

} // namespace

const List<Light*>& Light::Running() {
    return running;
}

void Light::OnEnable() {
    running.Add(this);
}

void Light::OnDisable() {
    running.Remove(this);
}

} // namespace Host
