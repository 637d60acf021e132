#include "online/service/HttpServer.h"

#include <fmt/core.h>
#include <httplib.h>

#include <arpa/inet.h>

#include <charconv>
#include <utility>

#include "online/BoundedStream.h"
#include "online/service/Service.h"

namespace online {
namespace {

using namespace std::chrono_literals;

// A connection has a thread to itself for as long as it is kept alive.
constexpr std::size_t kThreads = 256;
constexpr int kRequestsPerConnection = 200;
constexpr auto kIdleLimit = 5s;
constexpr auto kLingerLimit = 1s;
constexpr std::size_t kMaxHeadBytes = 4 << 10;

std::optional<std::size_t> BodyLength(const httplib::Request& request) {
    const std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || *stop != '\0' || request.has_header("Transfer-Encoding")) return std::nullopt;
    return length;
}

// Why a request is turned down before its body is read.
std::optional<Reply> Objection(const httplib::Request& request) {
    if (!request.path.starts_with(kPathPrefix)) return ErrorReply(kNotFound, "no such operation");
    if (request.method != "POST") return ErrorReply(kMethodNotAllowed, "every operation is a POST");
    const auto length = BodyLength(request);
    if (!length) return ErrorReply(kLengthRequired, "the request needs a Content-Length");
    if (*length > kMaxBodyBytes) return ErrorReply(kTooLarge, "the body is too large");
    if (!request.get_header_value("Content-Type").starts_with("application/json") ||
        request.has_header("Content-Encoding")) {
        return ErrorReply(kUnsupportedType, "the body must be plain application/json");
    }
    return std::nullopt;
}

Request ToServiceRequest(const httplib::Request& request) {
    const std::string authorization = request.get_header_value("Authorization");
    const bool hasToken = authorization.starts_with(kBearerPrefix);
    return {request.path.substr(kPathPrefix.size()),
            hasToken ? authorization.substr(kBearerPrefix.size()) : "", request.body};
}

void Respond(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
    if (reply.retryAfterSeconds > 0)
        response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
}

Reply TooMany(std::chrono::steady_clock::duration wait) {
    Reply reply = ErrorReply(kTooManyRequests, "too many requests; try again later");
    reply.retryAfterSeconds =
        static_cast<int>(std::max<std::int64_t>(1, std::chrono::ceil<std::chrono::seconds>(wait).count()));
    return reply;
}

std::string PeerAddress(socket_t socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    const void* bytes = address.ss_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6&>(address).sin6_addr)
                            : &reinterpret_cast<sockaddr_in&>(address).sin_addr;
    return ::inet_ntop(address.ss_family, bytes, text, sizeof text) ? text : "";
}

}  // namespace

class HttpServer::Listener final : public httplib::Server {
public:
    Listener(Service& service, const HttpLimits& limits)
        : service_(service),
          limits_(limits),
          connections_(limits.connectionsPerAddress),
          byAddress_(limits.addressRequestsPerSecond, limits.addressBurst),
          byAccount_(limits.accountRequestsPerSecond, limits.accountBurst) {
        new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        set_tcp_nodelay(true);
        set_keep_alive_max_count(kRequestsPerConnection);
        // The default, SO_REUSEPORT, would let a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
            auto objection = Objection(request);
            if (!objection) objection = std::exchange(throttled_, std::nullopt);
            if (objection) Respond(response, *objection);
            return objection ? HandlerResponse::Handled : HandlerResponse::Unhandled;
        });
        Post(".*", [&service](const httplib::Request& request, httplib::Response& response) {
            Respond(response, service.Handle(ToServiceRequest(request)));
        });
        set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty())
                Respond(response, ErrorReply(response.status, "malformed HTTP request"));
        });
    }

    int Bind(const std::string& host, int port) {
        if (port == 0) {
            port = bind_to_any_port(host);
        } else if (!bind_to_port(host, port)) {
            port = -1;
        }
        // httplib's backlog of five drops connections when players arrive together.
        if (port < 0 || ::listen(svr_sock_, SOMAXCONN) != 0) return -1;
        return port;
    }

private:
    // A request over the address's or the account's rate. The account is the session's, if any.
    std::optional<Reply> Throttle(const httplib::Request& request) {
        auto wait = byAddress_.Take(request.remote_addr);
        if (wait == wait.zero()) {
            const Request asked = ToServiceRequest(request);
            if (!asked.token.empty()) wait = byAccount_.Take(service_.UserOf(asked.token));
        }
        if (wait == wait.zero()) return std::nullopt;
        return TooMany(wait);
    }

    bool process_and_close_socket(socket_t socket) override {
        const std::string address = PeerAddress(socket);
        if (!connections_.Enter(address)) {
            // Said at once and without reading, so that a flood from one address holds no thread.
            const Reply reply = TooMany(1s);
            const std::string bytes = fmt::format(
                "HTTP/1.1 429 Too Many Requests\r\nRetry-After: {}\r\nConnection: close\r\n"
                "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                reply.retryAfterSeconds, reply.body.size(), reply.body);
            ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(socket);
            return true;
        }
        BoundedStream stream(socket, nullptr, [this] { return svr_sock_ == INVALID_SOCKET; });
        for (int left = kRequestsPerConnection; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            stream.AllowTime(kIdleLimit);
            if (!stream.is_readable()) break;
            stream.AllowTime(limits_.headTime);
            stream.AllowBytes(kMaxHeadBytes);
            if (!ServeRequest(stream, address, /*isLast=*/left == 1)) {
                stream.Linger(kLingerLimit);
                break;
            }
        }
        ::close(socket);
        connections_.Leave(address);
        return true;
    }

    // False unless the stream stands at the start of another request.
    bool ServeRequest(BoundedStream& stream, const std::string& address, bool isLast) {
        bool accepted = false;
        bool closed = false;
        throttled_.reset();
        const auto onHead = [&](httplib::Request& request) {
            request.ranges.clear();
            request.headers.erase("Accept-Encoding");
            request.remote_addr = address;
            accepted = !Objection(request);
            if (accepted) throttled_ = Throttle(request);
            if (throttled_) accepted = false;
            if (accepted) {
                stream.AllowTime(limits_.bodyTime);
                stream.AllowBytes(*BodyLength(request));
            }
            if (!accepted) request.headers.emplace("Connection", "close");
        };
        try {
            return process_request(stream, isLast, closed, onHead) && accepted && !closed;
        } catch (const std::exception&) {
            return false;
        }
    }

    // Decided on the head, and answered by the routing of the same request, on the same thread.
    static thread_local std::optional<Reply> throttled_;

    Service& service_;
    const HttpLimits limits_;
    ConnectionCount connections_;
    RateLimit byAddress_;
    RateLimit byAccount_;
};

thread_local std::optional<Reply> HttpServer::Listener::throttled_;

HttpServer::HttpServer(Service& service, const std::string& host, int port, const HttpLimits& limits)
    : listener_(std::make_unique<Listener>(service, limits)), port_(listener_->Bind(host, port)) {
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    thread_ = std::thread([this] { listener_->listen_after_bind(); });
    // A stop() before this point would be lost.
    while (!listener_->is_running()) std::this_thread::sleep_for(1ms);
}

HttpServer::~HttpServer() {
    listener_->stop();
    thread_.join();
}

}  // namespace online
