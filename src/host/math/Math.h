#pragma once

// The everyday value types. Curves, gradients and the random source are included on their own.

#include "host/math/Bounds.h"
#include "host/math/Color.h"
#include "host/math/Color32.h"
#include "host/math/Matrix4x4.h"
#include "host/math/Plane.h"
#include "host/math/Quaternion.h"
#include "host/math/Ray.h"
#include "host/math/Rect.h"
#include "host/math/Scalar.h"
#include "host/math/Vector2.h"
#include "host/math/Vector3.h"
#include "host/math/Vector4.h"
