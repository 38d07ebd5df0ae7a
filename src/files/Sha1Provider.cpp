/*
 * Hashes a whole block in one call, using a context that is made on first use and initialised
 * again for each digest, so no state carries over.
 */
#include "files/Sha1Provider.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace RUDavado {

Bytes Sha1Provider::Digest(const Bytes& data) {
    if (!mContext)
        mContext = {EVP_MD_CTX_new(), EVP_MD_CTX_free};
    Bytes digest(SHA_DIGEST_LENGTH);
    CheckCrypto(mContext && EVP_DigestInit_ex(mContext.get(), EVP_sha1(), nullptr) &&
                    EVP_DigestUpdate(mContext.get(), data.data(), data.size()) &&
                    EVP_DigestFinal_ex(mContext.get(), digest.data(), nullptr),
                "SHA-1");
    return digest;
}

} // namespace RUDavado
