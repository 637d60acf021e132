#pragma once

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/Loopback.h"

// Runs the real dravik-service. Link the target loopback_server to use this file.
namespace tests {

class ServiceProcess final : public ChildProcess {
public:
    explicit ServiceProcess(std::vector<std::string> arguments, rlim_t openFiles = 0)
        : ChildProcess(DRAVIK_SERVICE_PROGRAM, std::move(arguments), openFiles) {}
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

// The hosted service, listening on loopback for as long as this lives. Port 0 picks a free one.
class LoopbackServer final {
public:
    // `flags` are added to serve's, such as limits; `openFiles` is what the system lets it open.
    explicit LoopbackServer(const std::filesystem::path& database, int port = 0,
                            std::vector<std::string> flags = {}, rlim_t openFiles = 0)
        : process_(Arguments(database, port, std::move(flags)), openFiles) {
        const std::string line = process_.ReadLine();
        if (!line.starts_with("listening on ")) throw std::runtime_error("dravik-service did not start");
        url_ = line.substr(line.find("http"));
    }

    const std::string& Url() const { return url_; }
    int Port() const { return std::stoi(url_.substr(url_.rfind(':') + 1)); }
    pid_t Pid() const { return process_.Pid(); }
    // What it prints after it has started.
    std::string ReadLine() { return process_.ReadLine(); }
    // Waits for it to end: false unless it ended well, in time.
    bool Ends() { return process_.Succeeds(); }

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
