#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Marks an object as cloth. It does nothing by itself.
class UECloth : public Behaviour {};

} // namespace RUDavado
