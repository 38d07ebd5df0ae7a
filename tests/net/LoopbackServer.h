#pragma once

// The server's side of the wire, written without any of the client's codecs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Testing {

struct Frame {
    uint32_t type;
    std::string payload;

    std::string Encode() const;
};

std::string HmacMd5(const std::string& key, const std::string& data);
std::string Md5(const std::string& data);

class Rc4 {
public:
    explicit Rc4(const std::string& key);
    std::string Apply(std::string data);

private:
    std::array<uint8_t, 256> mState;
    uint8_t mI = 0;
    uint8_t mJ = 0;
};

/// Listens on a free loopback port and serves one client at a time, from the test's own thread.
class LoopbackServer {
public:
    /// On 127.0.0.1, or on ::1 alone.
    explicit LoopbackServer(bool overIpv6 = false);
    LoopbackServer(const LoopbackServer&) = delete;
    ~LoopbackServer();

    uint16_t Port() const { return mPort; }
    /// Takes the next connection in place of the former one, with nothing encrypted.
    void Accept();
    void Close();
    /// Closes with a reset.
    void Abort();
    /// Holds no more than about that many unread bytes, so that a client which sends more must wait for the reads.
    void HoldAtMost(int bytes);

    void DecryptWith(const std::string& key) { mDecrypt.emplace(key); }
    /// From now on `Send` also compresses.
    void EncryptWith(const std::string& key) { mEncrypt.emplace(key); }

    /// Writes the bytes in pieces of odd sizes.
    void Send(const std::string& bytes);
    /// Encrypts without compressing.
    void SendAsCompressed(const std::string& bytes);
    /// Sends the bytes again and again, whole, until the client stops taking them. Answers how often they all went.
    /// Any thread may flood while no other uses the server.
    int Flood(const std::string& bytes);
    /// Throws when no frame comes within seconds.
    Frame Receive();
    /// True when the client closes before it sends anything more.
    bool SeesClose();

private:
    std::string Compress(const std::string& bytes);
    std::string Read(size_t count);
    uint32_t ReadCompact();

    int mListener;
    int mClient = -1;
    uint16_t mPort;
    std::optional<Rc4> mDecrypt;
    std::optional<Rc4> mEncrypt;
    size_t mHistoryLength = 0;
};

} // namespace Testing
