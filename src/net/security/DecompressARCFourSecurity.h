#pragma once

#include "net/security/ARCFourSecurity.h"
#include "net/security/Mppc.h"

namespace VORN::Common::Security {

/// Decrypts and then decompresses what the server sends.
class DecompressARCFourSecurity : public Security {
public:
    /// The MPPC decompressor. Its input may be cut at any byte.
    class Decompress {
    public:
        /// Replaces the contents of `data` with all that can be decoded now. A token waits until 8 more bits follow
        /// it, so of a whole block only the end marker stays pending.
        Octets& Update(Octets& data);
        /// True after a token that no compressor writes. What came before it was output; nothing after it is.
        bool IsCorrupt() const { return mOutcome == Outcome::Corrupt; }

    private:
        /// Input is read, and history is written, in words of this size that may overhang the end.
        static constexpr size_t kWordBytes = 8;

        enum class Outcome { BlockEnded, NeedsInput, Corrupt };

        /// Decodes into the history, up to the bit `limit`.
        Outcome DecodeBlock(size_t limit);

        std::array<uint8_t, Mppc::MPPC_HIST_LEN + kWordBytes> history{};
        uint32_t histptr = 0;
        /// Received bytes that are not fully decoded.
        std::vector<uint8_t> legacy_in;
        /// The next unread bit of `legacy_in`.
        size_t mBitPosition = 0;
        Outcome mOutcome = Outcome::NeedsInput;
    };

    DecompressARCFourSecurity() : Security(DECOMPRESSARCFOURSECURITY) {}

    Ref<Security> Clone() override;
    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& data) override;
    bool IsCorrupt() const override { return decompress.IsCorrupt(); }

private:
    Ref<Security> arc4 = New<ARCFourSecurity>();
    Decompress decompress;
};

} // namespace VORN::Common::Security
