#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// The three texts of a server's JSON answer.
struct JsonData {
    std::optional<std::string> code;
    std::optional<std::string> msg;
    std::optional<std::string> en;
};

} // namespace RUDavado
