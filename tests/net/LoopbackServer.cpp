#include "net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <openssl/hmac.h>
#include <unistd.h>

namespace Testing {
namespace {

constexpr size_t kHistoryBytes = 8192;

std::string Compact(uint32_t value) {
    if (value < 0x40)
        return {char(value)};
    if (value < 0x4000)
        return {char(0x80 | value >> 8), char(value)};
    return {char(0xC0 | value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

const uint8_t* Unsigned(const std::string& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

} // namespace

std::string Frame::Encode() const {
    return Compact(type) + Compact(static_cast<uint32_t>(payload.size())) + payload;
}

std::string HmacMd5(const std::string& key, const std::string& data) {
    uint8_t digest[16];
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), Unsigned(data), data.size(), digest, nullptr);
    return {std::begin(digest), std::end(digest)};
}

std::string Md5(const std::string& data) {
    uint8_t digest[16];
    EVP_Digest(data.data(), data.size(), digest, nullptr, EVP_md5(), nullptr);
    return {std::begin(digest), std::end(digest)};
}

Rc4::Rc4(const std::string& key) {
    std::iota(mState.begin(), mState.end(), 0);
    for (size_t i = 0, j = 0; i < mState.size(); ++i) {
        j = (j + mState[i] + Unsigned(key)[i % key.size()]) % 256;
        std::swap(mState[i], mState[j]);
    }
}

std::string Rc4::Apply(std::string data) {
    for (char& byte : data) {
        mI = (mI + 1) % 256;
        mJ = (mJ + mState[mI]) % 256;
        std::swap(mState[mI], mState[mJ]);
        byte ^= mState[(mState[mI] + mState[mJ]) % 256];
    }
    return data;
}

LoopbackServer::LoopbackServer(bool overIpv6) : mListener(socket(overIpv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_addr = in6addr_loopback;
    socklen_t length = overIpv6 ? sizeof address6 : sizeof address;
    auto* generic = overIpv6 ? reinterpret_cast<sockaddr*>(&address6) : reinterpret_cast<sockaddr*>(&address);
    if (bind(mListener, generic, length) != 0 || listen(mListener, 4) != 0 || getsockname(mListener, generic, &length))
        throw std::runtime_error("Cannot listen on the loopback interface.");
    mPort = ntohs(overIpv6 ? address6.sin6_port : address.sin_port);

    // Accepted sockets inherit these.
    const timeval patience{20, 0};
    const int on = 1;
    setsockopt(mListener, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(mListener, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

LoopbackServer::~LoopbackServer() {
    Close();
    close(mListener);
}

void LoopbackServer::Accept() {
    Close();
    mClient = accept(mListener, nullptr, nullptr);
    mDecrypt.reset();
    mEncrypt.reset();
    mHistoryLength = 0;
}

void LoopbackServer::HoldAtMost(int bytes) {
    setsockopt(mClient, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

void LoopbackServer::Close() {
    if (mClient >= 0)
        close(std::exchange(mClient, -1));
}

void LoopbackServer::Abort() {
    const linger none{1, 0};
    setsockopt(mClient, SOL_SOCKET, SO_LINGER, &none, sizeof none);
    Close();
}

/// Literals, and a copy from one byte back for every run of three. Bits are gathered as text.
std::string LoopbackServer::Compress(const std::string& bytes) {
    std::string bits;
    const auto endBlock = [&] {
        bits += "1111000000";
        bits.resize((bits.size() + 7) / 8 * 8, '0');
    };
    for (size_t i = 0; i < bytes.size();) {
        const uint8_t byte = bytes[i];
        const bool repeats = i > 0 && mHistoryLength > 0 && mHistoryLength + 3 <= kHistoryBytes &&
                             bytes.compare(i, 3, std::string(3, bytes[i - 1])) == 0;
        bits += repeats ? "11110000010" : fmt::format("{}{:07b}", byte < 0x80 ? "0" : "10", byte & 0x7F);
        i += repeats ? 3 : 1;
        mHistoryLength = (mHistoryLength + (repeats ? 3 : 1)) % kHistoryBytes;
        if (mHistoryLength == 0)
            endBlock();
    }
    endBlock();

    std::string packed;
    for (size_t i = 0; i < bits.size(); i += 8)
        packed += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
    return packed;
}

void LoopbackServer::Send(const std::string& bytes) {
    SendAsCompressed(mEncrypt ? Compress(bytes) : bytes);
}

void LoopbackServer::SendAsCompressed(const std::string& bytes) {
    const std::string wire = mEncrypt ? mEncrypt->Apply(bytes) : bytes;
    for (size_t start = 0, piece = 1; start < wire.size(); start += piece, piece = piece * 7 % 1999)
        send(mClient, wire.data() + start, std::min(piece, wire.size() - start), MSG_NOSIGNAL);
}

int LoopbackServer::Flood(const std::string& bytes) {
    for (int sent = 0;; ++sent) {
        for (size_t start = 0; start < bytes.size();) {
            const ssize_t count = send(mClient, bytes.data() + start, bytes.size() - start, MSG_NOSIGNAL);
            if (count <= 0)
                return sent;
            start += static_cast<size_t>(count);
        }
    }
}

std::string LoopbackServer::Read(size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && recv(mClient, bytes.data(), count, MSG_WAITALL) != static_cast<ssize_t>(count))
        throw std::runtime_error("The client sent too little.");
    return mDecrypt ? mDecrypt->Apply(bytes) : bytes;
}

uint32_t LoopbackServer::ReadCompact() {
    const uint8_t first = Read(1)[0];
    uint32_t value = first & 0x3F;
    for (const uint8_t byte : Read(first < 0x80 ? 0 : first < 0xC0 ? 1 : 3))
        value = value << 8 | byte;
    return value;
}

Frame LoopbackServer::Receive() {
    const uint32_t type = ReadCompact();
    return {type, Read(ReadCompact())};
}

bool LoopbackServer::SeesClose() {
    char byte;
    return recv(mClient, &byte, 1, 0) == 0;
}

} // namespace Testing
