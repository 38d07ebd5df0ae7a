#pragma once

#include "net/security/ARCFourSecurity.h"
#include "net/security/Mppc.h"

namespace VORN::Common::Security {

/// Compresses and then encrypts, as the server does with what it sends.
class CompressARCFourSecurity : public Security {
public:
    /// The MPPC compressor. Both operations replace the contents of `data` with their output.
    class Compress {
    public:
        /// Compresses only what fills the history; the rest stays pending.
        Octets& Update(Octets& data);
        /// Leaves nothing pending.
        Octets& Final(Octets& data);

    private:
        /// Appends the pending bytes to `output` as one block.
        void compress_block(Bytes& output);
        uint32_t MatchLength(uint32_t candidate, uint32_t end) const;

        std::array<uint8_t, Mppc::MPPC_HIST_LEN> history{};
        /// Where the pending bytes start.
        uint32_t histptr = 0;
        /// For each byte value, where it last started a step. A stale entry only fails to match.
        std::array<uint32_t, 256> hash{};
        /// How many bytes are pending.
        uint32_t legacy_in = 0;
    };

    CompressARCFourSecurity() : Security(COMPRESSARCFOURSECURITY) {}

    Ref<Security> Clone() override;
    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& data) override;

private:
    Ref<Security> arc4 = New<ARCFourSecurity>();
    Compress compress;
};

} // namespace VORN::Common::Security
