/*
 * Reads the command line into one Arguments record and runs the chosen subcommand on it: hosting
 * the service over HTTP, mailing a reward to a player, or making a coupon. The subcommands'
 * callbacks run inside app.parse, once the options are read and checked. The two reward commands
 * share their options and CheckReward, then open the database themselves. Hosting depends on the
 * order of its steps: signals are blocked first, the settings' limits are overridden by those on
 * the command line, and the main thread then sleeps until a signal starts the drain. Failures
 * travel as exceptions to main, which turns them into an exit code.
 */
#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <limits>
#include <optional>
#include <regex>

#include "base/Assets.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "online/Protocol.h"
#include "online/service/HttpServer.h"
#include "online/service/Service.h"

namespace {

// Shared by all the subcommands. The options hold references to these fields, so the record has to
// stay alive and in place until parsing and the callback are done. Fields that the chosen
// subcommand has no option for keep their defaults.
struct Arguments {
    std::string database;
    std::string listen = "127.0.0.1:8750";
    std::string assets;
    std::string recipient;
    std::string message;
    std::string couponName;
    std::string code;
    std::int64_t count = 0;
    // Over the settings' limits, in the order of their list.
    std::array<std::optional<double>, std::size(online::kServiceLimits)> limits;

    // The count travels as decimal text: Coin and 500 become {"Coin", "500"}.
    online::Reward Reward() const { return {code, std::to_string(count)}; }
};

// Checked before the database is touched, for the game would use such mail up and pay nothing, or pay it
// inexactly.
void CheckReward(const Arguments& arguments) {
    // Zero stands for a code that the game does not pay.
    const std::int64_t most = online::LargestRewardCount(arguments.code);
    if (most == 0) {
        throw std::runtime_error(fmt::format("the game pays no {}: --code must be one of {}", arguments.code,
                                             fmt::join(online::kRewardCodes, ", ")));
    }
    if (arguments.count > most) {
        throw std::runtime_error(
            fmt::format("--count of {} must be at most {}, which the game's balance holds exactly",
                        arguments.code, most));
    }
}

// What a stop gives the requests that have begun: a write waits a second at most, a body comes within its own
// limit or is cut short.
constexpr std::chrono::milliseconds kStopLimit{5000};

// Open files kept for the database, its journal, the log and the like.
constexpr rlim_t kReservedFiles = 64;

// As far as the system allows: each connection is an open file, and a shell's default is 1,024. Returns
// how many connections that leaves.
rlim_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        // A failed call leaves the wished value in `limit`, so the real one is read again; the
        // subtraction below must start from what is in force.
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    }
    // rlim_t is unsigned, so subtracting from a limit below 64 would wrap to a huge number. A
    // limit of 4,096 leaves 4,032 connections; one of 64 or less leaves 0.
    return limit.rlim_cur > kReservedFiles ? limit.rlim_cur - kReservedFiles : 0;
}

void Serve(const Arguments& arguments) {
    std::smatch address;
    // Group 1 is the host as typed, group 2 the host without brackets and group 3 the port:
    // "[::1]:8750" gives "[::1]", "::1" and "8750". At most five digits match, so std::stoi cannot
    // overflow before the check against 65535.
    if (!std::regex_match(arguments.listen, address, std::regex(R"((\[?([^\[\]]+)\]?):(\d{1,5}))")) ||
        std::stoi(address[3]) > 65535) {
        throw std::runtime_error("--listen wants HOST:PORT, not " + arguments.listen);
    }

    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    base::SetLogEnabled(true);
    const auto settings = base::Settings::Load(base::Assets(arguments.assets));
    online::ServiceOptions options = online::ServiceOptions::From(settings);
    // An option that was not given stays empty and leaves the settings' value alone, whereas a
    // given 0 does replace it. Both lists are walked by the same index, so their order must agree.
    for (std::size_t i = 0; i < arguments.limits.size(); ++i) {
        if (arguments.limits[i]) options.limits.*online::kServiceLimits[i].field = *arguments.limits[i];
    }

    // Bodies of megabytes come and go. glibc would otherwise raise its threshold for mapping a block of its
    // own past them, and keep them in its heaps once freed.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    const rlim_t connections = RaiseOpenFileLimit();

    // Copied before the options are moved into the service, because the server needs the limits
    // too.
    const online::ServiceLimits limits = options.limits;
    online::Service service(arguments.database, std::move(options));
    // Declared after the service it is given, and so destroyed before it.
    online::HttpServer server(service, address[2], std::stoi(address[3]), limits, connections);
    // Group 1 keeps the brackets that an IPv6 address needs in a URL. The port is asked of the
    // server, since port 0 leaves the choice to the system.
    fmt::print("listening on http://{}:{}\n", address.str(1), server.Port());
    fmt::print("holds {} connections at once (open files: {})\n", connections, connections + kReservedFiles);
    // Standard output into a pipe or a file is buffered in blocks; without the flush, whoever
    // waits for these lines would not see them while the service runs.
    std::fflush(stdout);

    int received = 0;
    // A signal that came during the start is still pending, as it was blocked, and ends this wait
    // at once.
    sigwait(&stopSignals, &received);
    fmt::print("stopping: no more connections are taken\n");
    std::fflush(stdout);
    const online::HttpServer::Drained drained = server.Drain(kStopLimit);
    fmt::print(
        "stopped in {} ms: {} waiting requests answered 503, {} waiting chat reads answered, {} idle "
        "connections closed, {} of {} connections still open at the end\n",
        drained.time.count(), drained.refused, drained.woken, drained.idle, drained.unfinished, drained.open);
    std::fflush(stdout);
}

