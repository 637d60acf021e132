#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace tests {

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

    std::string ReadLine() {
        std::string line;
        for (char c = 0; read(output_, &c, 1) == 1 && c != '\n';) line += c;
        return line;
    }

    pid_t Pid() const { return pid_; }

    // Waits for the program to end.
    bool Succeeds() {
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return status == 0;
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
};

}  // namespace tests
