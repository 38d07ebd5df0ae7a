// Any bytes either load as an attack file or are refused.

#include "attack/data/UEAttackActionData.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto attack = New<UEAttackActionData>();
    if (attack->LoadData(Bytes(data, data + size)))
        New<UEAttackActionData>()->CloneData(attack);
    return 0;
}
