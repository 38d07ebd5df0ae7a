#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// What the Base32 and Base64 coders share: a replaceable table of symbols, each standing for a few bits.
/// A character of plain text counts as one byte, its low 8 bits. One thread at a time.
class SymbolCoder : public Object {
public:
    static constexpr int INVALID_IDX = -1;
    static constexpr uint32_t INVALID_U_IDX = 4294967295;
    static constexpr char EQUAL_SIGN = '=';

    bool SetCodeTable(const std::string& symbolstr);
    /// Answers false, and keeps the table, unless there is exactly one character for each value.
    bool GenCodeTable(const std::string& codechar);
    void GenDecodeTable();
    /// Shuffles the symbols.
    void InterweaveCodeTable();
    std::string GetCodeTable() const;

protected:
    struct Decoded {
        std::string text;
        int symbolCount = 0;
        bool padded = false;
    };

    /// `alphabet` holds 2 to the power of `bitsPerSymbol` symbols.
    SymbolCoder(int bitsPerSymbol, const std::string& alphabet);

    /// Writes no padding.
    Bytes EncodeBits(const std::string& source) const;
    /// Skips what is no symbol and stops at "=". Throws for a character whose low 8 bits are not ASCII.
    Decoded DecodeBits(const std::string& coded) const;

    /// The value of each ASCII character, or `INVALID_IDX`.
    List<int> mDecodeTable;

private:
    int mBitsPerSymbol;
    Bytes mEncodeTable;
};

} // namespace RUDavado
