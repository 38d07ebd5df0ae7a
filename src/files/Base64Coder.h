#pragma once

#include "files/SymbolCoder.h"

namespace RUDavado {

/// Base64 of texts with a replaceable table, which starts as the alphabet of RFC 4648. For bytes see files/Base64.h.
class Base64Coder : public SymbolCoder {
public:
    Base64Coder();
    /// The coder that the process shares.
    static Ref<Base64Coder> Get();

    std::string Encode(const std::string& source) const;
    /// Throws when the text ends inside a group without "=".
    std::string Decode(const std::string& coded) const;
};

} // namespace RUDavado
