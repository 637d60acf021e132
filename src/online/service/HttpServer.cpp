#include "online/service/HttpServer.h"

#include <fmt/core.h>

#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include "base/Utf8.h"
#include "online/service/ByteBudget.h"
#include "online/service/OpenConnections.h"
#include "online/service/Service.h"
#include "online/service/WorkerPool.h"

namespace online {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using beast::error_code;
using namespace std::chrono_literals;

// The io threads move bytes and answer what needs only memory; the work that waits on the database is the
// workers'.
constexpr int kIoThreads = 4;
constexpr int kReaders = 8;
constexpr std::size_t kMostQueued = 1024;
// From a request's arrival, as the game's client sees it.
constexpr auto kWriteLimit = 1s;
// Answers to one chat reader that waits: at most two a second, each with all that came meanwhile.
constexpr auto kGatherTime = 500ms;
// A player reads in one channel at a time, and may be moving to the other.
constexpr int kWaitsPerAccount = 2;
constexpr int kRequestsPerConnection = 200;
constexpr auto kIdleLimit = 5s;
constexpr auto kLingerLimit = 1s;
constexpr std::size_t kMaxHeadBytes = 4 << 10;
// A head and what follows it in one read; a body goes on into its own string.
constexpr std::size_t kMaxBufferBytes = 16 << 10;
constexpr std::size_t kFirstReadBytes = 512;
// Bodies and replies held at once, over all connections: sixteen of the largest bodies. The small bodies of
// most operations are bounded by the connections, and pass.
constexpr std::size_t kBodyBudgetBytes = 16 * kMaxBodyBytes;
constexpr std::size_t kUnbudgetedBytes = 16 << 10;

using Response = http::response<http::string_body>;

Reply TooMany(std::chrono::steady_clock::duration wait) {
    return TooManyReply(wait, "too many requests; try again later");
}

// Runs `then` however the scope is left.
template <class Then>
class Finally final {
public:
    explicit Finally(Then then) : then_(std::move(then)) {}
    Finally(const Finally&) = delete;
    ~Finally() { then_(); }

private:
    Then then_;
};

std::string_view View(beast::string_view text) {
    return {text.data(), text.size()};
}

std::string_view Field(const http::fields& fields, http::field name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string_view() : View(found->value());
}

// The operation, or empty for a path outside the service's.
std::string OperationOf(std::string_view target) {
    if (!target.starts_with(kPathPrefix)) return {};
    target.remove_prefix(kPathPrefix.size());
    return std::string(target.substr(0, target.find('?')));
}

// The one plain Content-Length, or nothing. The parser lets equal repeats and lists through, which a
// proxy in front may read otherwise.
std::optional<std::size_t> BodyLength(const http::fields& fields) {
    if (fields.count(http::field::content_length) != 1) return std::nullopt;
    const std::string_view text = Field(fields, http::field::content_length);
    std::size_t length = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || stop != text.data() + text.size() || text.empty()) return std::nullopt;
    return length;
}

// application/json, with parameters or without: not any type that merely begins so.
bool IsJson(std::string_view type) {
    const std::string_view essence = base::Trim(type.substr(0, type.find(';')));
    return beast::iequals(beast::string_view(essence.data(), essence.size()), "application/json");
}

// Why a request is turned down on its head alone; otherwise the body that it may have.
std::variant<Reply, std::size_t> Objection(const http::request_header<>& head) {
    const auto limit = Service::BodyLimit(OperationOf(View(head.target())));
    if (!limit) return ErrorReply(kNotFound, "no such operation");
    if (head.method() != http::verb::post) return ErrorReply(kMethodNotAllowed, "every operation is a POST");
    if (head.count(http::field::transfer_encoding) > 0) {
        return ErrorReply(kBadRequest, "the body must come with one Content-Length and no Transfer-Encoding");
    }
    if (head.count(http::field::content_length) == 0) {
        return ErrorReply(kLengthRequired, "the request needs a Content-Length");
    }
    const auto length = BodyLength(head);
    if (!length) return ErrorReply(kBadRequest, "the request needs exactly one Content-Length");
    if (*length > *limit) return ErrorReply(kTooLarge, "the body is too large");
    if (!IsJson(Field(head, http::field::content_type)) || head.count(http::field::content_encoding) > 0) {
        return ErrorReply(kUnsupportedType, "the body must be plain application/json");
    }
    return *length;
}

