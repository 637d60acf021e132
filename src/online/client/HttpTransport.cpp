/*
 * Carries each request to the service as an HTTP POST over a kept connection and blocks the caller
 * until there is a reply or a failure. `Post` drops a connection that has gone stale, then runs
 * the `Exchange` coroutine on `io_` to its end; `Exchange` calls `Connect` first when there is no
 * stream. Exceptions thrown on the way become `kNoReply` replies, and the stream is dropped with
 * them. `Abort` sets a flag and posts a cancellation into `io_`, so the stream itself is touched
 * by the thread that runs `Post`. `MakeHttpTransport` checks the URL and picks the plain or the
 * TLS stream.
 */
#include <openssl/ssl.h>
#include <poll.h>

#include <atomic>
#include <optional>
#include <regex>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "base/Assets.h"
#include "online/client/Transport.h"

namespace online {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Covers the name lookup and the TCP connect together; the TLS handshake has until the request's
// own deadline.
constexpr Clock::duration kConnectLimit = 5s;
// Shorter than the server's, so that no request goes into a connection that it is just closing.
constexpr Clock::duration kIdleLimit = 3s;
constexpr std::uint32_t kMaxHeadBytes = 4 << 10;

// The parts of a checked URL. `host` has no brackets even for IPv6, and `basePath` is empty or
// starts with a slash and does not end with one.
struct Address {
    bool isSecure = false;
    std::string host;
    int port = 0;
    std::string basePath;
};

// One kept-alive connection to the service, plain or through TLS, used by one thread at a time. Every
// exchange is bounded in time and in bytes, so that a silent or a flooding server holds nothing for long.
template <class Stream>
class HttpTransport final : public Transport {
public:
    HttpTransport(Address address, Clock::duration timeLimit)
        : address_(std::move(address)), timeLimit_(timeLimit) {
        tls_.set_default_verify_paths();
        // Without this the handshake would accept a certificate that no known authority has
        // signed.
        tls_.set_verify_mode(ssl::verify_peer);
    }

    bool IsRemote() const override { return true; }

    Reply Post(const Request& request) override {
        // Nothing clears the flag, so once aborted this transport answers all later requests here.
        if (isAborted_) return ErrorReply(kNoReply, "no reply: the request was given up");
        // `HasEnded` dereferences the stream, so the test for a stream has to come first.
        if (stream_ && (Clock::now() - lastUse_ > kIdleLimit || HasEnded())) stream_.reset();

        std::optional<Reply> reply;
        // A context whose `run` has finished stays stopped; without the restart the next `run`
        // would return at once and the request would count as given up.
        io_.restart();
        // One deadline is fixed here for connecting, writing and reading together: with a limit of
        // 10 s, a connect that takes 4 s leaves 6 s for the rest. The handler may capture locals
        // by reference because `run` below ends before they do.
        asio::co_spawn(io_, Exchange(ToHttp(request), Clock::now() + timeLimit_),
                       [&](const std::exception_ptr& failure, Reply answer) {
                           if (!failure) {
                               reply = std::move(answer);
                               return;
                           }
                           // A failed exchange may leave half an answer on the wire, which the
                           // next request would take for its own.
                           stream_.reset();
                           try {
                               std::rethrow_exception(failure);
                           } catch (const std::exception& error) {
                               reply = ErrorReply(kNoReply, std::string("no reply: ") + error.what());
                           }
                       });
        io_.run();
        lastUse_ = Clock::now();
        return reply ? std::move(*reply) : ErrorReply(kNoReply, "no reply: the request was given up");
    }

    void Abort() override {
        isAborted_ = true;
        // Posted, because the stream is not made for use by two threads. During the name lookup
        // there may be no stream to cancel; then the check of the flag after `Connect` stops the
        // request.
        asio::post(io_, [this] {
            if (stream_) beast::get_lowest_layer(*stream_).cancel();
        });
    }

private:
    using HttpRequest = http::request<http::string_body>;

    // Between exchanges a kept connection has nothing to say: if it can be read, the service has closed it,
    // and a request sent into it would be lost.
    bool HasEnded() {
        // A timeout of 0 makes `poll` look without waiting. A result of 1 means data or a close,
        // and -1 an error; both end the connection, as do bytes left in `buffer_` after the last
        // answer.
        pollfd socket{.fd = beast::get_lowest_layer(*stream_).socket().native_handle(), .events = POLLIN};
        return buffer_.size() > 0 || ::poll(&socket, 1, 0) != 0;
    }

    asio::awaitable<Reply> Exchange(HttpRequest request, Clock::time_point deadline) {
        if (!stream_) co_await Connect(deadline);
        if (isAborted_) throw std::runtime_error("the request was given up");
        beast::get_lowest_layer(*stream_).expires_at(deadline);
        co_await http::async_write(*stream_, request, asio::use_awaitable);

        http::response_parser<http::string_body> parser;
        parser.header_limit(kMaxHeadBytes);
        parser.body_limit(kMaxBodyBytes);
        // The head is read on its own, so that a declared length can be refused before the body is
        // taken in. Bytes of the body that come along with the head stay in `buffer_` for the next
        // read.
        co_await http::async_read_header(*stream_, buffer_, parser, asio::use_awaitable);
        // Beast 1.74 checks its body limit against chunks and unsized bodies only.
        if (parser.content_length().value_or(0) > kMaxBodyBytes)
            throw std::runtime_error("the answer is too long");
        co_await http::async_read(*stream_, buffer_, parser, asio::use_awaitable);
        auto& response = parser.get();
        // The response lives in the parser, not in the stream, so it can still be read after this.
        if (!response.keep_alive()) stream_.reset();

        Reply reply{static_cast<int>(response.result_int()), std::move(response.body())};
        if (reply.status == kTooManyRequests || reply.status == kServiceUnavailable) {
            // A missing or non-numeric header gives 0, which `Session::Perform` raises to 1
            // second; it also cuts 900 down to 300.
            reply.retryAfterSeconds = std::atoi(std::string(response[http::field::retry_after]).c_str());
        }
        co_return reply;
    }

