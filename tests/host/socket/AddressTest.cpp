#include "host/socket/Address.h"

#include <gtest/gtest.h>

using namespace Host;

namespace {

std::vector<std::string> Texts(const List<IpAddress>& addresses) {
    std::vector<std::string> texts;
    for (const IpAddress& address : addresses)
        texts.push_back(address.ToString());
    return texts;
}

// A machine without a hosts file knows no "localhost", and a name server must never be asked for one.
TEST(Address, LocalhostNamesAreLoopbackWithoutAskingTheSystem) {
    const std::vector<std::string> loopback = {"127.0.0.1", "::1"};
    for (const char* name : {"localhost", "LocalHost", "localhost.", "game.localhost", "a.b.LOCALHOST."})
        EXPECT_EQ(Texts(IpAddress::Resolve(name)), loopback) << name;
}

} // namespace