Response ToResponse(Reply reply, unsigned version, bool keepAlive) {
    Response response(static_cast<http::status>(reply.status), version);
    response.set(http::field::content_type, "application/json");
    if (reply.retryAfterSeconds > 0)
        response.set(http::field::retry_after, std::to_string(reply.retryAfterSeconds));
    response.body() = std::move(reply.body);
    response.keep_alive(keepAlive);
    response.prepare_payload();
    return response;
}

bool IsQuiet(const error_code& error) {
    return error == http::error::end_of_stream || error == asio::error::eof ||
           error == beast::error::timeout || error == asio::error::operation_aborted ||
           error == asio::error::connection_reset;
}

// What one connection is, beside its stream: what its strand alone touches, and what others may ask of it.
struct Connection {
    // Near the limit of open files the table may ask it for its file back: it closes if it idles, answers
    // at once if it waits for news, and otherwise closes after the request in hand.
    struct Shedding {
        beast::tcp_stream* stream = nullptr;
        bool isIdle = false;
        bool isShed = false;
        std::function<void()> endWait;
    };

    Connection(tcp::socket socket, std::string from)
        : stream(std::move(socket)), address(std::move(from)), shedding(std::make_shared<Shedding>()) {
        shedding->stream = &stream;
    }
    Connection(const Connection&) = delete;
    ~Connection() { shedding->stream = nullptr; }

    beast::tcp_stream stream;
    beast::flat_buffer buffer{kMaxBufferBytes};
    const std::string address;
    const std::shared_ptr<Shedding> shedding;
    std::shared_ptr<OpenConnections::Place> place;
    // The last answer to a chat read that asked to wait.
    std::chrono::steady_clock::time_point lastWaitAnswer;
};

