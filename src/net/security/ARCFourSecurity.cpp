#include "net/security/ARCFourSecurity.h"

namespace VORN::Common::Security {

Ref<Security> ARCFourSecurity::Clone() {
    const Ref<ARCFourSecurity> copy = New<ARCFourSecurity>();
    copy->perm = perm;
    return copy;
}

void ARCFourSecurity::SetParameter(const Octets& key) {
    const std::span<const uint8_t> keyBytes = key.View();
    if (keyBytes.empty())
        throw Error("An RC4 key cannot be empty.");
    std::iota(perm.begin(), perm.end(), uint8_t{0});
    uint8_t j = 0;
    for (size_t i = 0; i < perm.size(); ++i) {
        j += perm[i] + keyBytes[i % keyBytes.size()];
        std::swap(perm[i], perm[j]);
    }
    index1 = index2 = 0;
}

Octets& ARCFourSecurity::Update(Octets& data) {
    for (uint8_t& byte : data.View()) {
        index2 += perm[++index1];
        std::swap(perm[index1], perm[index2]);
        byte ^= perm[static_cast<uint8_t>(perm[index1] + perm[index2])];
    }
    return data;
}

} // namespace VORN::Common::Security
