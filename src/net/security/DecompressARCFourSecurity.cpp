/*
 * Decrypts the received bytes and decodes the MPPC tokens in them. `Update` collects input in
 * `legacy_in` and calls `DecodeBlock` until a token is incomplete or invalid; each call writes
 * into the history, and the newly written part is appended to the output. A token that is cut off
 * leaves the position at its start, so it is decoded anew once more input has come. Key stream,
 * history and pending bits carry over, so the input must arrive in order.
 */
#include "net/security/DecompressARCFourSecurity.h"

#include "net/common/ByteOrder.h"

namespace VORN::Common::Security {
namespace {

using namespace Mppc;

constexpr size_t kLookAheadBits = 8;

/// At least 57 bits from `position` on, at the top of the word: more than the longest token.
uint64_t Fetch(const uint8_t* input, size_t position) {
    uint64_t word;
    std::memcpy(&word, input + position / 8, sizeof word);
    return ByteOrder::byteorder_64(word) << position % 8;
}

/// A low literal is its own byte, so a run of them lies in the word as it is. Answers how many lead it, at most 7.
uint32_t CountLowLiterals(uint64_t word) {
    // The mask keeps the top bit of the first 7 bytes, and the added 0x80 ends the count at 56
    // bits, because the eighth byte may hold zeros shifted in by `Fetch`. The bytes 41 42 C3 give
    // 16 leading zeros, hence 2.
    return static_cast<uint32_t>(std::countl_zero((word & 0x8080'8080'8080'8000) | 0x80)) / 8;
}

bool StartsWith(uint64_t word, const Code& code) {
    return word >> (64 - code.prefixBits) == code.prefix;
}

uint32_t ValueOf(uint64_t word, const Code& code) {
    return code.base + (static_cast<uint32_t>(word >> (64 - code.Bits())) & ((1u << code.valueBits) - 1));
}

// Expects literals to be ruled out, so that the word starts with 11 and whatever is neither 110
// nor 1110 must be 1111.
const Code& OffsetCode(uint64_t word) {
    if (StartsWith(word, kFarOffset))
        return kFarOffset;
    return StartsWith(word, kMiddleOffset) ? kMiddleOffset : kNearOffset;
}

/// An offset below the length repeats the pattern. May write up to 7 bytes too many.
void CopyForward(uint8_t* to, uint32_t offset, uint32_t length) {
    constexpr uint32_t kStep = sizeof(uint64_t);
    const uint8_t* from = to - offset;
    // From 8 bytes back, each step reads only bytes that are already final. A smaller offset has
    // to see its own output: offset 1 and length 5 write the previous byte five times.
    if (offset >= kStep) {
        for (uint32_t i = 0; i < length; i += kStep)
            std::memcpy(to + i, from + i, kStep);
    } else {
        for (uint32_t i = 0; i < length; ++i)
            to[i] = from[i];
    }
}

} // namespace

DecompressARCFourSecurity::Decompress::Outcome DecompressARCFourSecurity::Decompress::DecodeBlock(size_t limit) {
    // Local copies stay in registers; the members could be aliased by every byte written.
    const uint8_t* const input = legacy_in.data();
    size_t position = mBitPosition;
    uint32_t written = histptr;
    const auto stop = [&](Outcome outcome) {
        mBitPosition = position;
        histptr = written;
        return outcome;
    };

    while (position + kLowLiteral.Bits() <= limit) {
        const uint64_t word = Fetch(input, position);
        if (StartsWith(word, kLowLiteral)) {
            const auto run = static_cast<uint32_t>(
                std::min<size_t>({CountLowLiterals(word), (limit - position) / 8, MPPC_HIST_LEN - written}));
            // The other two bounds are at least 1 here, so 0 means that the history is full, where
            // only an end marker may follow.
            if (run == 0)
                return stop(Outcome::Corrupt);
            const uint64_t literals = ByteOrder::byteorder_64(word);
            std::memcpy(&history[written], &literals, sizeof literals);
            written += run;
            position += run * 8;
            continue;
        }
        if (StartsWith(word, kHighLiteral)) {
            if (position + kHighLiteral.Bits() > limit)
                return stop(Outcome::NeedsInput);
            if (written == MPPC_HIST_LEN)
                return stop(Outcome::Corrupt);
            history[written++] = static_cast<uint8_t>(ValueOf(word, kHighLiteral));
            position += kHighLiteral.Bits();
            continue;
        }

        const Code& offsetCode = OffsetCode(word);
        const uint32_t offset = ValueOf(word, offsetCode);
        const size_t offsetEnd = position + offsetCode.Bits();
        if (offsetEnd > limit)
            return stop(Outcome::NeedsInput);
        if (offset == CTRL_OFF_EOB) {
            position = (offsetEnd + 7) / 8 * 8;
            return stop(Outcome::BlockEnded);
        }

        const uint64_t lengthWord = word << offsetCode.Bits();
        const int ones = std::countl_one(lengthWord);
        // Zeros behind the received bytes can only shorten the run of 1 bits, so a token that is
        // cut off fails the next check instead of counting as corrupt.
        if (ones > kMostLengthOnes)
            return stop(Outcome::Corrupt);
        const Code lengthCode = LengthCode(ones);
        if (offsetEnd + lengthCode.Bits() > limit)
            return stop(Outcome::NeedsInput);
        const uint32_t length = ValueOf(lengthWord, lengthCode);
        if (offset > written || written + length > MPPC_HIST_LEN)
            return stop(Outcome::Corrupt);
        CopyForward(&history[written], offset, length);
        written += length;
        position = offsetEnd + lengthCode.Bits();
    }
    return stop(Outcome::NeedsInput);
}

Octets& DecompressARCFourSecurity::Decompress::Update(Octets& data) {
    // Returning early for empty data also keeps the limit below from wrapping around when no bytes
    // are pending.
    if (IsCorrupt() || data.get_size() == 0)
        return data.clear();
    legacy_in.insert(legacy_in.end(), data.View().begin(), data.View().end());
    data.clear();

    const size_t pendingBytes = legacy_in.size();
    legacy_in.resize(pendingBytes + kWordBytes);
    do {
        const uint32_t start = histptr;
        mOutcome = DecodeBlock(pendingBytes * 8 - kLookAheadBits);
        data.Append(std::span(history).subspan(start, histptr - start));
        // The compressor restarts at the same point, after the block that fills the history
        // exactly.
        if (mOutcome == Outcome::BlockEnded && histptr == MPPC_HIST_LEN)
            histptr = 0;
    } while (mOutcome == Outcome::BlockEnded);

    legacy_in.resize(pendingBytes);
    // Bytes that were read completely go; up to 7 bits already read of the next one stay counted
    // in `mBitPosition`.
    legacy_in.erase(legacy_in.begin(), legacy_in.begin() + static_cast<std::ptrdiff_t>(mBitPosition / 8));
    mBitPosition %= 8;
    return data;
}

Ref<Security> DecompressARCFourSecurity::Clone() {
    const Ref<DecompressARCFourSecurity> copy = New<DecompressARCFourSecurity>(*this);
    copy->arc4 = arc4->Clone();
    return copy;
}

void DecompressARCFourSecurity::SetParameter(const Octets& key) {
    arc4->SetParameter(key);
}

Octets& DecompressARCFourSecurity::Update(Octets& data) {
    return decompress.Update(arc4->Update(data));
}

} // namespace VORN::Common::Security
