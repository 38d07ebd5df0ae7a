#pragma once

#include "host/object/Basics.h"

#include <memory>

namespace Host {

class Collider;
class RigidBody;

/// The physics library's world. It exists only while a rigid body is enabled, so that a game without any pays
/// nothing for its colliders. Private to this folder; main thread only.
class Simulation {
public:
    static void Add(RigidBody& body);
    static void Remove(RigidBody& body);
    /// One fixed step: mirrors the scene, simulates, and moves the transforms.
    static void Step();

private:
    struct Parts;
    struct Proxy;
    struct State;

    static std::unique_ptr<Proxy> MakeProxy(State& state, const SceneObject& object, const Parts& parts);
    static void Push(Proxy& proxy, const SceneObject& object, const Parts& parts);
    static void Pull(Proxy& proxy, RigidBody& body);

    static List<RigidBody*> msBodies;
    static std::unique_ptr<State> msState;
};

} // namespace Host
