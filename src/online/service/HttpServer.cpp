#include "online/service/HttpServer.h"

#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>

#include <array>
#include <charconv>

#include "online/service/Service.h"

namespace online {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A connection has a thread to itself for as long as it is kept alive.
constexpr std::size_t kThreads = 256;
constexpr int kRequestsPerConnection = 200;
constexpr auto kIdleLimit = 5s;
constexpr auto kRequestLimit = 15s;
constexpr auto kLingerLimit = 1s;
constexpr std::size_t kMaxHeadBytes = 4 << 10;

// A connection that gives each request a limit in bytes and in time. httplib's own stream has neither, and
// would let one client fill the memory with headers or hold a thread by sending a byte a second.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(socket_t socket, const std::atomic<socket_t>& listening)
        : socket_(socket), listening_(listening) {}

    bool AwaitRequest() {
        deadline_ = Clock::now() + kIdleLimit;
        if (!is_readable()) return false;
        deadline_ = Clock::now() + kRequestLimit;
        allowance_ = kMaxHeadBytes;
        return true;
    }

    void AllowBody(std::size_t bytes) { allowance_ = bytes; }

    // Closing with input unread resets the connection, and the client would never see why it was refused.
    void Linger() {
        ::shutdown(socket_, SHUT_WR);
        deadline_ = Clock::now() + kLingerLimit;
        while (Fill()) {
        }
    }

    bool is_readable() const override { return !unread_.empty() || Await(POLLIN); }
    bool is_writable() const override { return Await(POLLOUT); }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

    ssize_t read(char* bytes, std::size_t size) override {
        if (allowance_ == 0 || (unread_.empty() && !Fill())) return 0;
        const std::size_t count = unread_.copy(bytes, std::min(size, allowance_));
        unread_.remove_prefix(count);
        allowance_ -= count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        return is_writable() ? ::send(socket_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT) : -1;
    }

private:
    bool Fill() {
        const ssize_t size = Await(POLLIN) ? ::recv(socket_, buffer_.data(), buffer_.size(), 0) : 0;
        unread_ = {buffer_.data(), static_cast<std::size_t>(std::max<ssize_t>(size, 0))};
        return !unread_.empty();
    }

    // Waits in slices, to notice that the server is stopping.
    bool Await(short event) const {
        constexpr int kSliceMilliseconds = 100;
        pollfd request{socket_, event, 0};
        while (Clock::now() < deadline_) {
            if (::poll(&request, 1, kSliceMilliseconds) > 0) return true;
            if (listening_ == INVALID_SOCKET) break;
        }
        return false;
    }

    socket_t socket_;
    const std::atomic<socket_t>& listening_;
    Clock::time_point deadline_;
    std::size_t allowance_ = 0;
    std::array<char, 16 << 10> buffer_;
    std::string_view unread_;
};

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
}

}  // namespace

class HttpServer::Listener final : public httplib::Server {
public:
    explicit Listener(Service& service) {
        new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        set_tcp_nodelay(true);
        set_keep_alive_max_count(kRequestsPerConnection);
        // The default, SO_REUSEPORT, would let a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
            const auto objection = Objection(request);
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
    bool process_and_close_socket(socket_t socket) override {
        BoundedStream stream(socket, svr_sock_);
        for (int left = kRequestsPerConnection; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (!stream.AwaitRequest()) break;
            if (!ServeRequest(stream, /*isLast=*/left == 1)) {
                stream.Linger();
                break;
            }
        }
        ::close(socket);
        return true;
    }

    // False unless the stream stands at the start of another request.
    bool ServeRequest(BoundedStream& stream, bool isLast) {
        bool accepted = false;
        bool closed = false;
        const auto onHead = [&](httplib::Request& request) {
            request.ranges.clear();
            request.headers.erase("Accept-Encoding");
            accepted = !Objection(request);
            if (accepted) stream.AllowBody(*BodyLength(request));
            if (!accepted) request.headers.emplace("Connection", "close");
        };
        try {
            return process_request(stream, isLast, closed, onHead) && accepted && !closed;
        } catch (const std::exception&) {
            return false;
        }
    }
};

HttpServer::HttpServer(Service& service, const std::string& host, int port)
    : listener_(std::make_unique<Listener>(service)), port_(listener_->Bind(host, port)) {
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
