#pragma once

#include "files/SymbolCoder.h"

namespace RUDavado {

/// Base32 without padding. The table starts as the alphabet of RFC 4648.
class Base32Coder : public SymbolCoder {
public:
    Base32Coder();
    /// The coder that the process shares.
    static Ref<Base32Coder> Get();

    std::string Encode(const std::string& source) const;
    /// Throws when the text ends, without "=", after a number of symbols that no encoding gives.
    std::string Decode(const std::string& coded) const;
    const List<int>& GetDecodeTable() const { return mDecodeTable; }
};

} // namespace RUDavado
