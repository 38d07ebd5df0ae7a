// Any bytes either load as a model data file, as its text twin or as a skin bone file, or are refused.

#include "files/UEBinaryFile.h"
#include "files/UEEditTextFile.h"
#include "host/asset/TextAsset.h"
#include "model/data/UEModelData.h"
#include "model/skin/UEModelSkinData.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    UEModelData::LoadData("input", New<TextAsset>(bytes), nullptr);

    const auto text = New<UEEditTextFile>();
    text->OpenRead(bytes);
    const auto model = New<UEModelData>();
    model->InitClass(nullptr);
    try {
        model->LoadText(text);
    } catch (const Error&) {
    }

    const auto binary = New<UEBinaryFile>();
    binary->OpenRead(bytes);
    New<UEModelSkinData>()->Load(binary, 0);
    text->OpenRead(bytes);
    New<UEModelSkinData>()->Load(Ref<UETextFile>(text), 0);
    return 0;
}
