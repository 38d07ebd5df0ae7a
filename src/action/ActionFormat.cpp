/*
 * Handles the parts of a stored action whose form depends on the file's version: decimals and the
 * hash that follows a name.
 */
#include "action/ActionFormat.h"

#include "client/RUDavadoUtil.h"
#include "core/UEMathUtil.h"

namespace RUDavado::ActionFormat {
namespace {

constexpr uint32_t kFixedPointVersion = 11;
/// This version stored a hash of another kind, which is of no use now.
constexpr uint32_t kOldHashVersion = 26;
constexpr uint32_t kStoredHashVersion = 27;

} // namespace

bool HasFixedPoint(const KeyedTransfer& io) {
    // True for version 11 alone, as version 12 already passes the second test.
    return io.Since(kFixedPointVersion) && !io.Since(kFixedPointVersion + 1);
}

void TransferDecimal(KeyedTransfer& io, const std::string& key, float& value) {
    if (HasFixedPoint(io)) {
        int32_t units = 0;
        io(key, units);
        value = UEMathUtil::ConvertToFloat(units);
    } else {
        io(key, value);
    }
}

void TransferNameHash(KeyedTransfer& io, const std::string& key, const std::string& name, uint32_t& hash) {
    // Set first, so that reading a file older than version 27 still leaves the computed hash.
    hash = RUDavadoUtil::GetStringHashCode(name);
    if (io.Since(kStoredHashVersion)) {
        io(key, hash);
    } else if (io.Since(kOldHashVersion)) {
        // Version 26 alone gets here; its value goes into a local and is dropped.
        uint32_t dropped = 0;
        io(key, dropped);
    }
}

} // namespace RUDavado::ActionFormat
