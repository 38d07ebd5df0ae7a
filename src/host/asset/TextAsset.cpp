/*
 * Gives the raw bytes of a file as a string without a leading byte-order mark.
 */
#include "host/asset/TextAsset.h"

#include "host/text/Unicode.h"

namespace Host {

std::string TextAsset::Text() const {
    const std::string_view text(reinterpret_cast<const char*>(mContents.data()), mContents.size());
    return std::string(Text::WithoutByteOrderMark(text));
}

} // namespace Host
