#pragma once

#include "net/security/Security.h"

#include <array>

namespace VORN::Common::Security {

/// The RC4 stream cipher. The key stream continues from call to call; encrypting and decrypting are the same.
class ARCFourSecurity : public Security {
public:
    ARCFourSecurity() : Security(ARCFOURSECURITY) {}

    /// The copy has the same permutation, and both indices at 0.
    Ref<Security> Clone() override;
    /// Throws for an empty key.
    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& data) override;

private:
    std::array<uint8_t, 256> perm{};
    uint8_t index1 = 0;
    uint8_t index2 = 0;
};

} // namespace VORN::Common::Security
