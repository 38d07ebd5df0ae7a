/*
 * Runs a real web server as a child process for one test. The constructor picks a port, writes the
 * settings into the served folder and spawns the process, and it returns only once a connection
 * succeeds, so requests can follow at once. The destructor ends the process and collects it.
 */
#pragma once

// All in the header, so that the benchmarks can use it too.

#include "host/system/FileIo.h"
#include "host/system/TcpConnection.h"

#include <filesystem>
#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Testing {

/// Debian's nginx, serving `webRoot` on a loopback port for as long as this lives. Its own files go into that folder.
class Nginx {
public:
    explicit Nginx(const std::string& webRoot) : mPort(FreePort()) {
        const std::string settings = webRoot + "/nginx.conf";
        Host::ReplaceFile(settings, fmt::format(kSettings, mPort, webRoot));
        // The prefix given by -p is the web root, so the relative paths in the settings, such as
        // nginx.pid and t, land in that folder.
        const char* arguments[] = {"nginx", "-e", "stderr", "-p", webRoot.c_str(), "-c", settings.c_str(), nullptr};
        if (posix_spawn(&mProcess, "/usr/sbin/nginx", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("nginx is not installed.");
        while (!IsListening()) {
            // With WNOHANG this is 0 while the child still runs. Any other answer means that it
            // has ended, and without this check the loop would wait forever for a port that nobody
            // opens.
            if (waitpid(mProcess, nullptr, WNOHANG) != 0)
                throw std::runtime_error("nginx did not start.");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    Nginx(const Nginx&) = delete;
    ~Nginx() {
        kill(mProcess, SIGKILL);
        // Reaps the killed child, which would otherwise stay behind as a zombie until the test
        // program ends.
        waitpid(mProcess, nullptr, 0);
    }

    int Port() const { return mPort; }

private:
    // The text goes through fmt, so doubled braces come out as single ones, and the two single
    // pairs take the port and the root folder.
    static constexpr char kSettings[] =
        "daemon off; master_process off; pid nginx.pid; error_log stderr crit; events {{}}\n"
        "http {{ access_log off; sendfile on; client_body_temp_path t; proxy_temp_path t; fastcgi_temp_path t;\n"
        "uwsgi_temp_path t; scgi_temp_path t; server {{ listen 127.0.0.1:{}; root \"{}\"; }} }}\n";

    static int FreePort() {
        // The port is left at 0, which makes bind choose a free one; getsockname then reads back
        // which it was.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        bind(probe, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        close(probe);
        return ntohs(address.sin_port);
    }

    bool IsListening() const {
        try {
            Host::TcpConnection("127.0.0.1", mPort, std::chrono::seconds(1), {});
            return true;
        } catch (const Host::SocketError&) {
            return false;
        }
    }

    int mPort;
    pid_t mProcess = 0;
};

} // namespace Testing
