/*
 * Signs and verifies files with RSA and converts texts with keys kept in key files. In one format
 * the signature is part of the file: the text before the marker is digested with SHA-1 and the
 * text after it is the signature. In the other the signature stands in a separate text and covers
 * a role line and the file's raw bytes with SHA-256. A key text loses its BitStrength element
 * before the provider gets the key. Most checks turn a bad key or signature into a logged false,
 * while SignatureFileOf and VerifyByText let errors out to the caller.
 */
#include "files/UERSA.h"

#include "core/UELogMan.h"
#include "files/Base64.h"
#include "files/RUDavadoFileUtil.h"
#include "files/RsaProvider.h"
#include "files/Sha1Provider.h"
#include "files/TextValue.h"
#include "host/object/MainThread.h"
#include "host/stream/DiskStream.h"
#include "host/system/FileIo.h"
#include "host/text/Encoding.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

constexpr char kPrivateKeyFile[] = "primary.txt";
constexpr char kPublicKeyFile[] = "public.txt";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

/// Throws for a missing file.
std::string ReadTextFile(const std::string& path) {
    return Encoding::Utf8().DecodeFile(RUDavadoFileUtil::ReadAllBytes(path));
}

// A key text cut in two: "<BitStrength>2048</BitStrength><RSAKeyValue>..." gives the bitStrength
// "2048" and a bareKey that begins at "<RSAKeyValue>".
struct KeyText {
    std::string bitStrength;
    std::string bareKey;
};

KeyText SplitKeyText(const std::string& text) {
    const size_t end = text.find(UERSA::END_KEY_FILE_STR);
    if (end == std::string::npos)
        throw CryptoError("The key text does not start with its BitStrength element.");
    // Only the closing tag is required. The opening one is simply removed from whatever stands
    // before it.
    return {Text::Replace(text.substr(0, end), UERSA::BEGIN_KEY_FILE_STR, ""),
            text.substr(end + UERSA::END_KEY_FILE_STR.size())};
}

struct SignedFile {
    Bytes content;
    /// Empty when the file has no marker.
    std::string signature;
};

// Cuts at the first marker: "a=1", the marker and "QUJD" give the content "a=1" and the signature
// "QUJD". The content is encoded again from the decoded text, and Sign and CheckFile both read
// through here, so they digest the same bytes.
SignedFile ReadSignedFile(const std::string& path) {
    const std::string text = ReadTextFile(path);
    const size_t marker = text.find(UERSA::BEGIN_ELEMENT_SIGNATURE);
    // Without a marker the position is npos, and the substring is then the whole text.
    SignedFile file{Encoding::Utf8().Encode(text.substr(0, marker)), {}};
    if (marker != std::string::npos)
        file.signature = text.substr(marker + UERSA::BEGIN_ELEMENT_SIGNATURE.size());
    return file;
}

/// A PEM key as `openssl` writes it, or a key text.
void LoadAnyKey(RsaProvider& provider, const std::string& text) {
    // A key text is XML around Base64, which has no hyphens, so this header tells the two forms
    // apart.
    if (text.find("-----BEGIN") != std::string::npos)
        provider.LoadPemKey(text);
    else
        provider.LoadKey(SplitKeyText(text).bareKey);
}

/// What a signature file signs: the line that names the role, then the file's bytes.
Bytes InRole(const std::string& role, const Bytes& content) {
    // A line break would blur where the role ends: role "a" with content "b", line feed, "c" would
    // give the same bytes as a role of "a", line feed, "b" with content "c".
    if (role.empty() || role.find_first_of("\r\n") != std::string::npos)
        throw CryptoError("A signed file's role is a name on one line, and \"" + role + "\" is none.");
    // For the role "config.txt" and the content "x=1" the signed bytes are the line "signed as
    // config.txt", its line feed, and "x=1".
    Bytes signedBytes = Encoding::Utf8().Encode(fmt::format("{}{}\n", UERSA::SIGNED_ROLE_PREFIX, role));
    signedBytes.AddRange(content);
    return signedBytes;
}

