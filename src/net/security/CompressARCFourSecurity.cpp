/*
 * Compresses the data of each call against a sliding history and then encrypts the result with
 * RC4. Input is copied into the history behind `histptr` and stays pending until the history is
 * full or `Final` closes the block; `TokenWriter` packs the literals and copies found there into
 * bytes. The history and the key stream continue from call to call, so a receiver needs all
 * outputs, in order.
 */
#include "net/security/CompressARCFourSecurity.h"

#include <bit>

namespace VORN::Common::Security {
namespace {

using namespace Mppc;

class TokenWriter {
public:
    explicit TokenWriter(Bytes& output) : mOutput(output) {}

    void Literal(uint8_t byte) { Put(byte < kHighLiteral.base ? kLowLiteral : kHighLiteral, byte); }

    void Copy(uint32_t offset, uint32_t length) {
        if (offset < kMiddleOffset.base)
            Put(kNearOffset, offset);
        else
            Put(offset < kFarOffset.base ? kMiddleOffset : kFarOffset, offset);
        // A length of 10 has 4 significant bits, so it takes the code with two leading 1 bits:
        // base 8, then 2 in three value bits.
        Put(LengthCode(static_cast<int>(std::bit_width(length)) - 2), length);
    }

    void EndBlock() {
        Put(kNearOffset, CTRL_OFF_EOB);
        PutBits(0, (8 - mBitCount) % 8);
    }

private:
    void Put(const Code& code, uint32_t value) {
        PutBits(code.prefix << code.valueBits | (value - code.base), code.Bits());
    }

    void PutBits(uint32_t bits, int count) {
        // Bits already written out stay above `mBitCount` until they are shifted away, and the
        // cast drops them. At most 7 bits wait here and the longest code has 24, so 32 are enough.
        mBits = mBits << count | bits;
        for (mBitCount += count; mBitCount >= 8; mBitCount -= 8)
            mOutput.Add(static_cast<uint8_t>(mBits >> (mBitCount - 8)));
    }

    Bytes& mOutput;
    uint32_t mBits = 0;
    int mBitCount = 0;
};

} // namespace

uint32_t CompressARCFourSecurity::Compress::MatchLength(uint32_t candidate, uint32_t end) const {
    uint32_t length = 0;
    // The first test rejects table entries at or beyond the current position, such as those left
    // from before a restart. A match may run past `histptr` into the pending bytes, which gives a
    // copy that repeats itself.
    while (candidate < histptr && histptr + length < end && history[candidate + length] == history[histptr + length])
        ++length;
    return length;
}

void CompressARCFourSecurity::Compress::compress_block(Bytes& output) {
    TokenWriter writer(output);
    const uint32_t end = histptr + std::exchange(legacy_in, 0);
    while (end - histptr >= kShortestCopy) {
        const uint32_t candidate = std::exchange(hash[history[histptr]], histptr);
        if (const uint32_t length = MatchLength(candidate, end); length >= kShortestCopy) {
            writer.Copy(histptr - candidate, length);
            histptr += length;
        } else {
            writer.Literal(history[histptr++]);
        }
    }
    while (histptr < end)
        writer.Literal(history[histptr++]);
    writer.EndBlock();
}

Octets& CompressARCFourSecurity::Compress::Update(Octets& data) {
    Bytes output;
    for (std::span<const uint8_t> input = data.View(); !input.empty();) {
        const size_t taken = std::min<size_t>(input.size(), MPPC_HIST_LEN - histptr - legacy_in);
        std::copy_n(input.begin(), taken, history.begin() + histptr + legacy_in);
        input = input.subspan(taken);
        legacy_in += static_cast<uint32_t>(taken);
        if (histptr + legacy_in == MPPC_HIST_LEN) {
            compress_block(output);
            histptr = 0;
        }
    }
    return data.replace(output);
}

Octets& CompressARCFourSecurity::Compress::Final(Octets& data) {
    if (data.get_size() == 0 && legacy_in == 0)
        return data;
    Update(data);
    Bytes lastBlock;
    compress_block(lastBlock);
    return data.Append(lastBlock);
}

Ref<Security> CompressARCFourSecurity::Clone() {
    const Ref<CompressARCFourSecurity> copy = New<CompressARCFourSecurity>(*this);
    // The copied reference still points to the same cipher; without a clone of its own, both
    // objects would advance one key stream.
    copy->arc4 = arc4->Clone();
    return copy;
}

void CompressARCFourSecurity::SetParameter(const Octets& key) {
    arc4->SetParameter(key);
}

Octets& CompressARCFourSecurity::Update(Octets& data) {
    return arc4->Update(compress.Final(data));
}

} // namespace VORN::Common::Security