// The recipient must match exactly one player before anything is written; no match or several end
// the command with an error.
void SendMail(const Arguments& arguments) {
    CheckReward(arguments);
    online::Database database(arguments.database);
    const auto users = database.FindUsers(arguments.recipient);
    if (users.empty()) throw std::runtime_error("no player is called " + arguments.recipient);
    if (users.size() > 1) {
        throw std::runtime_error(fmt::format("several players are called {}; give --to one of their ids: {}",
                                             arguments.recipient, fmt::join(users, ", ")));
    }
    database.SendMail(users.front(), arguments.message, arguments.Reward());
    fmt::print("sent {} x{} to {}\n", arguments.code, arguments.count, arguments.recipient);
}

void AddCoupon(const Arguments& arguments) {
    CheckReward(arguments);
    // False means that the name is taken, and the command fails instead of reporting a coupon.
    if (!online::Database(arguments.database).AddCoupon(arguments.couponName, arguments.Reward())) {
        throw std::runtime_error("there is already a coupon called " + arguments.couponName);
    }
    fmt::print("coupon {} gives {} x{}\n", arguments.couponName, arguments.code, arguments.count);
}

// Makes a check on the length in bytes, not characters: a Korean syllable counts as 3 in UTF-8.
// CLI11 takes an empty result as a pass and any other text as the error to show. The bounds are
// captured by value, since the check runs after this function has returned.
CLI::Validator Bytes(std::size_t least, std::size_t most) {
    return {[=](const std::string& text) {
                const bool fits = text.size() >= least && text.size() <= most;
                return fits ? std::string() : fmt::format("must be {} to {} bytes long", least, most);
            },
            ""};
}

void AddRewardOptions(CLI::App& command, Arguments& arguments) {
    command.add_option("--code", arguments.code, "The reward, such as Coin or CashFree")
        ->required()
        ->check(Bytes(1, online::kMaxNameBytes));
    command.add_option("--count", arguments.count, "How much of it")
        ->required()
        ->check(CLI::Range(std::int64_t{1}, INT64_MAX - 1).description("POSITIVE"));
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::size_t kMaxMessageBytes = 16 << 10;
    Arguments arguments;
    CLI::App app("Dravik's online service and its operator's commands.", "dravik-service");
    app.require_subcommand(1);

    CLI::App& serve = *app.add_subcommand("serve", "Host the service over HTTP until interrupted");
    serve.add_option("--db", arguments.database, "The database; made if missing")->required();
    serve.add_option("--listen", arguments.listen, "HOST:PORT; port 0 picks a free one")
        ->capture_default_str();
    serve.add_option("--assets", arguments.assets, "The folder that holds settings.toml");
    for (std::size_t i = 0; i < arguments.limits.size(); ++i) {
        const online::LimitInfo& info = online::kServiceLimits[i];
        const std::string meaning =
            fmt::format("{}, in {}{}", info.meaning, info.unit, info.least == 0 ? "; 0 for any" : "");
        // Bound to an optional, so that Serve can tell a limit that was given from one left to the
        // settings.
        serve.add_option(std::string(info.flag), arguments.limits[i], meaning)
            ->check(CLI::Range(info.least, online::kLargestLimit));
    }
    serve.footer("The limits default to those of settings.toml.");
    serve.callback([&] { Serve(arguments); });

    CLI::App& mail = *app.add_subcommand("mail", "Send a player a mail with a reward");
    // Unlike the other subcommands, this one insists on an existing file: a mistyped path could
    // not lead to a player anyway.
    mail.add_option("--db", arguments.database, "The database")->required()->check(CLI::ExistingFile);
    mail.add_option("--to", arguments.recipient, "The player's nickname or user id")
        ->required()
        ->check(Bytes(1, online::kMaxNameBytes));
    AddRewardOptions(mail, arguments);
    mail.add_option("--message", arguments.message, "The mail's text")
        ->required()
        ->check(Bytes(0, kMaxMessageBytes));
    mail.callback([&] { SendMail(arguments); });

    CLI::App& coupon = *app.add_subcommand("coupon", "Make a coupon that each player can use once");
    coupon.add_option("--db", arguments.database, "The database; made if missing")->required();
    coupon.add_option("--name", arguments.couponName, "What players type")
        ->required()
        ->check(Bytes(1, online::kMaxNameBytes));
    AddRewardOptions(coupon, arguments);
    coupon.callback([&] { AddCoupon(arguments); });

    try {
        // The chosen callback runs in here, so the errors of the command itself arrive at the
        // handlers below as well.
        app.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        // Has to be caught before std::exception, its base. A request for help also comes this
        // way, and exit() prints the help and returns 0 for it.
        return app.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dravik-service: {}\n", error.what());
        return 1;
    }
}
