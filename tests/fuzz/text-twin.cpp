// Offers every line of an arbitrary text to every kind of load.

#include "files/UEEditTextFile.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ref<UEEditTextFile> file = New<UEEditTextFile>();
    file->OpenRead(Bytes(data, data + size));
    while (!file->Reader->AtEnd()) {
        file->LoadValueLine<int>("i");
        file->LoadValueLine<float>("f");
        file->LoadValueLine<bool>("b");
        file->LoadStrLine("s");
        file->LoadVector3Line("v");
        file->LoadDateLine("d");
        file->LoadValueListLine<uint32_t>("l");
        file->LoadNeatLine();
    }
    return 0;
}
