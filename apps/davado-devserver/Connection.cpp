/*
 * Turns a socket's byte stream into typed frames and back. Receive runs new bytes through the
 * incoming cipher and appends them to a buffer, from which TakeFrame cuts one frame per call; Send
 * builds a frame, runs it through the outgoing cipher and writes it. Failures only mark the
 * connection closed, and the socket itself is closed by the destructor.
 */
#include "Connection.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

using VORN::Common::Octets;
using VORN::Common::Security::Security;

namespace DevServer {
namespace {

constexpr int kLargestFrame = 65536;

Ref<Security> Cipher(Security::Kind kind, const Bytes& key) {
    const Ref<Security> cipher = Security::Create(kind);
    cipher->SetParameter(*New<Octets>(key));
    return cipher;
}

// Without a cipher the bytes pass unchanged, as they do before the keys are set.
Bytes Through(const Ref<Security>& cipher, const Bytes& bytes) {
    return cipher ? cipher->Update(*New<Octets>(bytes)).get_bytes() : bytes;
}

} // namespace

Connection::~Connection() {
    close(mSocket);
}

void Connection::Receive() {
    uint8_t buffer[4096];
    const ssize_t count = recv(mSocket, buffer, sizeof buffer, 0);
    if (count > 0)
        mReceived.AddRange(Through(mIncoming, Bytes(buffer, buffer + count)));
    else if (count == 0 || (errno != EAGAIN && errno != EINTR))
        Close();
}

std::optional<Connection::Frame> Connection::TakeFrame() {
    if (!mOpen || mReceived.empty())
        return std::nullopt;
    const auto stream = New<OctetsStream>(*New<Octets>(mReceived));
    Frame frame;
    try {
        frame.type = stream->uncompact_uint32();
        frame.payload = stream->unmarshal_Octets()->get_bytes();
    } catch (const std::exception&) {
        // The rest has yet to come.
        if (mReceived.Count() > kLargestFrame)
            Close();
        return std::nullopt;
    }
    // Only a frame read to its end is removed; after an exception the buffer stays whole for the
    // next try.
    mReceived.erase(mReceived.begin(), mReceived.begin() + stream->get_position());
    return frame;
}

void Connection::Send(uint32_t type, const Bytes& payload) {
    const auto frame = New<OctetsStream>();
    frame->compact_uint32(type);
    frame->marshal_Octets(*New<Octets>(payload));
    const Bytes wire = Through(mOutgoing, frame->get_bytes());
    // A short write also closes, since the unsent rest is not kept. MSG_NOSIGNAL makes a vanished
    // peer an error instead of a SIGPIPE.
    if (mOpen && send(mSocket, wire.data(), wire.size(), MSG_NOSIGNAL) != wire.Count())
        Close();
}

void Connection::DecryptWith(const Bytes& key) {
    mIncoming = Cipher(Security::ARCFOURSECURITY, key);
}

void Connection::CompressAndEncryptWith(const Bytes& key) {
    mOutgoing = Cipher(Security::COMPRESSARCFOURSECURITY, key);
}

} // namespace DevServer
