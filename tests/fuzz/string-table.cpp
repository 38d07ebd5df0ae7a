// Parses arbitrary bytes as a table with text keys and as one with numeric keys.

#include "files/StringsMapReader.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StringsMapReader(Bytes(data, data + size)).ReadStr2StrDict();
    StringsMapReader(Bytes(data, data + size)).ReadID2StrDict();
    return 0;
}
