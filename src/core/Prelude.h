#pragma once

// Included by every header of the engine layer: lets its namespaces use the host's names, and the shared engine
// names, without qualification.

#include "host/object/Basics.h"

namespace RUDavado {
using namespace Host;
}

namespace UEDialog {
using namespace RUDavado;
}

namespace UE::Update {
using namespace RUDavado;
}

namespace UEPlatform {
using namespace RUDavado;
}

namespace HttpProc {
using namespace RUDavado;
}

namespace VORN {
using namespace RUDavado;
}
