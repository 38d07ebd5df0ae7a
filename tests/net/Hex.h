/*
 * Turns octets into hexadecimal text, and such text back into a new stream.
 */
#pragma once

#include "host/text/Strings.h"
#include "net/common/OctetsStream.h"

namespace Testing {

inline std::string Hex(const VORN::Common::Octets& octets) {
    return Host::Text::ToHex(octets.View().data(), octets.View().size());
}

inline Host::Ref<VORN::Common::OctetsStream> FromHex(const std::string& digits) {
    const auto stream = Host::New<VORN::Common::OctetsStream>();
    // Two digits make a byte, so "010c" gives 1 and 12; an odd last digit becomes a byte alone.
    for (size_t i = 0; i < digits.size(); i += 2)
        stream->push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return stream;
}

} // namespace Testing
