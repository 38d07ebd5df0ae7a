/*
 * Creates the cipher, digest or pass-through object for a kind given as number or text, and fills
 * octets with random bytes. The text form looks up its position in `kKindNames` and hands that
 * number to the other overload, so the table must keep the order of `Kind`.
 */
#include "net/security/Security.h"

#include "files/CryptoSupport.h"
#include "host/text/Strings.h"
#include "net/security/CompressARCFourSecurity.h"
#include "net/security/DecompressARCFourSecurity.h"
#include "net/security/MD5Hash.h"

#include <openssl/rand.h>

namespace VORN::Common::Security {
namespace {

/// Indexed by kind.
constexpr std::string_view kKindNames[] = {
    "RANDOM",
    "NULLSECURITY",
    "ARCFOURSECURITY",
    "MD5HASH",
    "HMAC_MD5HASH",
    "COMPRESSARCFOURSECURITY",
    "DECOMPRESSARCFOURSECURITY",
};

} // namespace

Ref<Security> Security::Create(const std::string& name) {
    for (int kind = 0; kind < std::ssize(kKindNames); ++kind) {
        // Only the plain decimal form counts: "2" gives the RC4 cipher, while "02" matches
        // nothing.
        if (Text::EqualsIgnoreCase(name, kKindNames[kind]) || name == std::to_string(kind))
            return Create(kind);
    }
    return Create(NULLSECURITY);
}

Ref<Security> Security::Create(int number) {
    switch (number) {
    case RANDOM: return New<Random>();
    case ARCFOURSECURITY: return New<ARCFourSecurity>();
    case MD5HASH: return New<MD5Hash>();
    case HMAC_MD5HASH: return New<HMAC_MD5Hash>();
    case COMPRESSARCFOURSECURITY: return New<CompressARCFourSecurity>();
    case DECOMPRESSARCFOURSECURITY: return New<DecompressARCFourSecurity>();
    // Also serves `NULLSECURITY`, which has no case of its own.
    default: return New<NullSecurity>();
    }
}

Octets& Random::Update(Octets& data) {
    // Octets without storage come back unchanged.
    if (const Ref<SharedBytes> storage = data.get_buffer())
        CheckCrypto(RAND_bytes(storage->bytes.data(), storage->Length()) == 1, "Drawing random bytes");
    return data;
}

} // namespace VORN::Common::Security
