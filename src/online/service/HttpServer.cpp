#include "online/service/HttpServer.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <condition_variable>
#include <deque>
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

#include "online/service/Service.h"

namespace online {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using beast::error_code;
using namespace std::chrono_literals;

// The io threads only move bytes; the service's work, which waits on the database, is the workers'.
constexpr int kIoThreads = 4;
constexpr int kWorkers = 8;
constexpr std::size_t kMostQueued = 1024;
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

// A few threads that run the service's work, with a bounded queue in front of them for new requests. The
// rest of a request that has been let in, such as a chat read that news has woken, may always queue.
class WorkerPool final {
public:
    WorkerPool(int threads, std::size_t mostQueued) : mostQueued_(mostQueued) {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
    }

    // False if too many new requests are waiting. A job that has not begun when the pool is destroyed is
    // dropped.
    bool TryPost(std::function<void()> job, bool isNew) {
        const std::lock_guard lock(mutex_);
        if (isNew && newQueued_ >= mostQueued_) return false;
        newQueued_ += isNew;
        jobs_.emplace_back(std::move(job), isNew);
        wake_.notify_one();
        return true;
    }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
            auto [job, isNew] = std::move(jobs_.front());
            jobs_.pop_front();
            newQueued_ -= isNew;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    const std::size_t mostQueued_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::pair<std::function<void()>, bool>> jobs_;
    std::size_t newQueued_ = 0;
    std::vector<std::jthread> threads_;
};

// Bytes of bodies and replies that are held at once, in all and by each address. A body is taken only if it
// fits both; a reply is added whatever its size, since its work is done, and keeps the next bodies out until
// it is sent. One address may hold a quarter, so that it takes at least four to keep the others' out.
class ByteBudget final {
public:
    explicit ByteBudget(std::size_t most) : most_(most), mostForOne_(most / 4) {}

    bool TryTake(const std::string& address, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        std::size_t& byAddress = byAddress_[address];
        if (held_ + bytes > most_ || byAddress + bytes > mostForOne_) {
            if (byAddress == 0) byAddress_.erase(address);
            return false;
        }
        held_ += bytes;
        byAddress += bytes;
        return true;
    }
    void Take(const std::string& address, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        held_ += bytes;
        byAddress_[address] += bytes;
    }
    void Give(const std::string& address, std::size_t bytes) {
        if (bytes == 0) return;
        const std::lock_guard lock(mutex_);
        held_ -= bytes;
        if (const auto found = byAddress_.find(address); (found->second -= bytes) == 0)
            byAddress_.erase(found);
    }

private:
    const std::size_t most_;
    const std::size_t mostForOne_;
    std::mutex mutex_;
    std::size_t held_ = 0;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

// What one request holds of the budget, until it has been answered.
class Held final {
public:
    Held(ByteBudget& budget, const std::string& address) : budget_(budget), address_(address) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { budget_.Give(address_, bytes_); }

    bool TryTake(std::size_t bytes) {
        if (!budget_.TryTake(address_, bytes)) return false;
        bytes_ += bytes;
        return true;
    }
    void Take(std::size_t bytes) {
        budget_.Take(address_, bytes);
        bytes_ += bytes;
    }

private:
    ByteBudget& budget_;
    const std::string& address_;
    std::size_t bytes_ = 0;
};

Reply TooMany(std::chrono::steady_clock::duration wait) {
    return TooManyReply(wait, "too many requests; try again later");
}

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
    if (!Field(head, http::field::content_type).starts_with("application/json") ||
        head.count(http::field::content_encoding) > 0) {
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

}  // namespace

class HttpServer::Listener final {
public:
    Listener(Service& service, const ServiceLimits& limits)
        : service_(service),
          headTime_(ToMilliseconds(limits.headSeconds)),
          bodyTime_(ToMilliseconds(limits.bodySeconds)),
          connections_(static_cast<int>(limits.connectionsPerAddress)),
          byAddress_(limits.addressRequestsPerSecond, limits.addressBurst),
          byAccount_(limits.accountRequestsPerSecond, limits.accountBurst) {}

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
        asio::co_spawn(io_, Accept(), asio::detached);
        for (int i = 0; i < kIoThreads; ++i) threads_.emplace_back([this] { io_.run(); });
    }

private:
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
            asio::co_spawn(executor, Serve(std::move(socket), std::move(address)), asio::detached);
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

    asio::awaitable<void> Serve(tcp::socket socket, std::string address) {
        const std::unique_ptr<ConnectionCount, std::function<void(ConnectionCount*)>> leave(
            &connections_, [address](ConnectionCount* count) { count->Leave(address); });

        beast::tcp_stream stream(std::move(socket));
        beast::flat_buffer buffer(kMaxBufferBytes);
        for (int left = kRequestsPerConnection; left > 0; --left) {
            if (!co_await Exchange(stream, buffer, address, left == 1)) co_return;
        }
    }

