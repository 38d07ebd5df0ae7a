/*
 * Keeps one OpenSSL RSA key and runs signing, verification and encryption with it. GenerateKey,
 * LoadKey and LoadPemKey fill mKey, and each operation then starts a fresh context on that key, so
 * nothing but the key lasts between calls. Both load methods drop the old key before reading, so
 * after a failed load the operations throw until another key is set. One table of numbers drives
 * both LoadKey and SaveKey, which keeps the two directions of the XML form in step.
 */
#include "files/RsaProvider.h"

#include "files/Base64.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

namespace RUDavado {
namespace {

/// One big-endian number of a key: its element in the XML form, and its name in the library.
struct KeyNumber {
    const char* element;
    const char* parameter;
};

// The order matters: the two public numbers come first, because NumbersOfKey cuts a public key off
// the front of the table.
constexpr KeyNumber kKeyNumbers[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    {"D", OSSL_PKEY_PARAM_RSA_D},
};
constexpr size_t kPublicNumbers = 2;

// Views the static table without copying it: all 8 entries for a private key, the first 2 for a
// public one.
std::span<const KeyNumber> NumbersOfKey(bool includePrivate) {
    return std::span(kKeyNumbers).first(includePrivate ? std::size(kKeyNumbers) : kPublicNumbers);
}

CryptoPointer<BIGNUM> ReadNumber(pugi::xml_node key, const char* element) {
    Bytes bytes;
    try {
        bytes = FromBase64(key.child_value(element));
    } catch (const Error&) {
        // Turned into a CryptoError, the one type that callers of this class are promised.
        throw CryptoError(fmt::format("The {} of the RSA key is not Base64.", element));
    }
    // pugixml gives an empty text for a missing element, not an error, so an absent number has to
    // be noticed by its lack of bytes.
    if (bytes.empty())
        throw CryptoError(fmt::format("The RSA key has no {}.", element));
    // The clearing free wipes the number from memory, which matters for the private ones.
    return {BN_bin2bn(bytes.data(), bytes.Count(), nullptr), BN_clear_free};
}

using Context = CryptoPointer<EVP_PKEY_CTX>;

Context StartOperation(EVP_PKEY* key, int (*start)(EVP_PKEY_CTX*)) {
    if (!key)
        throw CryptoError("No RSA key is loaded.");
    Context context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    // The order is fixed: a null context must stop the chain before `start`, and the library
    // accepts a padding only once an operation has been started on the context.
    CheckCrypto(context && start(context.get()) > 0 &&
                    EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0,
                "Starting an RSA operation");
    return context;
}

Context StartSignature(EVP_PKEY* key, int (*start)(EVP_PKEY_CTX*)) {
    Context context = StartOperation(key, start);
    // With the digest type set, the library puts the SHA-1 identifier into the signed block and
    // refuses to sign input that is not 20 bytes long.
    CheckCrypto(EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha1()) > 0, "Choosing SHA-1");
    return context;
}

using Operation = int (*)(EVP_PKEY_CTX*, unsigned char*, size_t*, const unsigned char*, size_t);

// Calls the operation twice: without an output it only reports the room needed, and with one it
// does the work.
Bytes RunOperation(const Context& context, Operation operation, const Bytes& input, const char* name) {
    size_t length = 0;
    CheckCrypto(operation(context.get(), nullptr, &length, input.data(), input.size()) > 0, name);
    Bytes output(length);
    CheckCrypto(operation(context.get(), output.data(), &length, input.data(), input.size()) > 0, name);
    // The first length is an upper bound. Decrypting a 5-byte text with a 2048-bit key may reserve
    // 256 bytes, and the second call then lowers the length to 5.
    output.resize(length);
    return output;
}

using DigestContext = CryptoPointer<EVP_MD_CTX>;

/// `start` is the signing or the verifying start of the library.
template <class Start>
DigestContext StartSha256(EVP_PKEY* key, Start start) {
    if (!key)
        throw CryptoError("No RSA key is loaded.");
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Set by `start` and owned by the digest context, so it must not be freed here.
    EVP_PKEY_CTX* operation = nullptr;
    CheckCrypto(context && start(context.get(), &operation, EVP_sha256(), nullptr, key) > 0 &&
                    EVP_PKEY_CTX_set_rsa_padding(operation, RSA_PKCS1_PADDING) > 0,
                "Starting an RSA signature");
    return context;
}

} // namespace

void RsaProvider::GenerateKey(int bits) {
    // A negative size becomes 0, which the library refuses; cast directly, -1 would turn into
    // 4294967295. The previous key is replaced even when generation fails.
    mKey = {EVP_RSA_gen(static_cast<unsigned>(std::max(bits, 0))), EVP_PKEY_free};
    CheckCrypto(mKey != nullptr, "Making an RSA key");
}

