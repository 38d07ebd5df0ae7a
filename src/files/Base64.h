#pragma once

// Standard Base64 (RFC 4648, with padding). Usable from any thread.

#include "core/Prelude.h"

#include <span>
#include <string_view>

namespace RUDavado {

std::string ToBase64(std::span<const uint8_t> bytes);
/// Ignores white space. Throws for anything else that is not Base64.
Bytes FromBase64(std::string_view text);

} // namespace RUDavado
