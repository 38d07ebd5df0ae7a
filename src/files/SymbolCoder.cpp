/*
 * Translates between bytes and symbols of a few bits by regrouping the bits in a BitQueue. The
 * decoding table is derived from the encoding table, so each change of symbols must be followed by
 * GenDecodeTable, as GenCodeTable and InterweaveCodeTable do.
 */
#include "files/SymbolCoder.h"

#include "host/math/Random.h"
#include "host/text/Encoding.h"
#include "host/text/Unicode.h"

namespace RUDavado {
namespace {

constexpr int kAsciiCount = 128;
constexpr int kByteBits = 8;

// Keeps the low byte of each UTF-16 unit, so U+0141 becomes 0x41.
Bytes LowBytes(const std::string& text) {
    const std::u16string units = Text::ToUtf16(text);
    Bytes bytes(units.size());
    std::ranges::transform(units, bytes.begin(), [](char16_t unit) { return static_cast<uint8_t>(unit); });
    return bytes;
}

/// Regroups bits, most significant first.
class BitQueue {
public:
    int Count() const { return mCount; }
    void Push(uint32_t value, int width) {
        mBits = mBits << width | value;
        mCount += width;
    }
    // Takes the oldest bits. After pushing the 8 bits of 77, Pop(6) leaves 2 waiting and answers
    // 77 >> 2 = 19. Bits already taken stay above mCount in mBits, and the mask hides them.
    uint32_t Pop(int width) {
        mCount -= width;
        return mBits >> mCount & ((1u << width) - 1);
    }

private:
    uint32_t mBits = 0;
    int mCount = 0;
};

} // namespace

SymbolCoder::SymbolCoder(int bitsPerSymbol, const std::string& alphabet) : mBitsPerSymbol(bitsPerSymbol) {
    GenCodeTable(alphabet);
}

bool SymbolCoder::SetCodeTable(const std::string& symbolstr) {
    return GenCodeTable(symbolstr);
}

bool SymbolCoder::GenCodeTable(const std::string& codechar) {
    Bytes symbols = LowBytes(codechar);
    // Symbols of 6 bits need 64 characters, those of 5 bits need 32.
    if (symbols.Count() != 1 << mBitsPerSymbol)
        return false;
    mEncodeTable = std::move(symbols);
    GenDecodeTable();
    return true;
}

void SymbolCoder::GenDecodeTable() {
    mDecodeTable.resize(kAsciiCount);
    for (int code = 0; code < kAsciiCount; ++code)
        mDecodeTable[code] = mEncodeTable.IndexOf(code);
}

void SymbolCoder::InterweaveCodeTable() {
    // Swapping only reorders the symbols, so none is lost or doubled. Text coded before the
    // shuffle no longer decodes with the new table.
    for (uint8_t& symbol : mEncodeTable)
        std::swap(symbol, mEncodeTable[Random::RangeInt(0, mEncodeTable.Count() - 1)]);
    GenDecodeTable();
}

std::string SymbolCoder::GetCodeTable() const {
    return Encoding::Utf8().Decode(mEncodeTable);
}

Bytes SymbolCoder::EncodeBits(const std::string& source) const {
    Bytes symbols;
    BitQueue bits;
    for (const uint8_t byte : LowBytes(source)) {
        bits.Push(byte, kByteBits);
        while (bits.Count() >= mBitsPerSymbol)
            symbols.Add(mEncodeTable[bits.Pop(mBitsPerSymbol)]);
    }
    // Fills the last symbol with zero bits on the right: one byte in 6-bit symbols leaves 2 bits,
    // which get 4 zeros.
    if (bits.Count() > 0) {
        bits.Push(0, mBitsPerSymbol - bits.Count());
        symbols.Add(mEncodeTable[bits.Pop(mBitsPerSymbol)]);
    }
    return symbols;
}

SymbolCoder::Decoded SymbolCoder::DecodeBits(const std::string& coded) const {
    Decoded decoded;
    BitQueue bits;
    for (const uint8_t character : LowBytes(coded)) {
        if (character == EQUAL_SIGN) {
            decoded.padded = true;
            break;
        }
        if (character >= kAsciiCount)
            throw Error("A coded text holds a character outside ASCII.");
        // Lets line breaks and blanks stand between symbols, as long as the table does not use
        // them.
        if (mDecodeTable[character] == INVALID_IDX)
            continue;
        ++decoded.symbolCount;
        bits.Push(static_cast<uint32_t>(mDecodeTable[character]), mBitsPerSymbol);
        // One check is enough for symbols of up to 8 bits: at most 7 bits wait before a push, so
        // two full bytes never gather. Fewer than 8 bits left at the end are the encoder's filling
        // and are dropped.
        if (bits.Count() >= kByteBits)
            Text::AppendUtf8(decoded.text, bits.Pop(kByteBits));
    }
    return decoded;
}

} // namespace RUDavado
