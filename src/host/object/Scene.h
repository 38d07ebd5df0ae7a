#pragma once

// Everything that a source which works with scene objects usually needs. Headers include only their base class.

#include "host/math/Math.h"
#include "host/object/Behaviour.h"
#include "host/object/Objects.h"
#include "host/object/SceneObject.h"
#include "host/object/Template.h"
#include "host/object/Time.h"
