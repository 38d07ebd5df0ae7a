/*
 * Runs a small game world in one thread, through repeated calls of Step. A pass waits briefly on
 * the sockets, accepts at most one client, handles the frames that have come, drops closed clients
 * and, when it is time, sends out where everybody is. A client moves from Challenged through
 * ExchangingKeys to Playing, and Serve acts only on frames that fit the stage; broadcasts go to
 * Playing clients alone. The secret of a client is first the challenge and then the expected
 * answer, from which the keys for both directions are derived.
 */
#include "GameServer.h"

#include "host/math/Scalar.h"
#include "host/object/Time.h"
#include "net/security/MD5Hash.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

using VORN::Common::Octets;
using VORN::Common::Security::MD5Hash;
using VORN::Common::Security::Security;

namespace DevServer {
namespace {

constexpr double kSendIntervalSeconds = 0.1;

/// A villager's round walk.
struct Stroll {
    const char* name;
    float x;
    float z;
    float radius;
    float radiansPerSecond;
};

// The sign of the speed sets the direction. Mira, at 0.5 radians a second, needs 2π / 0.5, or
// about 12.6 seconds, for a round.
constexpr Stroll kStrolls[] = {{"Mira", 0, 9, 4, 0.5f}, {"Tobin", -3, -1, 3, -0.6f}, {"小岚", 5, -3, 2.5f, 0.7f}};

Ref<Octets> OctetsOf(const std::string& text) {
    return New<Octets>(Bytes(text.begin(), text.end()));
}

Bytes Nonce() {
    constexpr size_t kNonceBytes = 16;
    return Security::Create(Security::RANDOM)->Update(*New<Octets>(Bytes(kNonceBytes))).get_bytes();
}

Bytes Keyed(const Bytes& key, const Bytes& message) {
    const Ref<Security> digest = Security::Create(Security::HMAC_MD5HASH);
    digest->SetParameter(*New<Octets>(key));
    digest->Update(*New<Octets>(message));
    return digest->Final(*New<Octets>()).get_bytes();
}

} // namespace

GameServer::GameServer(int port, std::string password)
    : mPassword(std::move(password)), mListener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    const int on = 1;
    setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(mListener, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    // With port 0 the system picks one, so getsockname writes the bound address back for mPort to
    // be read from. The destructor does not run after a throwing constructor, hence the close
    // here.
    if (bind(mListener, generic, length) || listen(mListener, SOMAXCONN) || getsockname(mListener, generic, &length)) {
        close(mListener);
        throw Error("cannot listen on port " + std::to_string(port));
    }
    mPort = ntohs(address.sin_port);
}

GameServer::~GameServer() {
    close(mListener);
}

void GameServer::Step() {
    constexpr int kWaitMilliseconds = 20;
    // The listener is included so that a new client also ends the wait. The results are not looked
    // at: no socket blocks, so each is simply tried.
    std::vector<pollfd> sockets = {{mListener, POLLIN}};
    for (const Client& client : mClients)
        sockets.push_back({client.link.Socket(), POLLIN});
    poll(sockets.data(), sockets.size(), kWaitMilliseconds);

    Accept();
    for (Client& client : mClients)
        Serve(client);
    DropClosedClients();
    if (const double now = Time::RealSeconds(); now >= mNextSendSeconds) {
        // Counted from now and not from the last due time, so a late pass is not followed by a
        // burst of catching up.
        mNextSendSeconds = now + kSendIntervalSeconds;
        SendPlayers(now);
    }
}

void GameServer::Accept() {
    const int socket = accept4(mListener, nullptr, nullptr, SOCK_NONBLOCK);
    if (socket < 0)
        return;
    // Built in place, as a Connection cannot be copied. Further clients wait in the listener's
    // queue for the next pass.
    Client& client = mClients.emplace_back(socket);
    client.secret = Nonce();
    client.link.Send(kChallenge, client.secret);
}

void GameServer::Serve(Client& client) {
    client.link.Receive();
    try {
        // Several frames may have come at once. A refused client ends the loop, because TakeFrame
        // returns nothing once the link is closed.
        while (const std::optional<Connection::Frame> frame = client.link.TakeFrame()) {
            const auto payload = New<OctetsStream>(*New<Octets>(frame->payload));
            if (client.stage == Client::Stage::Challenged && frame->type == kResponse)
                LogIn(client, *payload);
            else if (client.stage == Client::Stage::ExchangingKeys && frame->type == kKeyExchange)
                Welcome(client, frame->payload);
            else if (client.stage == Client::Stage::Playing)
                Play(client, frame->type, *payload);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "davado-devserver: dropping a client that sent a bad frame: %s\n", error.what());
        client.link.Close();
    }
}

void GameServer::LogIn(Client& client, OctetsStream& response) {
    constexpr size_t kLongestName = 64;
    const Bytes name = response.unmarshal_Octets()->get_bytes();
    client.player.name.assign(name.begin(), name.end());
    // The key is the MD5 digest of name and password together, and the message is the challenge
    // sent by Accept. The result replaces the challenge, so it serves for the comparison below and
    // later for both cipher keys.
    client.secret = Keyed(MD5Hash::Digest(*OctetsOf(client.player.name + mPassword))->get_bytes(), client.secret);
    if (name.empty() || name.size() > kLongestName || response.unmarshal_Octets()->get_bytes() != client.secret) {
        client.link.Send(kRefused, {});
        client.link.Close();
        return;
    }
    const Bytes nonce = Nonce();
    // This frame still leaves unencrypted, since the outgoing cipher is set only in Welcome. What
    // is received after the next line is decrypted with a key made from this nonce.
    client.link.Send(kKeyExchange, nonce);
    client.link.DecryptWith(Keyed(client.secret, nonce));
    client.stage = Client::Stage::ExchangingKeys;
}

void GameServer::Welcome(Client& client, const Bytes& nonce) {
    constexpr float kArrivalZ = -9;
    // Set before the welcome is sent, so that the welcome is the first encrypted frame to the
    // client.
    client.link.CompressAndEncryptWith(Keyed(client.secret, nonce));
    client.stage = Client::Stage::Playing;
    // Counting starts at 100, so the first player gets 101, clear of the villagers' 1 to 3.
    client.player.id = ++mLastId;
    client.player.z = kArrivalZ;
    const auto welcome = New<OctetsStream>();
    welcome->marshal_int(client.player.id).marshal_float(client.player.x).marshal_float(client.player.z);
    client.link.Send(kWelcome, welcome->get_bytes());
}

void GameServer::Play(Client& client, uint32_t type, OctetsStream& payload) {
    if (type == kMove) {
        client.player.x = payload.unmarshal_float();
        client.player.z = payload.unmarshal_float();
        client.player.heading = payload.unmarshal_float();
    } else if (type == kCast) {
        const int target = payload.unmarshal_int();
        // Only ids matter here, so any time will do for the strolls. The caster gets the frame
        // too: the default exception is 0, which is no player's id.
        if (std::ranges::count(Everyone(0), target, &Player::id) > 0)
            Broadcast(kSkill, New<OctetsStream>()->marshal_int(client.player.id).marshal_int(target));
    }
}

void GameServer::DropClosedClients() {
    // The ids are collected first because Broadcast walks the same list that remove_if is
    // changing. Clients that never reached Playing were not shown to others, so their leaving is
    // not announced.
    List<int> left;
    mClients.remove_if([&](const Client& client) {
        if (!client.link.IsOpen() && client.stage == Client::Stage::Playing)
            left.Add(client.player.id);
        return !client.link.IsOpen();
    });
    for (const int id : left)
        Broadcast(kPlayerLeft, New<OctetsStream>()->marshal_int(id));
}

List<GameServer::Player> GameServer::Everyone(double seconds) const {
    List<Player> players;
    for (const Stroll& stroll : kStrolls) {
        // Reduced to one turn while still a double, because a large time would lose precision as a
        // float.
        const auto angle = static_cast<float>(std::fmod(seconds * stroll.radiansPerSecond, Math::TwoPi));
        // The heading is a quarter turn ahead of the angle, or behind it for a negative speed,
        // which is the tangent of the circle. At angle 0 Mira is at x 0 and z 9 + 4 = 13, heading
        // 90 degrees, towards growing x.
        players.Add({players.Count() + 1, stroll.name, stroll.x + stroll.radius * std::sin(angle),
                     stroll.z + stroll.radius * std::cos(angle),
                     angle * Math::RadToDeg + 90 * Math::Sign(stroll.radiansPerSecond)});
    }
    for (const Client& client : mClients) {
        if (client.stage == Client::Stage::Playing)
            players.Add(client.player);
    }
    return players;
}

void GameServer::SendPlayers(double seconds) {
    for (const Player& player : Everyone(seconds)) {
        const auto state = New<OctetsStream>();
        state->marshal_int(player.id);
        state->marshal_Octets(*OctetsOf(player.name));
        state->marshal_float(player.x).marshal_float(player.z).marshal_float(player.heading);
        // A client is not sent its own state. Villagers' ids match no client, so everybody gets
        // those.
        Broadcast(kPlayer, *state, player.id);
    }
}

void GameServer::Broadcast(uint32_t type, const Octets& payload, int exceptId) {
    for (Client& client : mClients) {
        if (client.stage == Client::Stage::Playing && client.player.id != exceptId)
            client.link.Send(type, payload.get_bytes());
    }
}

} // namespace DevServer
