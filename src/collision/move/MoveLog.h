#pragma once

#include "collision/move/UECollision.h"
#include "host/text/Format.h"

namespace RUDavado {

/// Adds a line to the move log; "{0}" stands for the first value. Builds no text while the log is off.
template <class... Values>
void LogMove(std::string_view pattern, const Values&... values) {
    if (UECollision::MoveLog)
        UECollision::AddMoveLogMsg(Text::Format(pattern, {Text::FormatArgument(values)...}));
}

} // namespace RUDavado
