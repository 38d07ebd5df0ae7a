#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class RsaProvider;
class Sha1Provider;

/// The signed-file format, and the RSA operations of the content tools. It keeps no state.
///
/// A signed file is UTF-8 text, the marker, and in Base64 the PKCS #1 v1.5 signature of the text's SHA-1 digest.
/// A key text is a `BitStrength` element followed by an `RSAKeyValue` element; a bare key is the latter alone.
///
/// A signature file stands beside the file it signs, which stays as it is: the marker, and in Base64 the PKCS #1 v1.5
/// signature of the SHA-256 digest of the line `SIGNED_ROLE_PREFIX` and the file's role, followed by the signed file's
/// bytes. The role is the name under which the file is published ("version.txt", "config.txt"), so that a signature
/// vouches for no file in any other role.
class UERSA : public Object {
public:
    static constexpr std::string_view BEGIN_ELEMENT_SIGNATURE = "-----BEGIN ELEMENT SIGNATURE-----\n";
    /// Of a signature file, after the name of the file that it signs.
    static constexpr char SIGNATURE_EXTENSION[] = ".sig";
    /// Begins the line that names the role of a file that a signature file signs. Not part of the signature file.
    static constexpr std::string_view SIGNED_ROLE_PREFIX = "signed as ";
    static constexpr std::string_view BEGIN_KEY_FILE_STR = "<BitStrength>";
    static constexpr std::string_view END_KEY_FILE_STR = "</BitStrength>";

    /// Throws when the file cannot be read or its signature is not Base64.
    bool VerifyByText(const std::string& filename, const std::string& keytext);
    /// Logs every error and answers false.
    bool VerifyByTextProvider(const std::string& filename, const std::string& keytext, RsaProvider& provider,
                              Sha1Provider& sha1);
    /// As `VerifyByText`, with the key text in a file.
    bool Verify(const std::string& filename, const std::string& keypath);
    // These take a bare key. They log a cryptographic error and answer false or nothing.
    static bool VerifySignedHash(const Bytes& DataToVerify, const Bytes& SignedData, const std::string& Key);
    bool VerifyHashByProvider(const Bytes& DataToVerify, const Bytes& SignedData, const std::string& Key,
                              RsaProvider& provider, Sha1Provider& sha1);
    static std::optional<Bytes> HashAndSignBytes(const Bytes& DataToSign, const std::string& Key);

    /// The signature file of `content` in `role`, a name without a line break. `key` is a private key text, or a
    /// private key in PEM. Throws on failure.
    static std::string SignatureFileOf(const std::string& role, const Bytes& content, const std::string& key);
    /// Whether `signatureFile` signs `content` in `role` under the public key text. Logs a malformed key or signature
    /// file.
    static bool VerifySignatureFile(const std::string& role, const Bytes& content, const std::string& signatureFile,
                                    const std::string& keytext);
    /// Whether `signatureFile` is of the older form, which signed the bytes alone, and signs `content` so. Such a
    /// signature verifies in no role; this only tells its publisher why.
    static bool IsOfBytesAlone(const Bytes& content, const std::string& signatureFile, const std::string& keytext);

    /// Rewrites the file with a new signature in place of any old one. On failure the file is left as it was.
    static bool Sign(const std::string& filename, const std::string& keypath);
    /// Writes "primary.txt", which only its owner may read, and "public.txt" into the current folder.
    bool CreateAndSaveKeyToFile(int p_currentBitStrength);
    /// Prints a failure to standard output.
    bool saveFile(const std::string& path, const std::string& p_outputString);

    // These answer nothing when the key file is missing or, with a log line, when the RSA step fails.
    std::optional<std::string> Encrypt(const std::string& p_inputString, const std::string& p_strKeyPath);
    std::optional<std::string> Decrypt(const std::string& p_inputString, const std::string& p_strKeyPath);
    // These take a bare key, whose size they do not need to be told. The encrypted text is Base64.
    std::string EncryptString(const std::string& p_inputString, int p_dwKeySize, const std::string& p_xmlString);
    std::string DecryptString(const std::string& inputString, int swKeySize, const std::string& xmlString);
};

} // namespace RUDavado