// A client that has closed its side, or whose connection is gone.
bool HasLeft(tcp::socket& socket) {
    char byte = 0;
    const ssize_t size = ::recv(socket.native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

}  // namespace

class HttpServer::Listener final {
public:
    Listener(Service& service, const ServiceLimits& limits, std::size_t mostConnections)
        : service_(service),
          headTime_(ToMilliseconds(limits.headSeconds)),
          bodyTime_(ToMilliseconds(limits.bodySeconds)),
          connections_(static_cast<int>(limits.connectionsPerAddress)),
          waitsByAddress_(static_cast<int>(limits.connectionsPerAddress) / 2),
          byAddress_(limits.addressRequestsPerSecond, limits.addressBurst),
          byAccount_(limits.accountRequestsPerSecond, limits.accountBurst),
          open_(mostConnections, RoomFor(mostConnections)) {}

    ~Listener() {
        io_.stop();
        threads_.clear();
    }

    int Bind(const std::string& host, int port) {
        error_code error;
        const tcp::endpoint endpoint(asio::ip::make_address(host, error), static_cast<unsigned short>(port));
        if (error) return -1;
        acceptor_.open(endpoint.protocol(), error);
        // Not SO_REUSEPORT, which would let a second server share the port unnoticed.
        if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) return -1;
        return acceptor_.local_endpoint().port();
    }

    void Start() {
        asio::co_spawn(accepting_, Accept(), asio::detached);
        for (int i = 0; i < kIoThreads; ++i) threads_.emplace_back([this] { io_.run(); });
    }

    HttpServer::Drained Drain(std::chrono::milliseconds limit) {
        const auto start = std::chrono::steady_clock::now();
        isStopping_ = true;
        asio::post(accepting_, [this] {
            error_code error;
            acceptor_.close(error);
        });
        HttpServer::Drained drained{.refused = readers_.RefuseAll() + writer_.RefuseAll()};
        drained.open = open_.GiveAllBack();
        while (open_.Open() > 0 && std::chrono::steady_clock::now() - start < limit)
            std::this_thread::sleep_for(10ms);
        drained.unfinished = open_.Open();
        drained.woken = woken_;
        drained.idle = closedIdle_;
        drained.time =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return drained;
    }

private:
    using Clock = std::chrono::steady_clock;

    // Enough that a burst of newcomers finds files while the oldest connections give theirs back.
    static std::size_t RoomFor(std::size_t most) { return std::max<std::size_t>(8, most / 16); }

    asio::awaitable<void> Accept() {
        asio::steady_timer pause(io_);
        for (;;) {
            error_code error;
            tcp::socket socket = co_await acceptor_.async_accept(
                asio::make_strand(io_), asio::redirect_error(asio::use_awaitable, error));
            if (error == asio::error::operation_aborted) co_return;
            if (error) {
                // Out of open files, most likely: those in use will be given back.
                pause.expires_after(50ms);
                co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
                continue;
            }
            std::string address = socket.remote_endpoint(error).address().to_string();
            if (error) continue;
            // Counted in the order of arrival, so that it is always the seventeenth that is refused.
            if (!connections_.Enter(address)) {
                RefuseAtOnce(socket);
                continue;
            }
            const auto executor = socket.get_executor();
            auto connection = std::make_unique<Connection>(std::move(socket), std::move(address));
            connection->place = open_.Enter([this, shedding = connection->shedding, executor] {
                asio::post(executor, [this, shedding] { Shed(*shedding); });
            });
            asio::co_spawn(executor, Serve(std::move(connection)), asio::detached);
        }
    }

    // On the connection's strand.
    void Shed(Connection::Shedding& shedding) {
        shedding.isShed = true;
        if (!shedding.stream) return;
        if (shedding.isIdle) {
            closedIdle_ += isStopping_;
            shedding.stream->cancel();
        } else if (shedding.endWait) {
            woken_ += isStopping_;
            shedding.endWait();
        }
    }

    // Without reading, so that a flood from one address costs next to nothing.
    static void RefuseAtOnce(tcp::socket& socket) {
        const Reply reply = TooMany(1s);
        const std::string bytes = fmt::format(
            "HTTP/1.1 429 Too Many Requests\r\nRetry-After: {}\r\nConnection: close\r\n"
            "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
            reply.retryAfterSeconds, reply.body.size(), reply.body);
        error_code error;
        socket.non_blocking(true, error);
        socket.send(asio::buffer(bytes), 0, error);
    }

    asio::awaitable<void> Serve(std::unique_ptr<Connection> connection) {
        const std::unique_ptr<ConnectionCount, std::function<void(ConnectionCount*)>> leave(
            &connections_,
            [address = connection->address](ConnectionCount* count) { count->Leave(address); });
        for (int left = kRequestsPerConnection; left > 0 && !connection->shedding->isShed && !isStopping_;
             --left) {
            if (!co_await Exchange(*connection, left == 1)) co_return;
        }
    }

    // Waits for the next request's first bytes; false if none come.
    asio::awaitable<bool> AwaitRequest(Connection& connection) {
        error_code error;
        // What an idle connection holds is its socket and a few hundred bytes.
        connection.buffer.shrink_to_fit();
        connection.stream.expires_after(kIdleLimit);
        connection.shedding->isIdle = true;
        connection.place->Idle();
        const std::size_t count = co_await connection.stream.async_read_some(
            connection.buffer.prepare(kFirstReadBytes), asio::redirect_error(asio::use_awaitable, error));
        connection.shedding->isIdle = false;
        connection.place->Work();
        if (error || connection.shedding->isShed) co_return false;
        connection.buffer.commit(count);
        co_return true;
    }

    // One request and its answer. False once the connection is to be closed.
    asio::awaitable<bool> Exchange(Connection& connection, bool isLast) {
        beast::tcp_stream& stream = connection.stream;
        beast::flat_buffer& buffer = connection.buffer;
        const std::string& address = connection.address;
        error_code error;
        if (buffer.size() == 0 && !co_await AwaitRequest(connection)) co_return false;

        http::request_parser<http::empty_body> head;
        head.header_limit(kMaxHeadBytes);
        // The operation's own limit is looked up below, to answer 413 rather than the parser's 400. (Not
        // boost::none, which this parser takes for a limit of nothing.)
        head.body_limit(std::numeric_limits<std::uint64_t>::max());
        stream.expires_after(headTime_);
        co_await http::async_read_header(stream, buffer, head,
                                         asio::redirect_error(asio::use_awaitable, error));
        if (error) co_return co_await Malformed(stream, error, 11);
        const unsigned version = head.get().version();

        const auto objection = Objection(head.get());
        if (const Reply* reply = std::get_if<Reply>(&objection))
            co_return co_await Refuse(stream, *reply, version);
        if (const auto wait = byAddress_.Take(address); wait != wait.zero()) {
            co_return co_await Refuse(stream, TooMany(wait), version);
        }
        Held held(budget_, address);
        const std::size_t length = std::get<std::size_t>(objection);
        if (length > kUnbudgetedBytes && !held.TryTake(length))
            co_return co_await Refuse(stream, BusyReply(), version);

        // A client that waits to hear that its body is wanted.
        if (beast::iequals(head.get()[http::field::expect], "100-continue")) {
            http::response<http::empty_body> proceed(http::status::continue_, version);
            stream.expires_after(bodyTime_);
            co_await http::async_write(stream, proceed, asio::redirect_error(asio::use_awaitable, error));
            if (error) co_return false;
        }

        http::request_parser<http::string_body> parser(std::move(head));
        parser.body_limit(length);
        stream.expires_after(bodyTime_);
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        if (error) co_return co_await Malformed(stream, error, version);
        const Clock::time_point arrival = Clock::now();

        http::request<http::string_body> request = parser.release();
        const std::string_view authorization = Field(request, http::field::authorization);
        Request asked{.operation = OperationOf(View(request.target())),
                      .token = authorization.starts_with(kBearerPrefix)
                                   ? std::string(authorization.substr(kBearerPrefix.size()))
                                   : std::string(),
                      .body = std::move(request.body()),
                      .address = address};
        Reply reply = co_await Perform(asked, connection, arrival);
        // The client left while its read waited.
        if (reply.status == kNoReply) co_return false;
        const bool refused = reply.status == kTooManyRequests || reply.status == kServiceUnavailable;
        held.Take(reply.body.size());
        const bool keepAlive =
            request.keep_alive() && !isLast && !refused && !connection.shedding->isShed && !isStopping_;
        if (refused) co_return co_await Refuse(stream, reply, version);

        Response response = ToResponse(std::move(reply), version, keepAlive);
        stream.expires_after(bodyTime_);
        co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
        co_return !error && keepAlive;
    }

    // A head or body that cannot be read whole: said so, unless the other side has gone or stalled.
    asio::awaitable<bool> Malformed(beast::tcp_stream& stream, const error_code& error, unsigned version) {
        if (IsQuiet(error)) co_return false;
        co_return co_await Refuse(stream, ErrorReply(kBadRequest, "malformed HTTP request"), version);
    }

    // Answers and closes, discarding what comes meanwhile: closing with input unread resets the connection,
    // and the other side would never see why it was refused.
    asio::awaitable<bool> Refuse(beast::tcp_stream& stream, Reply reply, unsigned version) {
        error_code error;
        Response response = ToResponse(std::move(reply), version, false);
        stream.expires_after(kLingerLimit);
        co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
        if (error) co_return false;
        stream.socket().shutdown(tcp::socket::shutdown_send, error);
        std::array<char, 4096> discard;
        while (!error) {
            co_await stream.async_read_some(asio::buffer(discard),
                                            asio::redirect_error(asio::use_awaitable, error));
        }
        co_return false;
    }

    // The job's outcome, from one of the pool's threads; or `ifBusy` if they have too much to do already.
    // The job may refer to the caller's frame, which outlives it.
    template <class T>
    asio::awaitable<T> OnWorker(WorkerPool& pool, std::function<T()> job, T ifBusy) {
        co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(T)>(
            [&pool, &ifBusy](auto handler, std::function<T()> job) {
                const auto shared = std::make_shared<decltype(handler)>(std::move(handler));
                const auto answer = [shared](T outcome) {
                    const auto executor = asio::get_associated_executor(*shared);
                    asio::post(executor, [shared, outcome = std::move(outcome)]() mutable {
                        (*shared)(std::move(outcome));
                    });
                };
                pool.Post([answer, job = std::move(job)] { answer(job()); },
                          [answer, ifBusy] { answer(ifBusy); });
            },
            asio::use_awaitable, std::move(job));
    }

    // The service's answer. What needs only memory is answered here on the connection's own thread; reads
    // of the database go to the readers, and writes queue for the one writer, so that no read waits for a
    // write. A write that has not had the database within a second of its arrival has done nothing.
    asio::awaitable<Reply> Perform(const Request& request, Connection& connection,
                                   Clock::time_point arrival) {
        std::string user;
        if (!request.token.empty()) {
            user = service_.UserOf(request.token);
            if (const auto wait = byAccount_.Take(user); wait != wait.zero()) co_return TooMany(wait);
        }
        const Service::Uses uses = Service::WhatItUses(request.operation);
        if (uses == Service::Uses::Memory) co_return co_await FromMemory(request, connection, user);
        if (uses == Service::Uses::Reads) {
            bool signsUp = false;
            Reply reply = co_await OnWorker<Reply>(
                readers_,
                [&] {
                    signsUp = service_.SignsUp(request);
                    return signsUp ? Reply() : service_.Handle(request);
                },
                BusyReply());
            if (!signsUp) co_return reply;
        }
        const Clock::time_point deadline = arrival + kWriteLimit;
        co_return co_await OnWorker<Reply>(
            writer_,
            [&] {
                if (Clock::now() >= deadline) return BusyReply();
                const Database::Deadline writeBy(deadline);
                return service_.Handle(request);
            },
            BusyReply());
    }

    struct Wakeup {
        explicit Wakeup(asio::steady_timer timer) : timer(std::move(timer)) {}
        void End() {
            hasEnded = true;
            timer.cancel();
        }

        asio::steady_timer timer;
        bool hasEnded = false;
        bool isReadable = false;
    };

    // A chat read that asks to wait holds its connection and a timer until news comes, but no thread, and
    // is answered at most twice a second, with all that came meanwhile.
    asio::awaitable<Reply> FromMemory(const Request& request, Connection& connection,
                                      const std::string& user) {
        const auto wakeup = std::make_shared<Wakeup>(asio::steady_timer(connection.stream.get_executor()));
        Service::NewsWait news = service_.AwaitNews(
            request, [wakeup] { asio::post(wakeup->timer.get_executor(), [wakeup] { wakeup->End(); }); });
        if (news.wait > news.wait.zero() && !co_await AwaitNews(connection, user, wakeup, news.wait))
            co_return Reply();
        news.listening = nullptr;
        const Clock::time_point gathered = connection.lastWaitAnswer + kGatherTime;
        if (news.asksToWait && !connection.shedding->isShed && Clock::now() < gathered) {
            wakeup->timer.expires_at(gathered);
            error_code error;
            co_await wakeup->timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
        }
        Reply reply = service_.Handle(request);
        if (news.asksToWait) connection.lastWaitAnswer = Clock::now();
        co_return reply;
    }

    // Until news comes, the wait is over, the connection is shed, or the client leaves: false then. Past the
    // waits that an account or an address may hold, it ends at once.
    asio::awaitable<bool> AwaitNews(Connection& connection, const std::string& user,
                                    const std::shared_ptr<Wakeup>& wakeup, std::chrono::seconds wait) {
        if (!waitsByAccount_.Enter(user)) co_return true;
        const Finally leaveAccount([&] { waitsByAccount_.Leave(user); });
        if (!waitsByAddress_.Enter(connection.address)) co_return true;
        const Finally leaveAddress([&] { waitsByAddress_.Leave(connection.address); });

        connection.shedding->endWait = [wakeup] { wakeup->End(); };
        connection.place->Wait();
        const Finally work([&] {
            connection.shedding->endWait = nullptr;
            connection.place->Work();
        });
        tcp::socket& socket = connection.stream.socket();
        const Clock::time_point end = Clock::now() + wait;
        for (bool watches = true; !wakeup->hasEnded && !connection.shedding->isShed;) {
            // Readable: the client has left, or sent its next request early.
            if (watches) {
                socket.async_wait(tcp::socket::wait_read, [wakeup](const error_code& error) {
                    if (error) return;
                    wakeup->isReadable = true;
                    wakeup->timer.cancel();
                });
            }
            wakeup->timer.expires_at(end);
            error_code error;
            co_await wakeup->timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
            if (!wakeup->isReadable) {
                if (watches) socket.cancel(error);
                break;
            }
            if (HasLeft(socket)) co_return false;
            wakeup->isReadable = false;
            watches = false;
        }
        co_return true;
    }

    Service& service_;
    const std::chrono::milliseconds headTime_;
    const std::chrono::milliseconds bodyTime_;
    ConnectionCount connections_;
    ConnectionCount waitsByAddress_;
    ConnectionCount waitsByAccount_{kWaitsPerAccount};
    RateLimit byAddress_;
    RateLimit byAccount_;
    OpenConnections open_;
    ByteBudget budget_{kBodyBudgetBytes};
    // Destroyed before what the connections use, and after the workers that post to it.
    asio::io_context io_{kIoThreads};
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    // The acceptor is closed on the strand that accepts.
    asio::strand<asio::io_context::executor_type> accepting_ = asio::make_strand(io_);
    tcp::acceptor acceptor_{accepting_};
    std::atomic<bool> isStopping_ = false;
    std::atomic<int> woken_ = 0;
    std::atomic<int> closedIdle_ = 0;
    WorkerPool readers_{kReaders, kMostQueued};
    // SQLite has one writer: the writes wait for it in one line, not on a thread each.
    WorkerPool writer_{1, kMostQueued};
    std::vector<std::jthread> threads_;
};

HttpServer::HttpServer(Service& service, const std::string& host, int port, const ServiceLimits& limits,
                       std::size_t mostConnections)
    : listener_(std::make_unique<Listener>(service, limits, mostConnections)),
      port_(listener_->Bind(host, port)) {
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    listener_->Start();
}

HttpServer::Drained HttpServer::Drain(std::chrono::milliseconds limit) {
    return listener_->Drain(limit);
}

HttpServer::~HttpServer() = default;

}  // namespace online