    // One request and its answer. False once the connection is to be closed.
    asio::awaitable<bool> Exchange(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                   const std::string& address, bool isLast) {
        error_code error;
        if (buffer.size() == 0) {
            // What an idle connection holds is its socket and a few hundred bytes.
            buffer.shrink_to_fit();
            stream.expires_after(kIdleLimit);
            const std::size_t count = co_await stream.async_read_some(
                buffer.prepare(kFirstReadBytes), asio::redirect_error(asio::use_awaitable, error));
            if (error) co_return false;
            buffer.commit(count);
        }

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

        http::request<http::string_body> request = parser.release();
        const std::string_view authorization = Field(request, http::field::authorization);
        Request asked{.operation = OperationOf(View(request.target())),
                      .token = authorization.starts_with(kBearerPrefix)
                                   ? std::string(authorization.substr(kBearerPrefix.size()))
                                   : std::string(),
                      .body = std::move(request.body()),
                      .address = address};
        Reply reply = co_await Perform(asked, stream);
        const bool refused = reply.status == kTooManyRequests || reply.status == kServiceUnavailable;
        held.Take(reply.body.size());
        const bool keepAlive = request.keep_alive() && !isLast && !refused;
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

    // The job's outcome, from a worker; or, for a new request, `ifBusy` if they have too much to do already.
    // The job may refer to the caller's frame, which outlives it.
    template <class T>
    asio::awaitable<T> OnWorker(std::function<T()> job, std::optional<T> ifBusy) {
        co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(T)>(
            [this, &ifBusy](auto handler, std::function<T()> job) {
                const auto shared = std::make_shared<decltype(handler)>(std::move(handler));
                const auto answer = [shared](T outcome) {
                    const auto executor = asio::get_associated_executor(*shared);
                    asio::post(executor, [shared, outcome = std::move(outcome)]() mutable {
                        (*shared)(std::move(outcome));
                    });
                };
                const bool isNew = ifBusy.has_value();
                if (!pool_.TryPost([answer, job = std::move(job)] { answer(job()); }, isNew)) {
                    answer(std::move(*ifBusy));
                }
            },
            asio::use_awaitable, std::move(job));
    }

    // The service's answer, after any wait for news that the request asks for.
    asio::awaitable<Reply> Perform(const Request& request, beast::tcp_stream& stream) {
        struct Wakeup {
            asio::steady_timer timer;
            bool isWoken = false;
        };
        const auto wakeup = std::make_shared<Wakeup>(Wakeup{asio::steady_timer(stream.get_executor())});
        Service::NewsWait news;
        const auto wake = [wakeup] {
            asio::post(wakeup->timer.get_executor(), [wakeup] {
                wakeup->isWoken = true;
                wakeup->timer.cancel();
            });
        };
        Reply reply = co_await OnWorker<Reply>(
            [&] {
                if (!request.token.empty()) {
                    const auto wait = byAccount_.Take(service_.UserOf(request.token));
                    if (wait != wait.zero()) return TooMany(wait);
                }
                news = service_.AwaitNews(request, wake);
                return news.wait > news.wait.zero() ? Reply() : service_.Handle(request);
            },
            BusyReply());
        if (news.wait == news.wait.zero()) co_return reply;

        // A waiting read holds no worker, only its connection and a timer.
        if (!wakeup->isWoken) {
            error_code error;
            wakeup->timer.expires_after(news.wait);
            co_await wakeup->timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
        }
        news = {};
        co_return co_await OnWorker<Reply>([&] { return service_.Handle(request); }, std::nullopt);
    }

    Service& service_;
    const std::chrono::milliseconds headTime_;
    const std::chrono::milliseconds bodyTime_;
    ConnectionCount connections_;
    RateLimit byAddress_;
    RateLimit byAccount_;
    ByteBudget budget_{kBodyBudgetBytes};
    // Destroyed before what the connections use, and after the workers that post to it.
    asio::io_context io_{kIoThreads};
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    tcp::acceptor acceptor_{io_};
    WorkerPool pool_{kWorkers, kMostQueued};
    std::vector<std::jthread> threads_;
};

HttpServer::HttpServer(Service& service, const std::string& host, int port, const ServiceLimits& limits)
    : listener_(std::make_unique<Listener>(service, limits)), port_(listener_->Bind(host, port)) {
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    listener_->Start();
}

HttpServer::~HttpServer() = default;

}  // namespace online