void RsaProvider::LoadKey(const std::string& xml) {
    Clear();
    pugi::xml_document document;
    const bool wellFormed = document.load_buffer(xml.data(), xml.size());
    const pugi::xml_node element = document.child("RSAKeyValue");
    if (!wellFormed || !element)
        throw CryptoError("The RSA key is not an RSAKeyValue element.");
    // The presence of this element alone decides the kind of key. Once it is there, all 8 numbers
    // are required, since ReadNumber throws for a missing one.
    const bool isPrivate = element.child("D");

    // The builder only points at the numbers.
    std::vector<CryptoPointer<BIGNUM>> numbers;
    const CryptoPointer<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    for (const KeyNumber& number : NumbersOfKey(isPrivate)) {
        // Growth of the vector moves the owning pointers but not the numbers themselves, so the
        // addresses given to the builder stay valid.
        numbers.push_back(ReadNumber(element, number.element));
        CheckCrypto(builder && OSSL_PARAM_BLD_push_BN(builder.get(), number.parameter, numbers.back().get()),
                    "Reading an RSA key");
    }

    // Copies the numbers into a block of its own, so they have to live until this call and no
    // longer.
    const CryptoPointer<OSSL_PARAM> parameters(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const Context context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    // Has to agree with the numbers pushed above: a key pair for the full table, a public key for
    // its first two entries.
    const int selection = isPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    EVP_PKEY* key = nullptr;
    CheckCrypto(parameters && context && EVP_PKEY_fromdata_init(context.get()) > 0 &&
                    EVP_PKEY_fromdata(context.get(), &key, selection, parameters.get()) > 0,
                "Reading an RSA key");
    mKey = {key, EVP_PKEY_free};
}

void RsaProvider::LoadPemKey(const std::string& pem) {
    Clear();
    // The BIO reads the characters of `pem` in place, so the string must outlive it.
    const CryptoPointer<BIO> text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free_all);
    // Matches the end of both "BEGIN PRIVATE KEY-----" and "BEGIN RSA PRIVATE KEY-----". Anything
    // else is read as a public key.
    const bool isPrivate = pem.find("PRIVATE KEY-----") != std::string::npos;
    EVP_PKEY* key = nullptr;
    if (text)
        key = isPrivate ? PEM_read_bio_PrivateKey(text.get(), nullptr, nullptr, nullptr)
                        : PEM_read_bio_PUBKEY(text.get(), nullptr, nullptr, nullptr);
    CheckCrypto(key != nullptr, "Reading a PEM key");
    // Ownership passes before the type check, so that Clear frees a key of another kind.
    mKey = {key, EVP_PKEY_free};
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        Clear();
        throw CryptoError("The PEM key is not an RSA key.");
    }
}

std::string RsaProvider::SaveKey(bool includePrivate) const {
    std::string elements;
    for (const KeyNumber& number : NumbersOfKey(includePrivate)) {
        // Must start as null: the library then allocates the number, and this method has to free
        // it.
        BIGNUM* found = nullptr;
        // Also throws when no key is loaded, or when private numbers are asked of a public key.
        CheckCrypto(mKey && EVP_PKEY_get_bn_param(mKey.get(), number.parameter, &found), "Writing an RSA key");
        const CryptoPointer<BIGNUM> value(found, BN_clear_free);
        // The shortest form, without leading zero bytes: 65537 takes the 3 bytes 01 00 01 and is
        // written as "AQAB".
        Bytes bytes(static_cast<size_t>(BN_num_bytes(value.get())));
        BN_bn2bin(value.get(), bytes.data());
        elements += fmt::format("<{0}>{1}</{0}>", number.element, ToBase64(bytes));
    }
    return "<RSAKeyValue>" + elements + "</RSAKeyValue>";
}

Bytes RsaProvider::SignSha1Digest(const Bytes& digest) const {
    return RunOperation(StartSignature(mKey.get(), EVP_PKEY_sign_init), EVP_PKEY_sign, digest, "RSA signing");
}

bool RsaProvider::VerifySha1Digest(const Bytes& digest, const Bytes& signature) const {
    const Context context = StartSignature(mKey.get(), EVP_PKEY_verify_init);
    const int result = EVP_PKEY_verify(context.get(), signature.data(), signature.size(), digest.data(), digest.size());
    // A mismatch leaves entries in OpenSSL's error queue for this thread; they are dropped so that
    // a later failure does not report them.
    ERR_clear_error();
    // Zero means a mismatch and a negative result an error in the check; both answer false. A
    // missing key has already thrown above.
    return result == 1;
}

Bytes RsaProvider::SignSha256(const Bytes& data) const {
    const DigestContext context = StartSha256(mKey.get(), EVP_DigestSignInit);
    size_t length = 0;
    // Without a buffer this only asks for the signature size; the next call hashes the data and
    // signs.
    CheckCrypto(EVP_DigestSign(context.get(), nullptr, &length, data.data(), data.size()) > 0, "RSA signing");
    Bytes signature(length);
    CheckCrypto(EVP_DigestSign(context.get(), signature.data(), &length, data.data(), data.size()) > 0, "RSA signing");
    signature.resize(length);
    return signature;
}

bool RsaProvider::VerifySha256(const Bytes& data, const Bytes& signature) const {
    const DigestContext context = StartSha256(mKey.get(), EVP_DigestVerifyInit);
    const int result = EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(), data.size());
    ERR_clear_error();
    return result == 1;
}

// The padding takes at least 11 bytes, so a 2048-bit key encrypts at most 256 - 11 = 245 bytes in
// one call; longer input throws.
Bytes RsaProvider::Encrypt(const Bytes& plain) const {
    return RunOperation(StartOperation(mKey.get(), EVP_PKEY_encrypt_init), EVP_PKEY_encrypt, plain, "RSA encryption");
}

// Needs the private numbers; with only a public key loaded this throws.
Bytes RsaProvider::Decrypt(const Bytes& encrypted) const {
    return RunOperation(StartOperation(mKey.get(), EVP_PKEY_decrypt_init), EVP_PKEY_decrypt, encrypted,
                        "RSA decryption");
}

} // namespace RUDavado
