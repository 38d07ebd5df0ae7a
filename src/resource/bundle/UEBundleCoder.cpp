/*
 * Codes bundle names by running the entries of a `StringsMap` over them. `FileNameOf` is the entry
 * point: it makes the shared coder, and so reads the table, only while coding is on. Without
 * entries, a name passes unchanged.
 */
#include "resource/bundle/UEBundleCoder.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/StringsMap.h"
#include "host/text/Strings.h"

namespace RUDavado {

UEBundleCoder::UEBundleCoder() : mCoderTable(New<StringsMap>()) {
    const std::string path = RUDavadoFileUtil::NAME_CODER_FILE_PATH;
    // The built-in text is read only when the packaged file fails to load.
    if (!mCoderTable->LoadDataFromStreamingAssetsSynchronous(path + RUDavadoFileUtil::TxtExt))
        mCoderTable->LoadDataFromResource(path);
}

UEBundleCoder::UEBundleCoder(const Ref<StringsMap>& table) : mCoderTable(table) {}

Ref<UEBundleCoder> UEBundleCoder::Get() {
    if (!mInstance)
        mInstance = New<UEBundleCoder>();
    return mInstance;
}

void UEBundleCoder::Destroy() {
    mInstance.Reset();
}

std::string UEBundleCoder::FileNameOf(const std::string& name) {
    return RUDavadoRoot::HasBase64Coder() ? Get()->Encode(name) : name;
}

std::string UEBundleCoder::Encode(const std::string& name) const {
    std::string coded = name;
    if (HasCoder()) {
        // Order matters: with a to b before b to c, "a" becomes "c", but with the entries swapped
        // it becomes "b".
        for (const auto& [part, substitute] : *mCoderTable->GetDicStrs())
            coded = Text::Replace(coded, part, substitute);
    }
    return coded;
}

std::string UEBundleCoder::Decode(const std::string& name) const {
    return name;
}

bool UEBundleCoder::HasCoder() const {
    // The table may be null when it was handed in.
    return mCoderTable && mCoderTable->Count() > 0;
}

std::optional<std::string> UEBundleCoder::GetCoderTableString() const {
    return mCoderTable ? mCoderTable->GetString(RUDavadoFileUtil::CoderTable) : std::nullopt;
}

} // namespace RUDavado