/// Whether the signature file signs exactly `signedBytes`.
bool VerifyAsSigned(const Bytes& signedBytes, const std::string& signatureFile, const std::string& keytext) {
    // A copy, because the mark is cut off it. The view below points into this string, so it must
    // stay unchanged once the view is made.
    std::string text = signatureFile;
    // The array's size counts its closing zero, so 4 - 1 = 3 bytes are erased.
    if (text.starts_with(kUtf8Mark))
        text.erase(0, std::size(kUtf8Mark) - 1);
    // The marker's line may also end as a file saved on Windows ends it; the Base64 text ignores white space anyway.
    std::string_view rest = text;
    const std::string_view markerLine =
        UERSA::BEGIN_ELEMENT_SIGNATURE.substr(0, UERSA::BEGIN_ELEMENT_SIGNATURE.size() - 1);
    if (!rest.starts_with(markerLine))
        return false;
    rest.remove_prefix(markerLine.size());
    if (rest.starts_with('\r'))
        rest.remove_prefix(1);
    // The marker must be a whole line. Without this test, text that runs on after it would be
    // taken for Base64.
    if (!rest.starts_with('\n'))
        return false;
    rest.remove_prefix(1);
    // Splitting the key text, loading the key and decoding the Base64 may all throw on malformed
    // input, so they share this block and end in false.
    try {
        RsaProvider provider;
        provider.LoadKey(SplitKeyText(keytext).bareKey);
        return provider.VerifySha256(signedBytes, FromBase64(rest));
    } catch (const std::exception& error) {
        UELogMan::LogException(error, !IsMainThread());
        return false;
    }
}

/// `verify` takes the content, the signature and the bare key.
template <class Verifier>
bool CheckFile(const std::string& path, const std::string& keyText, Verifier verify) {
    const SignedFile file = ReadSignedFile(path);
    // A file without a marker stops here, before its key is split or its signature decoded. A file
    // with nothing before the marker fails too.
    if (file.content.empty() || file.signature.empty() || keyText.empty())
        return false;
    // Errors of the key split and of the Base64 text are not caught here. VerifyByText passes them
    // on, and VerifyByTextProvider logs them.
    return verify(file.content, FromBase64(file.signature), SplitKeyText(keyText).bareKey);
}

/// `convert` takes the key's size and the bare key.
template <class Conversion>
std::optional<std::string> ConvertWithKeyFile(const std::string& keyPath, Conversion convert) {
    if (!RUDavadoFileUtil::FileExists(keyPath))
        return std::nullopt;
    // Reading and splitting the key stand outside the block below, so a key file without a
    // BitStrength element throws to the caller. Only a failing conversion becomes an empty answer.
    const KeyText key = SplitKeyText(ReadTextFile(keyPath));
    const int bits = TextValue::Parse<int>(key.bitStrength);
    try {
        return convert(bits, key.bareKey);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return std::nullopt;
    }
}

/// Done before a secret is written, so that it is never readable by others.
bool MakeOwnerOnlyFile(const std::string& path) {
    using std::filesystem::perms;
    try {
        // Opened and closed at once, just to have the file exist with narrow permissions before
        // CreateAndSaveKeyToFile puts the key in it.
        DiskStream(path, FileDisposition::KeepOrNew, FileDirection::Write, DiskStream::kOwnerOnlyPermissions).Close();
        // The permissions given on opening shape a new file only. A file left from an earlier run
        // gets them here.
        std::filesystem::permissions(path, perms::owner_read | perms::owner_write);
        return true;
    } catch (const std::exception& error) {
        fmt::print("{}\n", error.what());
        return false;
    }
}

} // namespace

bool UERSA::VerifyByText(const std::string& filename, const std::string& keytext) {
    return CheckFile(filename, keytext, &UERSA::VerifySignedHash);
}

bool UERSA::VerifyByTextProvider(const std::string& filename, const std::string& keytext, RsaProvider& provider,
                                 Sha1Provider& sha1) {
    // Cryptographic errors already end in VerifyHashByProvider. This block takes the rest, such as
    // an unreadable file or a malformed key text.
    try {
        return CheckFile(filename, keytext, [&](const Bytes& content, const Bytes& signature, const std::string& key) {
            return VerifyHashByProvider(content, signature, key, provider, sha1);
        });
    } catch (const std::exception& error) {
        UELogMan::LogException(error, !IsMainThread());
        return false;
    }
}

bool UERSA::Verify(const std::string& filename, const std::string& keypath) {
    return VerifyByText(filename, ReadTextFile(keypath));
}

bool UERSA::VerifySignedHash(const Bytes& DataToVerify, const Bytes& SignedData, const std::string& Key) {
    RsaProvider provider;
    Sha1Provider sha1;
    // The check is an instance method, so this static one needs an object. A temporary will do
    // because UERSA has no fields.
    return New<UERSA>()->VerifyHashByProvider(DataToVerify, SignedData, Key, provider, sha1);
}

bool UERSA::VerifyHashByProvider(const Bytes& DataToVerify, const Bytes& SignedData, const std::string& Key,
                                 RsaProvider& provider, Sha1Provider& sha1) {
    try {
        // The provider may come from the caller and serve many files, so the key is loaded for
        // each check instead of being taken as already there.
        provider.LoadKey(Key);
        return provider.VerifySha1Digest(sha1.Digest(DataToVerify), SignedData);
    } catch (const CryptoError& error) {
        UELogMan::LogException(error, !IsMainThread());
        return false;
    }
}

