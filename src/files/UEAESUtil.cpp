/*
 * Runs AES over a whole buffer in one call, with the key and IV read from the static settings each
 * time. Both directions share RunCipher, which makes its own context per call and differs only in
 * the `encrypt` flag.
 */
#include "files/UEAESUtil.h"

#include "files/CryptoSupport.h"

#include <openssl/evp.h>

namespace RUDavado {
namespace {

constexpr size_t kBlockBytes = 16;

// The key length alone selects the AES variant.
const EVP_CIPHER* CipherForKey(const std::string& key) {
    switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptoError("UEAESUtil.KEY must be set to 16, 24 or 32 bytes.");
    }
}

Bytes RunCipher(const Bytes& input, bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(UEAESUtil::KEY);
    // The library is given only a pointer and reads 16 bytes from it, so the length has to be
    // checked here.
    if (UEAESUtil::IV.size() != kBlockBytes)
        throw CryptoError("UEAESUtil.IV must be set to 16 bytes.");

    const CryptoPointer<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const uint8_t*>(UEAESUtil::KEY.data());
    // Padding adds 1 to 16 bytes: 15 bytes encrypt to 16, and 16 encrypt to 32.
    Bytes output(input.size() + kBlockBytes);
    int bodyLength = 0;
    int tailLength = 0;
    CheckCrypto(context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key, UEAESUtil::IV.data(), encrypt) &&
                    EVP_CipherUpdate(context.get(), output.data(), &bodyLength, input.data(), input.Count()) &&
                    EVP_CipherFinal_ex(context.get(), output.data() + bodyLength, &tailLength),
                encrypt ? "AES encryption" : "AES decryption");
    output.resize(static_cast<size_t>(bodyLength + tailLength));
    return output;
}

} // namespace

Bytes UEAESUtil::AESEncrypt(const Bytes& plainBytes) {
    return RunCipher(plainBytes, true);
}

Bytes UEAESUtil::AESDecrypt(const Bytes& cipherText) {
    return RunCipher(cipherText, false);
}

} // namespace RUDavado
