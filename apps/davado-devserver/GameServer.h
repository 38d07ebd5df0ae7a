#pragma once

#include "Connection.h"

#include <list>

namespace DevServer {

/// The sample's frames. Numbers are big-endian 32-bit integers and floats; a name is UTF-8 after a compact count.
enum FrameType : uint32_t {
    /// To the client: a nonce.
    kChallenge = 1,
    /// Both ways, the server first: a nonce. The client's is already encrypted.
    kKeyExchange = 2,
    /// To the server: the name, and the answer to the challenge after a compact count.
    kResponse = 3,
    /// To the client, which is then dropped: nothing.
    kRefused = 4,
    /// To the client: its id, x and z.
    kWelcome = 10,
    /// To the client, ten times a second for every other player: id, name, x, z and heading in degrees.
    kPlayer = 11,
    /// To the client: id.
    kPlayerLeft = 12,
    /// To the server: x, z and heading.
    kMove = 13,
    /// To the server: the target's id.
    kCast = 14,
    /// To every client: the caster's id and the target's.
    kSkill = 15,
};

/// The smallest world that the sample needs: logins, three villagers who stroll, and skills that are passed on.
/// It listens on the loopback interface only. One thread.
class GameServer {
public:
    /// Port 0 is any free one. Throws when it cannot listen.
    GameServer(int port, std::string password);
    ~GameServer();

    int Port() const { return mPort; }
    /// Waits a moment for clients and serves them. Call it in a loop.
    void Step();

private:
    struct Player {
        int id = 0;
        std::string name;
        float x = 0;
        float z = 0;
        float heading = 0;
    };

    struct Client {
        enum class Stage { Challenged, ExchangingKeys, Playing };

        explicit Client(int socket) : link(socket) {}

        Connection link;
        Stage stage = Stage::Challenged;
        /// The challenge, and then its answer, from which both keys are made.
        Bytes secret;
        Player player;
    };

    void Accept();
    void Serve(Client& client);
    void LogIn(Client& client, OctetsStream& response);
    void Welcome(Client& client, const Bytes& nonce);
    void Play(Client& client, uint32_t type, OctetsStream& payload);
    void DropClosedClients();
    List<Player> Everyone(double seconds) const;
    void SendPlayers(double seconds);
    void Broadcast(uint32_t type, const VORN::Common::Octets& payload, int exceptId = 0);

    std::string mPassword;
    int mListener;
    int mPort = 0;
    std::list<Client> mClients;
    int mLastId = 100;
    double mNextSendSeconds = 0;
};

} // namespace DevServer
