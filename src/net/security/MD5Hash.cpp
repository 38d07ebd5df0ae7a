/*
 * Computes MD5 digests and the HMAC built on them. `Update` only collects bytes; `Final` hashes
 * the collection and empties it. The keyed variant puts its padded key in front of the message, so
 * it needs `SetParameter` before the first `Update`.
 */
#include "net/security/MD5Hash.h"

#include "files/CryptoSupport.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

namespace VORN::Common::Security {
namespace {

constexpr size_t kBlockBytes = 64;
constexpr uint8_t kInnerPad = 0x36;
constexpr uint8_t kOuterPad = 0x5C;

Bytes Md5(std::span<const uint8_t> data) {
    Bytes digest(MD5_DIGEST_LENGTH);
    CheckCrypto(EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr), "MD5");
    return digest;
}

// A key of 80 bytes becomes its 16-byte digest and 48 zeros; one of up to 64 bytes is only filled
// up with zeros.
Bytes PadKey(const Octets& key, uint8_t pad) {
    Bytes block = key.View().size() > kBlockBytes ? Md5(key.View()) : key.get_bytes();
    block.resize(kBlockBytes);
    for (uint8_t& byte : block)
        byte ^= pad;
    return block;
}

} // namespace

Ref<Octets> MD5Hash::Digest(const Octets& data) {
    try {
        return New<Octets>(Md5(data.View()));
    } catch (const CryptoError&) {
        return New<Octets>();
    }
}

Ref<Security> MD5Hash::Clone() {
    return New<MD5Hash>(*this);
}

Octets& MD5Hash::Update(Octets& data) {
    context.AddRange(data.get_bytes());
    return data;
}

Octets& MD5Hash::Final(Octets& digest) {
    return digest.replace(Md5(std::exchange(context, {})));
}

Ref<Security> HMAC_MD5Hash::Clone() {
    return New<HMAC_MD5Hash>(*this);
}

void HMAC_MD5Hash::SetParameter(const Octets& key) {
    Octets innerPad(PadKey(key, kInnerPad));
    md5hash.Update(innerPad);
    k_opad = PadKey(key, kOuterPad);
}

Octets& HMAC_MD5Hash::Update(Octets& data) {
    return md5hash.Update(data);
}

Octets& HMAC_MD5Hash::Final(Octets& digest) {
    // `digest` then holds 64 pad bytes and the 16 bytes of the inner digest, and these 80 are
    // hashed again.
    md5hash.Final(digest).insert(0, k_opad);
    return digest.replace(Md5(digest.View()));
}

} // namespace VORN::Common::Security
