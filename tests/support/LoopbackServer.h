#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "support/ChildProcess.h"

// Runs the real dravik-service. Link the target loopback_server to use this file.
namespace tests {

class ServiceProcess final : public ChildProcess {
public:
    explicit ServiceProcess(std::vector<std::string> arguments)
        : ChildProcess(DRAVIK_SERVICE_PROGRAM, std::move(arguments)) {}
};

inline bool OperatorMail(const std::filesystem::path& database, const std::string& to,
                         const std::string& code, const std::string& count, const std::string& message) {
    return ServiceProcess(
               {"mail", "--db", database, "--to", to, "--code", code, "--count", count, "--message", message})
        .Succeeds();
}

inline bool OperatorCoupon(const std::filesystem::path& database, const std::string& name,
                           const std::string& code, const std::string& count) {
    return ServiceProcess({"coupon", "--db", database, "--name", name, "--code", code, "--count", count})
        .Succeeds();
}

// A socket to a port on loopback from another of its addresses (127.0.0.0/8), so that it counts as another
// caller's; -1 if it cannot connect.
inline int ConnectFrom(const std::string& from, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{AF_INET, 0, {}};
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The hosted service, listening on loopback for as long as this lives. Port 0 picks a free one.
class LoopbackServer final {
public:
    // `flags` are added to serve's, such as limits.
    explicit LoopbackServer(const std::filesystem::path& database, int port = 0,
                            std::vector<std::string> flags = {})
        : process_(Arguments(database, port, std::move(flags))) {
        const std::string line = process_.ReadLine();
        if (!line.starts_with("listening on ")) throw std::runtime_error("dravik-service did not start");
        url_ = line.substr(line.find("http"));
    }

    const std::string& Url() const { return url_; }
    int Port() const { return std::stoi(url_.substr(url_.rfind(':') + 1)); }
    pid_t Pid() const { return process_.Pid(); }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& database, int port,
                                              std::vector<std::string> flags) {
        flags.insert(flags.begin(),
                     {"serve", "--db", database, "--listen", "127.0.0.1:" + std::to_string(port)});
        return flags;
    }

    ServiceProcess process_;
    std::string url_;
};

}  // namespace tests
