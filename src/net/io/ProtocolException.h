#pragma once

#include "core/Prelude.h"

namespace VORN::IO {

/// The peer sent something that ends its session.
class ProtocolException : public Error {
public:
    using Error::Error;
};

} // namespace VORN::IO
