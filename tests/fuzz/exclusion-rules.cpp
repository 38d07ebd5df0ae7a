// Parses arbitrary bytes as the dialogs' exclusion rules.

#include "host/asset/TextAsset.h"
#include "ui/dialog/reject/UIRejectConf.h"

using namespace UEDialog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    New<UIRejectConf>()->LoadData(New<TextAsset>(Bytes(data, data + size)));
    return 0;
}
