#include "host/asset/TextAsset.h"

namespace Host {

std::string TextAsset::Text() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string text(mContents.begin(), mContents.end());
    if (text.starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    return text;
}

} // namespace Host
