/*
 * Turns byte counts into short display text, with kilobytes cut to whole numbers.
 */
#include "update/tools/BundleSizeText.h"

#include "host/text/Numbers.h"

namespace UE::Update {

std::string FormatSize(int64_t size) {
    if (size < 0)
        return "未知大小";
    const int64_t kilobytes = size / 1024;
    const float megabytes = static_cast<float>(kilobytes) / 1024;
    // 1,310,720 bytes give "1.25 MB"; exactly 1,048,576 is not above 1 and gives "1024.0 KB".
    return megabytes > 1 ? Text::Fixed(megabytes, 2) + " MB" : fmt::format("{}.0 KB", kilobytes);
}

std::string FormatTotalSize(int64_t size) {
    return "资源总大小：" + FormatSize(size);
}

} // namespace UE::Update
