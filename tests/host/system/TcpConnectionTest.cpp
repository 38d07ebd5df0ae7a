#include "host/system/TcpConnection.h"
#include "host/socket/TcpSocket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Host;

namespace {

using namespace std::chrono_literals;

/// A socket bound to a free loopback port; it refuses connections until it listens.
class LoopbackPort {
public:
    LoopbackPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(mSocket, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &size);
        mPort = ntohs(address.sin_port);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    ~LoopbackPort() { close(mSocket); }

    uint16_t Port() const { return mPort; }
    void Listen() const { listen(mSocket, 1); }
    /// Answers the first byte that the one waiting connection sends.
    char AcceptByte() const {
        const int connection = accept(mSocket, nullptr, nullptr);
        char byte = 0;
        EXPECT_EQ(recv(connection, &byte, 1, 0), 1);
        close(connection);
        return byte;
    }

private:
    int mSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    uint16_t mPort = 0;
};

// Both kinds of socket throw the one failure type, so a catch written for either sees the system's code.
TEST(TcpConnection, RefusedConnectionsThrowTheSocketErrorWithItsCode) {
    const LoopbackPort refusing;
    const std::string refusal = std::generic_category().message(ECONNREFUSED);
    const struct {
        const char* name;
        std::function<void()> connect;
        std::string message;
    } cases[] = {
        {"TcpConnection", [&] { TcpConnection("127.0.0.1", refusing.Port(), 5s, {}); }, "Cannot connect: " + refusal},
        {"TcpSocket",
         [&] {
             New<TcpSocket>(IpFamily::V4)->Connect({IpAddress::Resolve("127.0.0.1").front(), refusing.Port()});
         },
         fmt::format("Cannot connect to 127.0.0.1:{}: {}", refusing.Port(), refusal)},
    };
    for (const auto& each : cases) {
        try {
            each.connect();
            ADD_FAILURE() << each.name << " connected to a port that nobody listens on";
        } catch (const SocketError& failure) {
            EXPECT_EQ(failure.Code(), ECONNREFUSED) << each.name;
            EXPECT_EQ(failure.what(), each.message) << each.name;
        }
    }
}

// A localhost name is this machine even where the system knows no such name: no hosts file lists "game.localhost".
TEST(TcpConnection, ConnectsToLocalhostNamesWithoutAskingTheSystem) {
    for (const char* name : {"localhost", "game.localhost"}) {
        const LoopbackPort listening;
        listening.Listen();
        TcpConnection connection(name, listening.Port(), 5s, {});
        const uint8_t byte = '!';
        connection.Send({&byte, 1});
        EXPECT_EQ(listening.AcceptByte(), '!') << name;
    }
}

TEST(TcpConnection, AFailureWithoutACodeAnswersZero) {
    EXPECT_EQ(SocketError("The peer hung up.").Code(), 0);
    EXPECT_STREQ(SocketError("The peer hung up.").what(), "The peer hung up.");
}

} // namespace
