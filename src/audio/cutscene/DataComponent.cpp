/*
 * Keeps a reference to the entry that a data component receives.
 */
#include "audio/cutscene/DataComponent.h"

namespace Morrow::Data {

void DataComponent::InitFromData(const Ref<DataBaseEntry>& entry) {
    Data = entry;
}

} // namespace Morrow::Data