    asio::awaitable<void> Connect(Clock::time_point deadline) {
        // Bytes from the former connection would otherwise be parsed as the start of the first
        // answer on this one.
        buffer_.clear();
        // With 10 s left this allows 5 s; with 2 s left it allows 2 s.
        const auto connectBy = std::min(deadline, Clock::now() + kConnectLimit);
        tcp::resolver resolver(io_);
        asio::steady_timer timer(io_, connectBy);
        // The resolver has no time limit of its own, so a timer cancels it. Cancelling the timer
        // calls the handler with an error, and then it leaves the resolver alone.
        timer.async_wait([&resolver](const beast::error_code& error) {
            if (!error) resolver.cancel();
        });
        const auto endpoints = co_await resolver.async_resolve(address_.host, std::to_string(address_.port),
                                                               asio::use_awaitable);
        timer.cancel();

        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            stream_.emplace(io_);
        } else {
            stream_.emplace(io_, tls_);
            // A numeric address is not sent as a name.
            beast::error_code notNumeric;
            asio::ip::make_address(address_.host, notNumeric);
            // Names the wanted host in the handshake, so that a server with several certificates
            // can choose the right one.
            if (notNumeric) SSL_set_tlsext_host_name(stream_->native_handle(), address_.host.c_str());
            // The check of the signing chain alone would accept a valid certificate that belongs
            // to another host.
            stream_->set_verify_callback(ssl::host_name_verification(address_.host));
        }
        auto& socket = beast::get_lowest_layer(*stream_);
        socket.expires_at(connectBy);
        co_await socket.async_connect(endpoints, asio::use_awaitable);
        // Small requests go out at once instead of being held back to be joined with later data.
        socket.socket().set_option(tcp::no_delay(true));
        if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
            socket.expires_at(deadline);
            co_await stream_->async_handshake(ssl::stream_base::client, asio::use_awaitable);
        }
    }

    // Builds the target from the base path, the prefix and the operation: "/game" and "time"
    // become "/game", `kPathPrefix` and "time" in a row. An empty token leaves the authorization
    // header out.
    HttpRequest ToHttp(const Request& request) const {
        HttpRequest http{http::verb::post, address_.basePath + std::string(kPathPrefix) + request.operation,
                         11};
        http.set(http::field::host, address_.host);
        http.set(http::field::content_type, "application/json");
        if (!request.token.empty()) {
            http.set(http::field::authorization, std::string(kBearerPrefix) + request.token);
        }
        http.keep_alive(true);
        http.body() = request.body;
        // Sets the content length from the body, so it must come after the body is assigned.
        http.prepare_payload();
        return http;
    }

    const Address address_;
    const Clock::duration timeLimit_;
    // Declared before `stream_`, which is built on it: members are destroyed in reverse order, so
    // the stream goes first.
    asio::io_context io_;
    ssl::context tls_{ssl::context::tls_client};
    std::optional<Stream> stream_;
    beast::flat_buffer buffer_;
    Clock::time_point lastUse_;
    // Atomic because `Abort` may be called while another thread is blocked in `Post`.
    std::atomic<bool> isAborted_ = false;
};

}  // namespace

std::unique_ptr<Transport> MakeHttpTransport(const std::string& url, double timeLimitSeconds) {
    // The groups are the "s" of https, a name or IPv4 address, an IPv6 address without its
    // brackets, the port and the base path. For https with "host:8443/api/" they give "s", "host",
    // nothing, "8443" and "/api"; the last slash is dropped.
    const std::regex shape(R"(http(s)?://(?:([\w.-]+)|\[([\da-f:]+)\])(?::(\d{1,5}))?((?:/[\w.~-]+)*)/?)");
    std::smatch match;
    if (!std::regex_match(url, match, shape)) {
        throw base::FatalError(
            base::Refusal::BadServiceAddress, url,
            "the service's address must look like http://host:port or https://host, not " + url);
    }
    // At most one of groups 2 and 3 matches and the other is empty, so joining them yields the
    // host.
    Address address{.isSecure = match[1].matched, .host = match.str(2) + match.str(3), .basePath = match[5]};
    // The pattern admits five digits at most, so `stoi` cannot overflow. Without a port it is 443
    // for https and 80 for http.
    address.port = match[4].matched ? std::stoi(match[4]) : address.isSecure ? 443 : 80;
    // Rounded up, so that a tiny positive limit does not become zero.
    const auto timeLimit =
        std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(timeLimitSeconds));

    if (address.isSecure) {
        return std::make_unique<HttpTransport<beast::ssl_stream<beast::tcp_stream>>>(std::move(address),
                                                                                     timeLimit);
    }
    return std::make_unique<HttpTransport<beast::tcp_stream>>(std::move(address), timeLimit);
}

}  // namespace online
