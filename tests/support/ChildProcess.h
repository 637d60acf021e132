#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tests {

// However slow the machine, a child that takes longer than this has hung, and the test says so instead of
// holding the run.
inline constexpr std::chrono::seconds kChildLimit{120};

// Waits until `isReady` while the child lives; false if it ended first or did not get there in time.
inline bool AwaitChild(pid_t child, const std::function<bool()>& isReady) {
    for (const auto deadline = std::chrono::steady_clock::now() + kChildLimit; !isReady();) {
        if (waitpid(child, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits for the child to end, and kills it if it has not in time. Its status, or -1 if it had to be killed.
inline int AwaitExit(pid_t child) {
    int status = -1;
    for (const auto deadline = std::chrono::steady_clock::now() + kChildLimit;
         waitpid(child, &status, WNOHANG) == 0;) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status;
}

// One run of a program, spoken to in lines. It dies with the test, even if that crashes.
class ChildProcess {
public:
    // With `openFiles`, the program may open no more files than that.
    ChildProcess(const char* program, std::vector<std::string> arguments, rlim_t openFiles = 0) {
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || (pid_ = fork()) < 0) {
            throw std::runtime_error("cannot fork");
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const rlimit files{openFiles, openFiles};
            if (openFiles > 0) setrlimit(RLIMIT_NOFILE, &files);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            Succeeds();
        }
        close(input_);
        close(output_);
    }

    void WriteLine(std::string line) {
        line += '\n';
        if (write(input_, line.data(), line.size()) != std::ssize(line))
            throw std::runtime_error("cannot write");
    }

    // Throws if no whole line comes in time.
    std::string ReadLine() {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + kChildLimit;
        for (char c = 0;;) {
            pollfd output{.fd = output_, .events = POLLIN};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || poll(&output, 1, static_cast<int>(left.count())) == 0)
                throw std::runtime_error("the program said nothing in time");
            if (read(output_, &c, 1) != 1 || c == '\n') return line;
            line += c;
        }
    }

    pid_t Pid() const { return pid_; }

    // Waits for the program to end, and fails if it has to be killed.
    bool Succeeds() {
        const int status = AwaitExit(pid_);
        pid_ = 0;
        return status == 0;
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
};

}  // namespace tests
