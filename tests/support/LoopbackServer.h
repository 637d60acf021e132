#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Runs the real dravik-service. Link the target loopback_server to use this file.
namespace tests {

// One run of the program. It dies with the test, even if that crashes.
class ServiceProcess final {
public:
    explicit ServiceProcess(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), DRAVIK_SERVICE_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0 || (pid_ = fork()) < 0) throw std::runtime_error("cannot fork");
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ends[1]);
        output_ = ends[0];
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ~ServiceProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            Succeeds();
        }
        close(output_);
    }

    std::string ReadLine() {
        std::string line;
        for (char c = 0; read(output_, &c, 1) == 1 && c != '\n';) line += c;
        return line;
    }

    // Waits for the program to end.
    bool Succeeds() {
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return status == 0;
    }

private:
    pid_t pid_ = 0;
    int output_ = -1;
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
    explicit LoopbackServer(const std::filesystem::path& database, int port = 0)
        : process_({"serve", "--db", database, "--listen", "127.0.0.1:" + std::to_string(port)}) {
        const std::string line = process_.ReadLine();
        if (!line.starts_with("listening on ")) throw std::runtime_error("dravik-service did not start");
        url_ = line.substr(line.find("http"));
    }

    const std::string& Url() const { return url_; }
    int Port() const { return std::stoi(url_.substr(url_.rfind(':') + 1)); }

private:
    ServiceProcess process_;
    std::string url_;
};

}  // namespace tests
