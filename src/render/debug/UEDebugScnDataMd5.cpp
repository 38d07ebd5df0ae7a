/*
 * Collects one text entry per data file, its path followed by a checksum, and joins them in the
 * order added.
 */
#include "render/debug/UEDebugScnDataMd5.h"

#include "core/UESysUtil.h"
#include "host/stream/ArrayStream.h"

namespace RUDavado {

void UEDebugScnDataMd5::SetScnDataMd5(const std::optional<Bytes>& bytes, const std::string& pathname) {
    // Without bytes the path is still recorded, so HasInfo turns true.
    mInfoLst.Add(pathname + GetMd5(bytes));
}

std::string UEDebugScnDataMd5::GetMd5(const std::optional<Bytes>& bytes) {
    return bytes ? " md5: \n" + UESysUtil::GetMD5Str(*New<ArrayStream>(*bytes)) + "\n" : "";
}

std::string UEDebugScnDataMd5::GetScnDataMd5() const {
    std::string text;
    for (const std::string& entry : mInfoLst)
        text += entry;
    return text;
}

} // namespace RUDavado
