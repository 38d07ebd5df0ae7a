/*
 * Checks files against an RSA public key text, with the signature either inside the file or in a
 * file beside it. VerifyFile loads the built-in key on each call, while an object loads it once
 * and keeps its own providers for VerifyInThread. The checks beside a file take the key text from
 * their caller, who can get it from ShippedKeyText.
 */
#include "files/UESignature.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/RsaProvider.h"
#include "files/Sha1Provider.h"
#include "files/UERSA.h"
#include "host/asset/BuiltInStore.h"
#include "host/asset/TextAsset.h"
#include "host/object/MainThread.h"

namespace RUDavado {
namespace {

constexpr char kPublicKeyPath[] = "ServerList/public";
constexpr char kNoKeyError[] = "no public.txt in Resources/ServerList?";

std::string BuiltInKeyText() {
    const Ref<TextAsset> asset = BuiltInStore::Load<TextAsset>(kPublicKeyPath);
    // A missing asset gives the empty text, which the checks take as having no key.
    return asset ? asset->Text() : std::string();
}

/// `check` takes the file's bytes and the text of its signature file. A missing file fails, and so does any error.
template <class Check>
bool CheckBeside(const std::string& filepath, Check check) {
    const std::string signaturePath = filepath + UERSA::SIGNATURE_EXTENSION;
    if (!RUDavadoFileUtil::FileExists(filepath) || !RUDavadoFileUtil::FileExists(signaturePath))
        return false;
    try {
        // The signed file is read as raw bytes, because its signature covers byte-order mark and
        // line ends too.
        return check(RUDavadoFileUtil::ReadAllBytes(filepath), RUDavadoFileUtil::ReadText(signaturePath));
    } catch (const std::exception& error) {
        UELogMan::LogException(error, !IsMainThread());
        return false;
    }
}

} // namespace

// The key text is read now, so that VerifyInThread need not touch the built-in store from another
// thread.
UESignature::UESignature()
    : mProvider(New<RsaProvider>()), mSHA1(New<Sha1Provider>()), mRSA(New<UERSA>()), mKeyText(BuiltInKeyText()) {}

bool UESignature::VerifyFile(const std::string& filepath) {
    const std::string keyText = BuiltInKeyText();
    // This only logs. The check below still runs and answers false for an empty key text.
    if (keyText.empty())
        UELogMan::LogError(kNoKeyError);
    try {
        return New<UERSA>()->VerifyByText(filepath, keyText);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

bool UESignature::VerifyInThread(const std::string& filepath) {
    if (mKeyText.empty() || !RUDavadoFileUtil::FileExists(filepath)) {
        UELogMan::LogError(kNoKeyError, !IsMainThread());
        return false;
    }
    // Release leaves mRSA null, and this test turns that into false.
    return mRSA && mRSA->VerifyByTextProvider(filepath, mKeyText, *mProvider, *mSHA1);
}

std::string UESignature::ShippedKeyText() {
    return BuiltInKeyText();
}

bool UESignature::VerifyBeside(const std::string& filepath, const std::string& role, const std::string& keytext) {
    if (keytext.empty()) {
        UELogMan::LogError(kNoKeyError, !IsMainThread());
        return false;
    }
    return CheckBeside(filepath, [&](const Bytes& content, const std::string& signature) {
        return UERSA::VerifySignatureFile(role, content, signature, keytext);
    });
}

bool UESignature::IsSignedWithoutRole(const std::string& filepath, const std::string& keytext) {
    return !keytext.empty() && CheckBeside(filepath, [&](const Bytes& content, const std::string& signature) {
        return UERSA::IsOfBytesAlone(content, signature, keytext);
    });
}

// No lock guards these members, so VerifyInThread must have returned before this is called.
void UESignature::Release() {
    mProvider->Clear();
    mSHA1->Clear();
    mRSA.Reset();
}

} // namespace RUDavado
