#pragma once

// What the stored forms of actions and of their items share. Versions are those of the model data file.

#include "files/KeyedTransfer.h"
#include "host/reflect/Type.h"

namespace RUDavado::ActionFormat {

/// The text twin has every line, whatever the version of its file.
inline constexpr uint32_t kTextVersion = UINT32_MAX;

/// A time, volume or pitch, which one version of the file stores in ten-thousandths.
void TransferDecimal(KeyedTransfer& io, const std::string& key, float& value);
/// Whether that version is being read.
bool HasFixedPoint(const KeyedTransfer& io);

/// The hash that follows an action's name. Writers and old files take it from the name; a stored one is believed.
void TransferNameHash(KeyedTransfer& io, const std::string& key, const std::string& name, uint32_t& hash);

/// Leaves `value` alone unless `name` is that of a member.
template <class Enum>
void SetByMemberName(Enum& value, std::string_view name) {
    if (const Enumerator* member = TypeOf<Enum>()->FindEnumerator(name))
        value = static_cast<Enum>(member->value);
}

} // namespace RUDavado::ActionFormat
