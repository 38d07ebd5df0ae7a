#pragma once

#include "core/Prelude.h"

namespace UE::Update {

/// Splits a line at each ":" or " : " into at most `mostFields` fields, of which the last takes the rest.
/// Empty fields are kept, and no other blanks are removed.
List<std::string> SplitAtColons(std::string_view line, int mostFields = INT32_MAX);

} // namespace UE::Update