std::optional<Bytes> UERSA::HashAndSignBytes(const Bytes& DataToSign, const std::string& Key) {
    try {
        RsaProvider provider;
        provider.LoadKey(Key);
        return provider.SignSha1Digest(Sha1Provider().Digest(DataToSign));
    } catch (const CryptoError& error) {
        UELogMan::LogException(error);
        return std::nullopt;
    }
}

std::string UERSA::SignatureFileOf(const std::string& role, const Bytes& content, const std::string& key) {
    // "PRIVATE KEY-----" ends the header of a PEM private key, and the element D holds the private
    // exponent in a key text. A public key is thus refused with a clear message before the
    // provider is used.
    if (key.find("PRIVATE KEY-----") == std::string::npos && key.find("<D>") == std::string::npos)
        throw CryptoError("Signing needs a private key, and this is none.");
    RsaProvider provider;
    LoadAnyKey(provider, key);
    return std::string(BEGIN_ELEMENT_SIGNATURE) + ToBase64(provider.SignSha256(InRole(role, content)));
}

bool UERSA::VerifySignatureFile(const std::string& role, const Bytes& content, const std::string& signatureFile,
                                const std::string& keytext) {
    // InRole runs before VerifyAsSigned and its error handling, so an unusable role throws here
    // and does not give false.
    return VerifyAsSigned(InRole(role, content), signatureFile, keytext);
}

bool UERSA::IsOfBytesAlone(const Bytes& content, const std::string& signatureFile, const std::string& keytext) {
    // No role line is put in front, so the digest covers the content alone.
    return VerifyAsSigned(content, signatureFile, keytext);
}

bool UERSA::Sign(const std::string& filename, const std::string& keypath) {
    if (!RUDavadoFileUtil::FileExists(keypath))
        return false;
    // Any old signature is cut off here, so signing a file again signs only its text and the
    // signatures do not pile up.
    const Bytes content = ReadSignedFile(filename).content;
    const std::optional<Bytes> signature = HashAndSignBytes(content, SplitKeyText(ReadTextFile(keypath)).bareKey);
    if (!signature)
        return false;

    // The mark leads the file but is not signed, since the digest was taken from the content
    // alone.
    Bytes signedFile = Encoding::Utf8().Mark();
    signedFile.AddRange(content);
    signedFile.AddRange(Encoding::Utf8().Encode(std::string(BEGIN_ELEMENT_SIGNATURE) + ToBase64(*signature)));
    return ReplaceFile(filename, signedFile);
}

bool UERSA::CreateAndSaveKeyToFile(int p_currentBitStrength) {
    RsaProvider provider;
    provider.GenerateKey(p_currentBitStrength);
    // Both files get the same prefix, for example "<BitStrength>2048</BitStrength>", which
    // SplitKeyText takes off again.
    const std::string prefix = fmt::format("{}{}{}", BEGIN_KEY_FILE_STR, p_currentBitStrength, END_KEY_FILE_STR);
    // The order matters: the private file is closed to others before the key goes in, and the
    // public key is written only after the private one is saved.
    return MakeOwnerOnlyFile(kPrivateKeyFile) && saveFile(kPrivateKeyFile, prefix + provider.SaveKey(true)) &&
           saveFile(kPublicKeyFile, prefix + provider.SaveKey(false));
}

bool UERSA::saveFile(const std::string& path, const std::string& p_outputString) {
    try {
        RUDavadoFileUtil::SaveText(p_outputString, path);
        return true;
    } catch (const std::exception& error) {
        fmt::print("{}\n", error.what());
        return false;
    }
}

std::optional<std::string> UERSA::Encrypt(const std::string& p_inputString, const std::string& p_strKeyPath) {
    return ConvertWithKeyFile(
        p_strKeyPath, [&](int bits, const std::string& key) { return EncryptString(p_inputString, bits, key); });
}

std::optional<std::string> UERSA::Decrypt(const std::string& p_inputString, const std::string& p_strKeyPath) {
    return ConvertWithKeyFile(
        p_strKeyPath, [&](int bits, const std::string& key) { return DecryptString(p_inputString, bits, key); });
}

std::string UERSA::EncryptString(const std::string& p_inputString, int, const std::string& p_xmlString) {
    RsaProvider provider;
    provider.LoadKey(p_xmlString);
    // The text becomes UTF-8 bytes, then RSA output, then Base64. DecryptString takes the same
    // steps backwards.
    return ToBase64(provider.Encrypt(Encoding::Utf8().Encode(p_inputString)));
}

std::string UERSA::DecryptString(const std::string& inputString, int, const std::string& xmlString) {
    RsaProvider provider;
    provider.LoadKey(xmlString);
    // Needs a key with its private part. Errors pass to the caller, which for Decrypt is
    // ConvertWithKeyFile, where they are logged.
    return Encoding::Utf8().Decode(provider.Decrypt(FromBase64(inputString)));
}

} // namespace RUDavado
