#pragma once

// The vocabulary of nearly every header: counted references, containers, callbacks and marks.

#include "host/object/Delegate.h"
#include "host/object/List.h"
#include "host/object/Markers.h"
#include "host/object/OrderedMap.h"
#include "host/object/Out.h"
#include "host/object/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Host {

class Behaviour;
class Component;
class SceneObject;
class Transform;

} // namespace Host
